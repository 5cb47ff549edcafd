// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The program's load configuration, which the linker finds by this name and points the PE
// header at. The one field it is here for: DependentLoadFlags, the search Windows (10 1607 on)
// uses for the DLLs of the import table, and for what the program itself loads while that
// search is not otherwise set, limited to the system folder, so that no DLL beside the program
// is ever taken for a system one (cmake/DelayLoad.cmake).
#include <windows.h>

namespace {

// MinGW-w64's headers name the field by its old name, Reserved1 (after CSDVersion).
constexpr IMAGE_LOAD_CONFIG_DIRECTORY SearchTheSystemFolderAlone() {
    IMAGE_LOAD_CONFIG_DIRECTORY configuration{};
    configuration.Size = sizeof configuration;
    configuration.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return configuration;
}

} // namespace

// Read by Windows before any code of the program runs: constant data, never initialised at
// start-up.
extern "C" constinit const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used =
    SearchTheSystemFolderAlone();
