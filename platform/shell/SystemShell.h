// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

// How the system hands a target to its default application: one source file per system,
// chosen by the build (SystemShell_unix.cpp, SystemShell_win.cpp, SystemShell_wasm.cpp),
// which also defines FinishShellCalls. Shell.cpp decides what to open; this only starts it.
namespace platform {

// Starts the default application for `url` (a web address, or a local file) and returns at
// once, without waiting for the application or looking at what it does. Whether it starts is
// not reported, and a failure to start it never ends the program.
void SystemShellOpen(const QUrl& url);

// What a document named without a scheme ("ya.jpg") is: on the desktop, the file of that name
// in the working folder, if it is there (SystemShellDocument.cpp); in a browser, the
// address of that name beside the page, which the server answers for (SystemShell_wasm.cpp).
// Invalid when there is none.
QUrl SystemShellDocument(const QString& name);

} // namespace platform
