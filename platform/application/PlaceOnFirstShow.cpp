// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRect.h"

#include "Forms.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace platform {
namespace {

// When the window is placed at its first showing. On Windows, at the Show event: the native
// window exists by then and is not yet on the screen. In a browser, Qt's frame has its size only
// once the window is in the page, right after Show (ShowToParent), which is still before the
// page is drawn again. Either way the window appears where it belongs without a jump.
#ifdef __EMSCRIPTEN__
constexpr QEvent::Type kPlacedAt = QEvent::ShowToParent;
#else
constexpr QEvent::Type kPlacedAt = QEvent::Show;
#endif

class FirstShow : public QObject {
public:
    FirstShow(QWidget& window, QPoint framePosition)
        : QObject(&window)
        , framePosition_(framePosition) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == kPlacedAt) {
            Place(*static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    void Place(QWidget& window) const {
        // Moved through Qt, which then knows where the window is and keeps it there: Qt shows
        // it right after this, at the position it holds for it. Kept on the screen as it is
        // placed: in a browser this comes after the showing that KeepOnScreen fits.
        const QRect frame = WindowRect(window);
        QPoint place = framePosition_;
        if (const QScreen* screen = window.screen()) {
            place = PlaceInside(QRect(place, frame.size()), screen->availableGeometry());
        }
        const QPoint off = place - frame.topLeft();
        if (!off.isNull()) {
            window.move(window.pos() + off);
        }
    }

    QPoint framePosition_;
};

} // namespace

void PlaceWindowRectOnFirstShow(QWidget& window, QPoint framePosition) {
    window.installEventFilter(new FirstShow(window, framePosition));
}

} // namespace platform
