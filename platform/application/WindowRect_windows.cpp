// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRect.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <windows.h>

namespace platform {
namespace {

// Watches for the first showing: the native window exists by then and is not yet on the
// screen, so the window appears where it belongs without a jump.
class FirstShow : public QObject {
public:
    FirstShow(QWidget& window, QPoint framePosition)
        : QObject(&window)
        , framePosition_(framePosition) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            Place(*static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    void Place(QWidget& window) const {
        // Moved through Qt, which then knows where the window is and keeps it there: Qt shows
        // it right after this, at the position it holds for it.
        const QPoint off = framePosition_ - WindowRect(window).topLeft();
        if (!off.isNull()) {
            window.move(window.pos() + off);
        }
    }

    QPoint framePosition_;
};

} // namespace

QRect WindowRect(const QWidget& window) {
    RECT rect{};
    if (!GetWindowRect(reinterpret_cast<HWND>(window.winId()), &rect)) {
        return window.frameGeometry();
    }
    // Device pixels, as Qt maps them: a screen keeps its origin, and scales from there.
    const QScreen* screen = window.screen();
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const auto logical = [&](LONG x, LONG y) { return origin + (QPoint(x, y) - origin) / ratio; };
    return {logical(rect.left, rect.top), logical(rect.right, rect.bottom) - QPoint(1, 1)};
}

void PlaceWindowRectOnFirstShow(QWidget& window, QPoint framePosition) {
    window.installEventFilter(new FirstShow(window, framePosition));
}

} // namespace platform
