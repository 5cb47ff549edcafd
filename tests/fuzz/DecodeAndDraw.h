// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TJPEGImage.h"

#include <QImage>
#include <QPainter>

namespace test_support {

// What the About window does with its picture: decode it, and draw it at its natural size into
// a canvas the size of the picture control. Returns the decoded picture.
inline QImage DecodeAndDraw(const QByteArray& bytes) {
    const platform::TJPEGImage jpeg(bytes);
    const QImage& picture = jpeg.Bitmap();
    if (!picture.isNull()) {
        QImage canvas(290, 329, QImage::Format_RGB32);
        QPainter painter(&canvas);
        painter.drawImage(QPoint(0, 0), picture);
    }
    return picture;
}

} // namespace test_support
