// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClickableControl.h"
#include "TJPEGImage.h"

// A picture control: shows a JPEG at its natural size from its top-left corner, neither
// stretched nor centred, and is pressed as a push button is. The picture is named in the
// window description by its resource path, loaded (not decoded) with the window, and decoded
// at the first painting. Given a focus policy, it takes the keyboard focus and shows it.
namespace platform {

class ImageControl : public ClickableControl {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit ImageControl(QWidget* parent = nullptr);

    QString picture() const { return pictureName_; }
    void setPicture(const QString& resource);

    const TJPEGImage& Picture() const { return jpeg_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintFocusMark();

    QString pictureName_;
    TJPEGImage jpeg_; // holds the one decoded copy of the picture
};

} // namespace platform
