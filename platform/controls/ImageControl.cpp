// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageControl.h"

#include <QFile>
#include <QPainter>

#include <utility>

namespace platform {

ImageControl::ImageControl(QWidget* parent)
    : ClickableControl(parent) {}

void ImageControl::setPicture(const QString& resource) {
    pictureName_ = resource;
    QFile file(resource);
    jpeg_.LoadFromData(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    update();
}

void ImageControl::paintEvent(QPaintEvent* /*event*/) {
    // Drawn from the decoded image itself: a pixmap made from it would be a second copy.
    if (const QImage& picture = jpeg_.Bitmap(); !picture.isNull()) {
        QPainter(this).drawImage(QPoint(0, 0), picture);
    }
    if (hasFocus()) {
        PaintFocusMark();
    }
}

void ImageControl::PaintFocusMark() {
    // A ring that stands out on a dark picture and a light one alike: two pixels of the
    // highlight colour at the edge, one of white inside them.
    QPainter painter(this);
    const QRect outer = rect();
    for (const auto& [inset, colour] :
         {std::pair{0, palette().color(QPalette::Highlight)},
          std::pair{1, palette().color(QPalette::Highlight)}, std::pair{2, QColor(Qt::white)}}) {
        painter.setPen(colour);
        painter.drawRect(outer.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

} // namespace platform
