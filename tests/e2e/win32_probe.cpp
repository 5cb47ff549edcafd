// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A look at the program's windows through Win32 itself, for the Windows e2e suite under Wine:
// for each title given, the top-level window with that title, its handle, styles and window
// rectangle, one line each:
//
//   <title> hwnd=<hex> style=<hex> exstyle=<hex> rect=<left>,<top>,<right>,<bottom> visible=<0|1>
//     process=<exe name> pid=<id> parent=<exe name of the process that started it, or - when
//     it has ended> parent_pid=<its id>
//
// or "<title> none" when there is no such window. Titles are read as Unicode, whatever the
// code page.
#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    }
    return out;
}

// The program file name of process `id` and the id of the process that started it.
struct ProcessEntry {
    std::string name = "-";
    DWORD parent = 0;
};

ProcessEntry Process(DWORD id) {
    ProcessEntry found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return found;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == id) {
            found = {Utf8(entry.szExeFile), entry.th32ParentProcessID};
            break;
        }
    }
    CloseHandle(snapshot);
    return found;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; i < argc; ++i) {
        const std::string title = Utf8(argv[i]);
        HWND window = FindWindowW(nullptr, argv[i]);
        if (window == nullptr) {
            std::printf("%s none\n", title.c_str());
            continue;
        }
        RECT rect{};
        GetWindowRect(window, &rect);
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        const ProcessEntry process = Process(id);
        const ProcessEntry parent = Process(process.parent);
        std::printf("%s hwnd=%llx style=%lx exstyle=%lx rect=%ld,%ld,%ld,%ld visible=%d "
                    "process=%s pid=%lu parent=%s parent_pid=%lu\n",
                    title.c_str(),
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)),
                    static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                    static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)), rect.left,
                    rect.top, rect.right, rect.bottom, IsWindowVisible(window) ? 1 : 0,
                    process.name.c_str(), static_cast<unsigned long>(id), parent.name.c_str(),
                    static_cast<unsigned long>(process.parent));
    }
    LocalFree(argv);
    return 0;
}
