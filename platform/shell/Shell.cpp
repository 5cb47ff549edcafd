// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shell.h"

#include "SystemShell.h"

namespace platform {
namespace {

ShellOpener& Opener() {
    static ShellOpener opener;
    return opener;
}

void Open(const QUrl& url) {
    if (const ShellOpener& opener = Opener()) {
        opener(url);
    } else {
        SystemShellOpen(url);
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
        Open(url);
        return;
    }
    const QUrl document = SystemShellDocument(target);
    if (document.isValid()) {
        Open(document);
    }
}

void SetShellOpener(ShellOpener opener) {
    Opener() = std::move(opener);
}

} // namespace platform
