// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shell.h"
#include "SystemShell.h"

#include <QDesktopServices>

namespace platform {

// Qt runs the desktop's opener (xdg-open, or the portal) detached, with the address as one
// argument and no shell in between; the opener is re-parented to init, so no zombie is left.
void SystemShellOpen(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

// The opener has its target by the time openUrl() returns.
bool FinishShellCalls(std::chrono::milliseconds /*timeout*/) {
    return true;
}

} // namespace platform
