#include "Click.h"

#include <QPainter>
#include <QWidget>

namespace platform {

bool IsActivationKey(const QKeyEvent& event) {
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

void PaintFocusMark(QWidget& control) {
    constexpr int kWidth = 2;
    QPainter painter(&control);
    QPen pen(control.palette().color(QPalette::Highlight), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen of width 2 centred one pixel in from the edge covers exactly the outer two pixels.
    painter.drawRect(QRectF(control.rect()).adjusted(1, 1, -1, -1));
}

} // namespace platform
