#include "ControlBar.h"

#include <QPainter>
#include <qdrawutil.h>

namespace platform {

ControlBar::ControlBar(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ControlBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // A raised outer edge and a sunken inner one: the tile bevel of a toolbar strip.
    qDrawShadePanel(&painter, rect(), palette(), false, 1, &palette().brush(QPalette::Window));
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1, nullptr);
}

} // namespace platform
