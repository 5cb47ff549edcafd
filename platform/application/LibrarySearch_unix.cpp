// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibrarySearch.h"

namespace platform {

bool RestrictLibrarySearchToTheSystemFolder() {
    return true;
}

} // namespace platform
