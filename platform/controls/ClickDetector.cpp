/*
 * Filters key presses down to those that count as a click.
 */
#include "ClickDetector.h"

namespace platform {

bool IsActivationKey(const QKeyEvent& event) {
    // Keypad Enter carries KeypadModifier itself, so that one is masked out.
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

} // namespace platform
