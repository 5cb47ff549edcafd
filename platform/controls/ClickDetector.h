// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace platform {

// The keys that press a focused control as a click does: Space, Return and keypad Enter,
// with no modifier held.
bool IsActivationKey(const QKeyEvent& event);

// A click as a push button counts it, on a control that is not a button: the left button
// pressed over the control and released over it again, or a key that presses it while it has
// the focus. It watches the control's mouse and key events (an event filter) and takes those it
// counts; other keys go on to the control.
class ClickDetector : public QObject {
    Q_OBJECT
public:
    explicit ClickDetector(QWidget* control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control_;
    bool pressed_ = false;
};

} // namespace platform
