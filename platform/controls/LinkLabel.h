// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClickableControl.h"

// A one-line caption that a window uses as a link: drawn as a label is, sized to its caption as
// AutoSizeLabel is (the top-left corner and the designed height kept), pressed as a push
// button is. Given a focus policy, it takes the keyboard focus and shows it as a selection.
namespace platform {

class LinkLabel : public ClickableControl {
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setCaption)
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
