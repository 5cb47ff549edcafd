/*
 * Limits the process's default DLL search to System32, returning whether Windows accepted it.
 */
#include "LibrarySearch.h"

#include <windows.h>

namespace platform {

bool RestrictLibrarySearchToTheSystemFolder() {
    return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

} // namespace platform
