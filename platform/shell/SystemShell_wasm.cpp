// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shell.h"
#include "SystemShell.h"

#include <QDesktopServices>

namespace platform {

// Qt's web platform opens the address in a new tab (window.open with "_blank"); a relative one
// is taken relative to the page.
void SystemShellOpen(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

// A page's files are the server's; the program's in-memory file system holds none of them.
QUrl SystemShellDocument(const QString& name) {
    return QUrl(name, QUrl::StrictMode);
}

// The browser has the address by the time openUrl() returns.
bool FinishShellCalls(std::chrono::milliseconds /*timeout*/) {
    return true;
}

} // namespace platform
