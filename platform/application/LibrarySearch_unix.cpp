/*
 * Reports success without doing anything, since nothing is restricted here.
 */
#include "LibrarySearch.h"

namespace platform {

bool RestrictLibrarySearchToTheSystemFolder() {
    return true;
}

} // namespace platform
