// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

namespace platform {

// A browser runs the page's code to the end of each event: exec() could wait for the window
// only with the whole program compiled for suspending (asyncify), larger and slower. open()
// shows it modal to the main window, its parent and the program's only other window, and
// hiding it (done()) ends that.
int ModalForm::ShowModal() {
    open();
    return 0;
}

} // namespace platform
