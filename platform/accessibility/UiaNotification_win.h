// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where Qt (before 6.8) raises no announcements on Windows, the announcer raises its messages
// itself as UI Automation notifications, through the system's entry points, which are looked
// up when first needed (SystemAnnouncement_win.cpp).

#include <QString>

#include <windows.h>
// Only the interfaces: mingw-w64 10's uiautomationcoreapi.h does not compile as C++.
#include <uiautomationcore.h>

namespace platform::uia {

// The three entry points of uiautomationcore.dll that a notification takes; null where the
// system lacks one.
struct Core {
    using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR,
                                                    BSTR);
    using ClientsAreListening = BOOL(WINAPI*)();
    using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);

    RaiseNotificationEvent raise = nullptr;
    ClientsAreListening listening = nullptr;
    HostProviderFromHwnd hostProvider = nullptr;

    bool Usable() const;
};

// The system's, from its own folder.
const Core& SystemCore();

// Raises `message` as a notification of the window `hwnd`, spoken after what is being spoken
// and never dropped, when a client listens; otherwise does nothing.
void RaiseNotification(const Core& core, HWND hwnd, const QString& message);

} // namespace platform::uia
