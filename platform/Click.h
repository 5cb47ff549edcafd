#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>

namespace platform {

// A click as a push button counts it: the left button pressed over a control and released
// over it again. Controls that report clicks feed it their mouse events.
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

private:
    bool pressed_ = false;
};

// The keys that press a focused control as a click does: Space, Return and keypad Enter,
// with no modifier held.
bool IsActivationKey(const QKeyEvent& event);

} // namespace platform
