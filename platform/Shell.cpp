#include "Shell.h"

#include "DesktopLauncher.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

ShellLauncher& Launcher() {
    static ShellLauncher launcher;
    return launcher;
}

void Launch(const QUrl& url) {
    if (const ShellLauncher& launcher = Launcher()) {
        launcher(url);
    } else {
        OpenWithDesktop(url);
    }
}

} // namespace

void ShellOpen(const QString& target) {
    if (target.isEmpty() || target.toUtf8().size() > MaxShellTargetBytes) {
        return;
    }
    const QUrl url(target, QUrl::StrictMode);
    // A scheme of two letters or more: "C:" would be a drive, not a scheme.
    if (url.isValid() && url.scheme().size() > 1) {
        Launch(url);
        return;
    }
    const QFileInfo file(QDir::current(), target);
    if (file.exists()) {
        Launch(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
}

void SetShellLauncher(ShellLauncher launcher) {
    Launcher() = std::move(launcher);
}

} // namespace platform
