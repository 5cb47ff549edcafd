// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A DLL planted beside a program, as on a USB stick or a network share: beside the gui suite
// under the name of UI Automation's library (tests/windows.cmake), and beside the program, in
// the e2e suite, under the name of each system DLL it uses. It exports nothing and must never
// be loaded. When it is, it says so: with ARRAY_EXERCISE_DECOY_LOG naming a folder, it leaves a
// file there named after itself (version.dll.loaded).
#include <windows.h>

#include <string>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason != DLL_PROCESS_ATTACH) {
        return TRUE;
    }
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"ARRAY_EXERCISE_DECOY_LOG", folder, MAX_PATH) == 0 ||
        GetModuleFileNameW(instance, path, MAX_PATH) == 0) {
        return TRUE;
    }
    std::wstring name(path);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    const std::wstring mark = std::wstring(folder) + L"\\" + name + L".loaded";
    HANDLE file = CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    return TRUE;
}
