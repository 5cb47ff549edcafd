// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Accessibility.h"
#include "Design.h"
#include "Forms.h"
#include "Shell.h"
#ifdef Q_OS_WASM
#include "Page.h"
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTranslator>

#include <chrono>

namespace platform {
namespace {

// How long the end of the program waits for the desktop to take the targets handed to it.
constexpr std::chrono::milliseconds kShellCallsAtExit{3000};

// Tooltips appear 500 ms after the pointer comes to rest (Qt's own default is 700 ms). A menu
// bar item that the keyboard has highlighted is drawn highlighted: Fusion draws the highlight
// only while the item's menu is open, so a bar of plain items would never show where the
// keyboard is.
class PlatformStyle : public QProxyStyle {
public:
    // Takes ownership of `base`; null is the application's default style.
    explicit PlatformStyle(QStyle* base)
        : QProxyStyle(base) {}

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
#ifdef Q_OS_WASM
    LetTabLeaveTheProgram(app);
    EndWithTheApplication(app);
#endif
}

QString DesignedStyleName(const QString& qtsChoice) {
    if (qtsChoice.compare(QStringLiteral("windows11"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("windowsvista");
    }
    return qtsChoice;
}

void ApplyPlatformLook(QApplication& app) {
    // QApplication takes ownership of the style; a null base is the style Qt chose.
    const QString chosen = QApplication::style()->name();
    const QString designed = DesignedStyleName(chosen);
    QStyle* base = designed != chosen ? QStyleFactory::create(designed) : nullptr;
    QApplication::setStyle(new PlatformStyle(base));
#ifdef Q_OS_WASM
    LoadDesignedFonts();
#endif
    app.setFont(BaseFont(MenuPixelSize));
    InstallAccessibility();
    InstallFormsAccessibility();
}

Application* Application::instance_ = nullptr;

Application::Application(const char* programName)
    : argv_{const_cast<char*>(programName), nullptr}
    , app_(argc_, argv_) {
    Initialize(app_);
    instance_ = this;
}

Application::~Application() {
    instance_ = nullptr;
}

QWidget* Application::MainFormOfTheApplication() {
    QWidget* main = instance_ != nullptr ? instance_->MainForm() : nullptr;
    if (main == nullptr) {
        qFatal("a secondary window is built before the application has its main window");
    }
    return main;
}

void Application::SetIcon(const QString& folder) {
    QIcon icon;
    for (const QFileInfo& picture : QDir(folder).entryInfoList(QDir::Files)) {
        icon.addFile(picture.filePath());
    }
    QApplication::setWindowIcon(icon);
}

void Application::SetDesktopEntry(const QString& name) {
    QGuiApplication::setDesktopFileName(name);
}

int Application::Run() {
    if (QWidget* main = MainForm()) {
        // At its designed size, also where the platform would show a main window full screen
        // (a browser page).
        main->showNormal();
    }
    const int code = QApplication::exec();
    // A link clicked just before the end still reaches its application; a call that hangs
    // (a slow network share) does not hold the end up for long.
    FinishShellCalls(kShellCallsAtExit);
    return code;
}

} // namespace platform
