// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A control for the e2e suite's planted-DLL test: a program that imports the KnownDLLs the
// program imports, and no other DLL. Whatever a run of it loads from a folder of planted DLLs
// was loaded by the system's own libraries, not by anything a program can choose (Wine's
// libraries look for their imports beside the program; Windows takes a KnownDLL's from the
// system folder). The test checks that its imports still cover the program's.
#include <winsock2.h>

#include <windows.h>

#include <commdlg.h>
#include <imm.h>
#include <objbase.h>
#include <oleauto.h>
#ifdef IMPORT_SETUPAPI
#include <setupapi.h>
#endif
#include <shellapi.h>
#include <shellscalingapi.h>
#include <shlwapi.h>

namespace {

// One function of each DLL, referenced so that the DLL is in the import table; none is called.
const void* const kImported[] = {
    reinterpret_cast<const void*>(&RegCloseKey),          // advapi32
    reinterpret_cast<const void*>(&CommDlgExtendedError), // comdlg32
    reinterpret_cast<const void*>(&GetStockObject),       // gdi32
    reinterpret_cast<const void*>(&ImmGetContext),        // imm32
    reinterpret_cast<const void*>(&CoUninitialize),       // ole32
    reinterpret_cast<const void*>(&SysFreeString),        // oleaut32
#ifdef IMPORT_SETUPAPI
    reinterpret_cast<const void*>(&SetupDiDestroyDeviceInfoList), // setupapi
#endif
    reinterpret_cast<const void*>(&GetDpiForMonitor), // shcore
    reinterpret_cast<const void*>(&DragFinish),       // shell32
    reinterpret_cast<const void*>(&PathIsRootW),      // shlwapi
    reinterpret_cast<const void*>(&GetDesktopWindow), // user32
    reinterpret_cast<const void*>(&WSACleanup),       // ws2_32
};

} // namespace

int main() {
    int missing = 0;
    for (const void* function : kImported) {
        missing += function == nullptr ? 1 : 0;
    }
    return missing;
}
