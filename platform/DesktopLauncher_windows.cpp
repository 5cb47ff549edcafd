#include "DesktopLauncher.h"

#include <QDir>

#include <string>
#include <thread>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace platform {

// The Windows shell opens the target with its default action: no owner window, no verb, no
// parameters, no working directory, a normal window. The wide-character call, so that a
// folder named in Cyrillic (or any other script) reaches the shell intact.
//
// ShellExecute may wait while the shell starts the application or asks a DDE server, so it
// runs on a thread of its own, with COM set up as the shell expects; the window never waits
// for it, and its result is not looked at.
bool OpenWithDesktop(const QUrl& url) {
    const std::wstring target = DesktopTarget(url).toStdWString();
    if (target.empty()) {
        return false;
    }
    std::thread([target] {
        const HRESULT com =
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        ShellExecuteW(nullptr, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        if (SUCCEEDED(com)) {
            CoUninitialize();
        }
    }).detach();
    return true;
}

QString DesktopTarget(const QUrl& url) {
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                             : url.toString(QUrl::FullyEncoded);
}

} // namespace platform
