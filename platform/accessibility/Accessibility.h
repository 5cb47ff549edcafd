// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How screen readers and other assistive tools see the controls Qt does not know: a link label
// is a link, and a picture control a graphic; both offer the press action, which clicks them.
// A secondary window is a modal dialog, the control bar a separator whose extent stays inside
// its window, and the announcer a notification. Installed by platform::Initialize.
namespace platform {

void InstallAccessibility();

} // namespace platform
