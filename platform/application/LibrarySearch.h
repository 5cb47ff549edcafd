// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the program looks for the system's libraries that it, or Qt, loads by name while it
// runs: on Windows alone (LibrarySearch_win.cpp); on Linux a bare name never means the
// program's folder.
namespace platform {

// From here on, a library loaded by its bare name comes from the system folder alone. Windows
// looks in the program's own folder first, and the program is run from USB sticks and network
// shares, where a DLL planted beside it under a system library's name would be loaded in its
// place; Qt loads UI Automation's library by its bare name. The program links everything else
// in, so it needs nothing from its own folder. Returns whether the search is restricted so.
bool RestrictLibrarySearchToTheSystemFolder();

} // namespace platform
