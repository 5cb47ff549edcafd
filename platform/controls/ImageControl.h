// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TJPEGImage.h"

#include <QWidget>

// A picture control: shows a JPEG at its natural size from its top-left corner, neither
// stretched nor centred, and reports clicks. The picture is named in the window description
// by its resource path, loaded (not decoded) with the window, and decoded at the first
// painting. Given a focus policy, it takes the keyboard focus, shows it, and reports Space or
// Enter as a click.
namespace platform {

class ImageControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit ImageControl(QWidget* parent = nullptr);

    QString picture() const { return pictureName_; }
    void setPicture(const QString& resource);

    const TJPEGImage& Picture() const { return jpeg_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintFocusMark();

    QString pictureName_;
    TJPEGImage jpeg_; // holds the one decoded copy of the picture
};

} // namespace platform
