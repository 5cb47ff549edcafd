// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemAnnouncement.h"

#include <QAccessible>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "UiaNotification_win.h"

#include <oleauto.h>
#endif

namespace platform {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void AnnounceToTheSystem(QWidget& window, const QString& message) {
    // Qt raises it as a UI Automation notification (polite: after what is being spoken).
    QAccessibleAnnouncementEvent event(&window, message);
    QAccessible::updateAccessibility(&event);
}

#else

namespace uia {
namespace {

// Values of the system's NotificationKind and NotificationProcessing: Other, and All (spoken
// after what is being spoken, none dropped), as Qt's own announcements are raised.
constexpr int NotificationKindOther = 4;
constexpr int NotificationProcessingAll = 2;

Core LoadSystemCore() {
    Core core;
    // Qt's accessibility has loaded it already when a client is there. From the system folder
    // alone: the program's own folder (a USB stick, a network share) may hold a planted DLL of
    // that name. UiaRaiseNotificationEvent is there from Windows 10 1709 on, and the program
    // starts on systems without it.
    HMODULE library =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) {
        return core;
    }
    core.raise = reinterpret_cast<Core::RaiseNotificationEvent>(
        reinterpret_cast<void*>(GetProcAddress(library, "UiaRaiseNotificationEvent")));
    core.listening = reinterpret_cast<Core::ClientsAreListening>(
        reinterpret_cast<void*>(GetProcAddress(library, "UiaClientsAreListening")));
    core.hostProvider = reinterpret_cast<Core::HostProviderFromHwnd>(
        reinterpret_cast<void*>(GetProcAddress(library, "UiaHostProviderFromHwnd")));
    return core;
}

} // namespace

bool Core::Usable() const {
    return raise != nullptr && listening != nullptr && hostProvider != nullptr;
}

const Core& SystemCore() {
    static const Core core = LoadSystemCore();
    return core;
}

void RaiseNotification(const Core& core, HWND hwnd, const QString& message) {
    if (!core.Usable() || !core.listening()) {
        return;
    }
    // The window's host provider stands for it: the system joins it to what Qt serves for the
    // same window, so a screen reader sees the notification come from the program's window.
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

} // namespace uia

void AnnounceToTheSystem(QWidget& window, const QString& message) {
    uia::RaiseNotification(uia::SystemCore(), reinterpret_cast<HWND>(window.winId()), message);
}

#endif

} // namespace platform
