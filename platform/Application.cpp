#include "Application.h"

#include "Accessibility.h"
#include "Design.h"

#include <QIcon>
#include <QProxyStyle>

namespace platform {
namespace {

// Tooltips appear 500 ms after the pointer comes to rest (Qt's own default is 700 ms).
class PlatformStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return ToolTipWakeUpMs;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void Initialize(QApplication& app) {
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

void Application::SetIcon(const QString& resource) {
    QApplication::setWindowIcon(QIcon(resource));
}

int Application::Run() {
    if (QWidget* main = MainForm()) {
        main->show();
    }
    return QApplication::exec();
}

} // namespace platform
