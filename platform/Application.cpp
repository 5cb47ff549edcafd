#include "Application.h"

#include "Accessibility.h"
#include "Design.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
namespace {

// An icon whose pictures are PNG files, each read when a picture of its size is asked for and
// not kept: the windows' icon, which a window system takes once per window, when it is shown.
// (A QIcon made from the files would keep every size decoded for the program's lifetime.)
class PictureFiles : public QIconEngine {
public:
    void Add(const QString& path) {
        const QSize size = Reader(path)->size(); // the header alone
        if (size.isValid()) {
            files_.push_back({size, path});
            std::sort(files_.begin(), files_.end(), [](const File& a, const File& b) {
                return a.size.width() < b.size.width();
            });
        }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
        const File* file = Nearest(size);
        if (file == nullptr) {
            return {};
        }
        QPixmap picture = QPixmap::fromImage(Reader(file->path)->read());
        if (picture.width() > size.width() || picture.height() > size.height()) {
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal && !picture.isNull()) {
            QStyleOption option;
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap picture = pixmap(rect.size(), mode, state);
        const QRect place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                picture.size(), rect);
        painter->drawPixmap(place, picture);
    }
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const File* file = Nearest(size);
        if (file == nullptr) {
            return {};
        }
        return file->size.width() <= size.width() && file->size.height() <= size.height()
                   ? file->size
                   : file->size.scaled(size, Qt::KeepAspectRatio);
    }
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const File& file : files_) {
            sizes.append(file.size);
        }
        return sizes;
    }
    bool isNull() override { return files_.empty(); }
    QIconEngine* clone() const override { return new PictureFiles(*this); }

private:
    struct File {
        QSize size;
        QString path;
    };

    // Qt's own PNG reader; without this, Qt loads every picture plugin to ask it first.
    static std::unique_ptr<QImageReader> Reader(const QString& path) {
        auto reader = std::make_unique<QImageReader>(path, "png");
        reader->setAutoDetectImageFormat(false);
        return reader;
    }

    // The smallest picture at least as large as `size`, or else the largest.
    const File* Nearest(const QSize& size) const {
        for (const File& file : files_) {
            if (file.size.width() >= size.width() && file.size.height() >= size.height()) {
                return &file;
            }
        }
        return files_.empty() ? nullptr : &files_.back();
    }

    std::vector<File> files_;
};

// An icon whose pictures are read the first time it is drawn or measured, not when it is made.
class DeferredIcon : public QIconEngine {
public:
    explicit DeferredIcon(std::function<QIcon()> read)
        : read_(std::move(read)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    // What QIcon asks for on a scaled screen: Qt 6.4 gives the size in device pixels, Qt 6.8 in
    // the icon's own.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        return Icon().pixmap(size / scale, scale, mode, state);
#else
        return Icon().pixmap(size, scale, mode, state);
#endif
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    const QIcon& Icon() {
        if (read_) {
            icon_ = read_();
            read_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> read_;
    QIcon icon_;
};

// Tooltips appear 500 ms after the pointer comes to rest (Qt's own default is 700 ms). A menu
// bar item that the keyboard has highlighted is drawn highlighted: Fusion draws the highlight
// only while the item's menu is open, so a bar of plain items would never show where the
// keyboard is.
class PlatformStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() &&
            option->state.testFlag(State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem highlighted = *item;
                highlighted.state |= State_Sunken;
                QProxyStyle::drawControl(element, &highlighted, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Every menu bar makes the button that shows the items that do not fit, hidden, with its
    // pictures read at once (and Qt's picture plugins loaded to read them): a tenth of the work
    // before the first frame, for a button that a bar of three short items never shows.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton && option == nullptr) {
            const QPointer<QStyle> base(baseStyle());
            const bool rtl = widget != nullptr ? widget->isRightToLeft()
                                               : QGuiApplication::isRightToLeft();
            return QIcon(new DeferredIcon([base, icon, rtl] {
                QStyleOption direction;
                direction.direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
                return base != nullptr ? base->standardIcon(icon, &direction) : QIcon();
            }));
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return ToolTipWakeUpMs;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// Qt's own words (a text box's context menu, for one) in Russian, as is everything else the
// program shows, whatever the locale. The catalogue is built into the program where the system
// has none (Windows), and is Qt's installed one elsewhere. Without it they stay English.
void LoadQtTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString builtIn = QStringLiteral(":/i18n/qtbase_ru.qm");
    const bool loaded = QFile::exists(builtIn)
                            ? translator->load(builtIn)
                            : translator->load(QStringLiteral("qtbase_ru"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

void Initialize(QApplication& app) {
    LoadQtTranslation(app);
    ApplyPlatformLook(app);
}

void ApplyPlatformLook(QApplication& app) {
    // QApplication takes ownership of the style.
    QApplication::setStyle(new PlatformStyle);
    app.setFont(BaseFont(MenuPixelSize));
    InstallAccessibility();
}

Application::Application(const char* programName)
    : argv_{const_cast<char*>(programName), nullptr}
    , app_(argc_, argv_) {
    Initialize(app_);
}

Application::~Application() {
    // Secondary windows are children of the main window: release them first.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void SetWindowIcon(const QString& folder) {
    auto* pictures = new PictureFiles;
    for (const QFileInfo& picture : QDir(folder).entryInfoList(QDir::Files)) {
        pictures->Add(picture.filePath());
    }
    QApplication::setWindowIcon(QIcon(pictures));
}

void Application::SetIcon(const QString& folder) {
    // Decoding every size of it is a tenth of the work before the first frame, which does not
    // draw it; the window manager shows it in the title bar a moment later.
    later_.Add([folder] { SetWindowIcon(folder); });
}

void Application::SetDesktopEntry(const QString& name) {
    QGuiApplication::setDesktopFileName(name);
}

int Application::Run() {
    if (QWidget* main = MainForm()) {
        later_.Watch(*main);
        main->show();
    } else {
        later_.RunNow();
    }
    return QApplication::exec();
}

void AfterFirstFrame::Watch(QWidget& main) {
    if (Pending()) {
        main.installEventFilter(this);
    }
}

void AfterFirstFrame::RunNow() {
    std::vector<std::function<void()>> pending;
    pending.swap(pending_);
    for (const auto& job : pending) {
        job();
    }
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (!Pending()) {
        watched->removeEventFilter(this);
    } else if (event->type() == QEvent::MetaCall) {
        // A queued call is about to run on the main window: it finds every window built.
        RunNow();
    } else if (event->type() == QEvent::Paint && !scheduled_) {
        // The frame reaches the screen when this paint is flushed; the jobs run from the event
        // loop after that, before any call queued later.
        scheduled_ = true;
        QTimer::singleShot(0, this, &AfterFirstFrame::RunNow);
    }
    return false;
}

} // namespace platform
