// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClickDetector.h"

#include <QMouseEvent>

namespace platform {

bool IsActivationKey(const QKeyEvent& event) {
    // Keypad Enter arrives with KeypadModifier set, so that bit is masked out before the test; a
    // held key's repeats don't count, so holding it down clicks once.
    if (event.isAutoRepeat() || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// The control becomes the parent and so deletes the detector with itself; it must not be null.
ClickDetector::ClickDetector(QWidget* control)
    : QObject(control)
    , control_(control) {
    control->installEventFilter(this);
}

bool ClickDetector::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Each press overwrites the flag: a right press while the left button is held cancels the
        // click.
        pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        event->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the pressed control even when the pointer has left it, hence the
        // position check.
        const bool click = pressed_ && mouse->button() == Qt::LeftButton &&
                           control_->rect().contains(mouse->position().toPoint());
        // Cleared before the signal, so a slot that runs its own event loop finds no press
        // pending.
        pressed_ = false;
        event->accept();
        if (click) {
            emit clicked();
        }
        return true;
    }
    case QEvent::KeyPress:
        if (IsActivationKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            emit clicked();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace platform
