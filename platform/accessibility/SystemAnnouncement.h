// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace platform {

// What the system's own accessibility needs besides the announcer's notification, which
// assistive tools on Linux take as it is (there is no such call there): one source file per
// system that needs it, chosen by the build (SystemAnnouncement_win.cpp,
// SystemAnnouncement_wasm.cpp), which defines HAVE_SYSTEM_ANNOUNCEMENT. On Windows it raises a UI
// Automation notification with `message` on `window`: what Narrator and NVDA speak, wherever the
// keyboard focus is; they pass over a hidden control that shows itself. It does nothing where
// the system has no such notifications (before Windows 10 1709; Wine 8) or where nothing
// listens.
void AnnounceToTheSystem(QWidget& window, const QString& message);

} // namespace platform
