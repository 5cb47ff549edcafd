// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemShell_win.h"
#include "Shell.h"
#include "SystemShell.h"

#include <QDir>
#include <QThreadPool>

#include <string>

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace platform {

QString ShellTarget(const QUrl& url) {
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                             : url.toString(QUrl::FullyEncoded);
}

// The Windows shell opens the target with its default action: no owner window, no verb, no
// parameters, no working directory, a normal window. The wide-character call, so that a
// folder named in Cyrillic (or any other script) reaches the shell intact.
//
// ShellExecute may wait while the shell starts the application or asks a DDE server, or hang
// on a network share that does not answer, so it runs on a thread of a pool of its own, with
// COM set up as the shell expects: the window never waits for it. The pool is not Qt's global
// one, which the application object waits for without end when it is destroyed, and it is never
// destroyed itself, which would wait too: the end of the program waits for it at most as long as
// FinishShellCalls is told. Should no thread be had, Qt runs nothing and says so on its debug
// output; nothing is thrown. The result is not looked at.
QThreadPool& SystemShellCalls() {
    static auto* const pool = new QThreadPool;
    return *pool;
}

void SystemShellOpen(const QUrl& url) {
    std::wstring target = ShellTarget(url).toStdWString();
    if (target.empty()) {
        return;
    }
    SystemShellCalls().start([target = std::move(target)] {
        const HRESULT com =
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        ShellExecuteW(nullptr, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        if (SUCCEEDED(com)) {
            CoUninitialize();
        }
    });
}

bool FinishShellCalls(std::chrono::milliseconds timeout) {
    return SystemShellCalls().waitForDone(static_cast<int>(timeout.count()));
}

} // namespace platform
