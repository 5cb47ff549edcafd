// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QThreadPool>
#include <QUrl>

// What the Windows shell is handed for a target (SystemShell_win.cpp).
namespace platform {

// A local file as a native path (backslashes, the folder names in whatever script they are),
// anything else as its address, fully encoded.
QString ShellTarget(const QUrl& url);

// Where the shell calls run: a pool of their own, which nothing waits for without end.
QThreadPool& SystemShellCalls();

} // namespace platform
