#pragma once

#include <QString>
#include <QUrl>

// How the system hands a target to its default application: one source file per system,
// chosen by the build. Shell.cpp decides what to open; this only starts it.
namespace platform {

// Starts the default application for `url` (a web address, or a local file) and returns at
// once, without waiting for the application or looking at what it does. True when the
// system's opener was started.
bool OpenWithDesktop(const QUrl& url);

// What the system's opener is handed for `url`: a local file as a native path, anything else
// as its address, fully encoded.
QString DesktopTarget(const QUrl& url);

} // namespace platform
