// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClickableControl.h"

#include <QKeyEvent>

namespace platform {

void ClickableControl::keyPressEvent(QKeyEvent* event) {
    // QAbstractButton takes Space only; QPushButton takes Return and Enter only as a dialog's
    // default button, which would also take them from every other control of the window.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace platform
