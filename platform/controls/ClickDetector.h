#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>

namespace platform {

// The keys that press a focused control as a click does: Space, Return and keypad Enter,
// with no modifier held.
bool IsActivationKey(const QKeyEvent& event);

// A click as a push button counts it: the left button pressed over a control and released
// over it again, or a key that presses it while it has the focus. Controls that report clicks
// feed it their mouse and key events.
class ClickDetector {
public:
    void Press(const QMouseEvent& event) { pressed_ = event.button() == Qt::LeftButton; }

    // True when this release completes a click inside `area`.
    bool Release(const QMouseEvent& event, const QRect& area) {
        const bool click = pressed_ && event.button() == Qt::LeftButton &&
                           area.contains(event.position().toPoint());
        pressed_ = false;
        return click;
    }

    // True, and the event accepted, when this key press is a click.
    bool Key(QKeyEvent& event) {
        const bool click = IsActivationKey(event);
        if (click) {
            event.accept();
        }
        return click;
    }

private:
    bool pressed_ = false;
};

} // namespace platform
