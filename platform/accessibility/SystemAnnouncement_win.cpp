// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemAnnouncement.h"

#include <QAccessible>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <windows.h>

#include <oleauto.h>
// Only the interfaces: mingw-w64 10's uiautomationcoreapi.h does not compile as C++.
#include <uiautomationcore.h>
#endif

namespace platform {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void AnnounceToTheSystem(QWidget& window, const QString& message) {
    // Qt raises it as a UI Automation notification (polite: after what is being spoken).
    QAccessibleAnnouncementEvent event(&window, message);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// Values of the system's NotificationKind and NotificationProcessing: Other, and All (spoken
// after what is being spoken, none dropped), as Qt's own announcements are raised.
constexpr int NotificationKindOther = 4;
constexpr int NotificationProcessingAll = 2;

// UiaRaiseNotificationEvent, looked up when first needed: Windows has it from 10 1709 on, and
// the program starts on systems without it.
using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
using ClientsAreListening = BOOL(WINAPI*)();
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);

struct UiaCore {
    RaiseNotificationEvent raise = nullptr;
    ClientsAreListening listening = nullptr;
    HostProviderFromHwnd hostProvider = nullptr;

    UiaCore() {
        // Qt's accessibility has loaded it already when a client is there. From the system
        // folder alone: the program's own folder (a USB stick, a network share) may hold a
        // planted DLL of that name.
        HMODULE core =
            LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (core == nullptr) {
            return;
        }
        raise = reinterpret_cast<RaiseNotificationEvent>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
        listening = reinterpret_cast<ClientsAreListening>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaClientsAreListening")));
        hostProvider = reinterpret_cast<HostProviderFromHwnd>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
    }

    bool Usable() const {
        return raise != nullptr && listening != nullptr && hostProvider != nullptr;
    }
};

} // namespace

void AnnounceToTheSystem(QWidget& window, const QString& message) {
    static const UiaCore core;
    if (!core.Usable() || !core.listening()) {
        return;
    }
    // The window's host provider stands for it: the system joins it to what Qt serves for the
    // same window, so a screen reader sees the notification come from the program's window.
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(core.hostProvider(hwnd, &provider)) || provider == nullptr) {
        return;
    }
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(message.utf16()),
                                  static_cast<UINT>(message.size()));
    BSTR activity = SysAllocString(L"array-exercise.result");
    if (text != nullptr && activity != nullptr) {
        core.raise(provider, NotificationKindOther, NotificationProcessingAll, text, activity);
    }
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
}

#endif

} // namespace platform
