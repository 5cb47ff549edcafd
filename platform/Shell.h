#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opening a document or a web address with the desktop's default application, the way a
// file manager does on a double click.
namespace platform {

// The most a target may be, in bytes of UTF-8, as the windows hand it over.
inline constexpr int MaxShellTargetBytes = 255;

// Hands `target` to the desktop: a web address goes to the default browser; anything without
// a scheme is a file name, resolved against the current working directory at the moment of the
// call, and opened with the application for its type if such a file exists. Returns at once:
// the application starts on its own, and whether it does is not reported. A target longer than
// MaxShellTargetBytes is refused, never cut short.
void ShellOpen(const QString& target);

// What actually starts the application: by default the system's own opener (DesktopLauncher.h:
// xdg-open or the portal on Linux, the shell on Windows). Tests put a recorder here; an empty
// function restores the default.
using ShellLauncher = std::function<void(const QUrl&)>;
void SetShellLauncher(ShellLauncher launcher);

} // namespace platform
