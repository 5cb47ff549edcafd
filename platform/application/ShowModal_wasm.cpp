// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include <QApplication>

namespace platform {

// A browser runs the page's code to the end of each event: exec() could wait for the window
// only with the whole program compiled for suspending (asyncify), larger and slower. open()
// shows it modal to the main window, its parent and the program's only other window, and
// hiding it (done()) ends that. The page gives the keyboard back to no window by itself: the
// main window takes it again, as a desktop's window manager gives it back.
//
// Qt's web platform makes a window active as soon as it makes it, before its controls are
// shown; Qt then gives the keyboard to the first control of the Tab order that it finds instead
// of the one the window keeps it for (the designed one, or where it was when the window
// closed). That one gets it back.
int ModalForm::ShowModal() {
    QWidget* const focus = focusWidget();
    connect(
        this, &QDialog::finished, this,
        [this] {
            if (QWidget* below = parentWidget()) {
                below->activateWindow();
            }
        },
        Qt::SingleShotConnection);
    open();
    // Opened from an accessibility element of the page (a screen reader's click), the page's
    // focus would stay on that element, and the keys with it.
    activateWindow();
    if (focus != nullptr && focus != QApplication::focusWidget()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return 0;
}

} // namespace platform
