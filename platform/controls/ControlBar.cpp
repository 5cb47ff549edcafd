// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlBar.h"

#include <QPainter>

namespace platform {

ControlBar::ControlBar(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ControlBar::paintEvent(QPaintEvent* /*event*/) {
    // The tile bevel: a raised outer edge (light top-left, dark bottom-right) around a sunken
    // inner one, drawn as one-pixel fills, which the raster engine does fastest.
    QPainter painter(this);
    const QPalette& colours = palette();
    const QRect outer = rect();
    painter.fillRect(outer, colours.brush(QPalette::Window));
    const auto edge = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
        painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    };
    const QColor light = colours.color(QPalette::Light);
    const QColor dark = colours.color(QPalette::Dark);
    edge(outer, light, dark);
    edge(outer.adjusted(1, 1, -1, -1), dark, light);
}

} // namespace platform
