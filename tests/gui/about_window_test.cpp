#include "FormsFixture.h"

#include "AutoSizeLabel.h"
#include "Design.h"
#include "ImageControl.h"
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

using test_support::FormsFixture;

const QColor kMaroon(128, 0, 0);

// Records what the window hands to the desktop instead of starting anything.
class RecordedLaunches {
public:
    RecordedLaunches() {
        platform::SetShellLauncher([this](const QUrl& url) {
            urls_.push_back(url);
            return true;
        });
    }
    ~RecordedLaunches() { platform::SetShellLauncher({}); }
    RecordedLaunches(const RecordedLaunches&) = delete;
    RecordedLaunches& operator=(const RecordedLaunches&) = delete;

    std::vector<QUrl> Take() { return std::exchange(urls_, {}); }

private:
    std::vector<QUrl> urls_;
};

// Runs the test in a fresh working directory, with or without a ya.jpg in it.
class WorkingDirectory {
public:
    explicit WorkingDirectory(bool withPicture)
        : previous_(QDir::currentPath()) {
        if (withPicture) {
            QFile picture(dir_.filePath(QStringLiteral("ya.jpg")));
            EXPECT_TRUE(picture.open(QIODevice::WriteOnly));
        }
        QDir::setCurrent(dir_.path());
    }
    ~WorkingDirectory() { QDir::setCurrent(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

class AboutWindow : public FormsFixture {
protected:
    template <class T = QWidget> T* Control(const char* name) { return Find<T>(Form3, name); }
};

TEST_F(AboutWindow, HasTheDesignedWindowProperties) {
    ExpectSecondaryWindow(Form3, QStringLiteral("Об авторе"), {213, 125}, {622, 344},
                          platform::ColorByName(QStringLiteral("clBtnShadow")));
}

TEST_F(AboutWindow, ControlsStandWhereDesigned) {
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QString linkTip = QStringLiteral("Нажмите, чтобы перейти на ссылку");
    struct Case {
        const char* name;
        QRect geometry; // labels: only the top-left corner and the height are fixed
        int pixelSize;
        bool bold;
        QColor color;
        Qt::CursorShape cursor;
        QString toolTip;
        QString caption;
    };
    // clang-format off: one control a row
    const Case cases[] = {
        {"Image1",
         {8, 8, 290, 329},
         11,
         false,
         text,
         Qt::PointingHandCursor,
         QStringLiteral("Нажмите, чтобы посмотреть картинку"),
         {}},
        {"Label1", {312, 144, 84, 20}, 16, true, text, Qt::ArrowCursor, {}, "Мой сайт:"},
        {"Label2",
         {408, 144, 189, 20},
         16,
         true,
         kMaroon,
         Qt::PointingHandCursor,
         linkTip,
         QString::fromUtf8(SiteAddressText.data(), SiteAddressText.size())},
        {"Label3", {312, 184, 168, 20}, 16, true, text, Qt::ArrowCursor, {}, "Мой Youtube канал:"},
        {"Label4", {488, 184, 32, 20}, 16, true, kMaroon, Qt::PointingHandCursor, linkTip, "Тык"},
        {"Memo1", {312, 8, 297, 113}, 16, false, text, Qt::ArrowCursor, {}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* control = Control(c.name);
        ASSERT_NE(control, nullptr);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->pos(), c.geometry.topLeft());
            EXPECT_GE(label->height(), c.geometry.height());
            EXPECT_EQ(label->text(), c.caption);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color);
        } else {
            EXPECT_EQ(control->geometry(), c.geometry);
        }
        EXPECT_EQ(control->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(control->font().bold(), c.bold);
        if (qobject_cast<QPlainTextEdit*>(control) == nullptr) {
            EXPECT_EQ(control->cursor().shape(), c.cursor);
        }
        EXPECT_EQ(control->toolTip(), c.toolTip);
        if (!c.toolTip.isEmpty()) {
            EXPECT_EQ(control->toolTipDuration(), platform::ToolTipDurationMs);
        }
    }
}

TEST_F(AboutWindow, AuthorTextIsReadOnlyAndFullyVisible) {
    auto* memo = Control<QPlainTextEdit>("Memo1");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Об авторе.\n"
                                                  "Создатель - velozar.\n"
                                                  "Я учусь в Вербинской Школе \n"
                                                  "Графики и \n"
                                                  "Информатики (ВШГИ)."));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    Form1->show();
    WhileShownModally(Form3, [memo] {
        // No scroll bars: every line must fit.
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    });
}

