#pragma once

#include <QUrl>

#include <chrono>

// How the system hands a target to its default application: one source file per system,
// chosen by the build. Shell.cpp decides what to open; this only starts it.
namespace platform {

// Starts the default application for `url` (a web address, or a local file) and returns at
// once, without waiting for the application or looking at what it does. Whether it starts is
// not reported, and a failure to start it never ends the program.
void OpenWithDesktop(const QUrl& url);

// Waits at most `timeout` for the targets that OpenWithDesktop is still handing over (the
// Windows shell can take its time), and returns whether all of them have been. For the end of
// the program: a target handed over just before is not cut off, and one that hangs holds the
// end up no longer than `timeout`.
bool FinishDesktopCalls(std::chrono::milliseconds timeout);

} // namespace platform
