// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <chrono>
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

// What starts the application for a target ShellOpen accepted: by default the system's own
// opener (SystemShellOpen: xdg-open or the portal on Linux, the shell on Windows). Tests put a
// recorder here; an empty function restores the default.
using ShellOpener = std::function<void(const QUrl&)>;
void SetShellOpener(ShellOpener opener);

// Waits at most `timeout` for the targets that the system's opener is still handing over (the
// Windows shell can take its time), and returns whether all of them have been. For the end of
// the program: a target handed over just before is not cut off, and one that hangs holds the
// end up no longer than `timeout`.
bool FinishShellCalls(std::chrono::milliseconds timeout);

} // namespace platform
