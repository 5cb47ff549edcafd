// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

// A control that is pressed as a push button is: by Qt's button handling (the left mouse
// button pressed and released over it, Space while it has the focus, click() from assistive
// tools) and, as on the desktop the program was designed for, by Return or keypad Enter with
// no modifier held. What it shows is its subclass's.
namespace platform {

class ClickableControl : public QAbstractButton {
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
