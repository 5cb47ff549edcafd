// Planted beside the gui suite under the name of UI Automation's library (tests/windows.cmake):
// a stand-in that does nothing, and that the program must never load.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) {
    return TRUE;
}