TEST_F(AboutWindow, LabelsNeitherOverlapNorLeaveTheWindow) {
    const auto right = [this](const char* name) { return Control(name)->geometry().right(); };
    EXPECT_LT(right("Label1"), Control("Label2")->x());
    EXPECT_LT(right("Label3"), Control("Label4")->x());
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        SCOPED_TRACE(name);
        auto* label = Control<QLabel>(name);
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        EXPECT_LT(label->geometry().right(), Form3->width());
    }
}

TEST_F(AboutWindow, DrawsThePhotographAtNaturalSizeOnlyWhenFirstPainted) {
    auto* image = Control<platform::ImageControl>("Image1");
    EXPECT_FALSE(image->Picture().Decoded()); // nothing decoded at start-up
    const QImage picture = image->Picture().Bitmap();
    ASSERT_EQ(picture.size(), QSize(290, 329));

    // At any scale the photograph keeps its logical size and is drawn crisply: unscaled from
    // the top-left corner at scale 1, each device pixel a copy of the nearest picture pixel
    // above it (no smoothing) at larger scales.
    const QImage drawn = image->grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    ASSERT_EQ(drawn.deviceIndependentSize().toSize(), QSize(290, 329));
    for (const QPoint p : {QPoint(0, 0), QPoint(289, 0), QPoint(0, 328), QPoint(289, 328),
                           QPoint(196, 150), QPoint(100, 250), QPoint(37, 311)}) {
        const QPoint device(static_cast<int>(p.x() * scale + scale / 2),
                            static_cast<int>(p.y() * scale + scale / 2));
        EXPECT_EQ(drawn.pixel(device), picture.pixel(p)) << p.x() << "," << p.y();
    }
}

TEST_F(AboutWindow, LinksAndPhotographHandTheirTargetsToTheDesktop) {
    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "with ya.jpg" : "without ya.jpg");
        WorkingDirectory cwd(withPicture);
        RecordedLaunches launches;
        Form1->show();
        const QUrl channel(QString::fromUtf8(ChannelAddress.data(), ChannelAddress.size()));
        struct Click {
            const char* control;
            std::vector<QUrl> expected;
        };
        const std::vector<Click> clicks = {
            {"Label2", {channel}},
            {"Label4", {channel}},
            {"Image1", withPicture ? std::vector<QUrl>{QUrl::fromLocalFile(
                                         cwd.FilePath(QStringLiteral("ya.jpg")))}
                                   : std::vector<QUrl>{}},
            {"Label1", {}},
            {"Label3", {}},
            {"Memo1", {}},
        };
        WhileShownModally(Form3, [&] {
            for (const Click& click : clicks) {
                SCOPED_TRACE(click.control);
                QWidget* control = Control(click.control);
                if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
                    control = memo->viewport();
                }
                QTest::mouseClick(control, Qt::LeftButton);
                EXPECT_EQ(launches.Take(), click.expected);
                EXPECT_TRUE(Form3->isVisible()); // the window stays open
            }
            // A press that leaves the control before release is no click.
            QWidget* link = Control("Label4");
            QTest::mousePress(link, Qt::LeftButton);
            QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
            EXPECT_TRUE(launches.Take().empty());
        });
    }
}

TEST(ShellOpen, RefusesTargetsOverTheLimitAndResolvesFilesWhenCalled) {
    std::vector<QUrl> launched;
    platform::SetShellLauncher([&](const QUrl& url) {
        launched.push_back(url);
        return true;
    });
    const QString longest = QStringLiteral("https://example.com/") +
                            QString(platform::MaxShellTargetBytes - 20, QLatin1Char('a'));
    platform::ShellOpen(longest);
    platform::ShellOpen(longest + QLatin1Char('a'));
    ASSERT_EQ(launched.size(), 1U);
    EXPECT_EQ(launched[0].toString().size(), platform::MaxShellTargetBytes);

    // A file name is looked up in the working directory of the moment, not of start-up.
    launched.clear();
    QTemporaryDir first;
    QTemporaryDir second;
    QFile(second.filePath(QStringLiteral("ya.jpg"))).open(QIODevice::WriteOnly);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(first.path());
    platform::ShellOpen(QStringLiteral("ya.jpg"));
    QDir::setCurrent(second.path());
    platform::ShellOpen(QStringLiteral("ya.jpg"));
    QDir::setCurrent(previous);
    platform::SetShellLauncher({});
    ASSERT_EQ(launched.size(), 1U);
    EXPECT_EQ(launched[0], QUrl::fromLocalFile(second.filePath(QStringLiteral("ya.jpg"))));
}

} // namespace
