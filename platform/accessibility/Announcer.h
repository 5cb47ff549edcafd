// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Tells a screen reader something that happened away from the keyboard focus, such as a result
// that appeared in another part of the window after a button press. Screen readers speak the
// focused control and what changes on it, not a label that changes elsewhere; what they do speak
// at once is a notification that appears. This control is that notification: never shown on the
// screen, seen by assistive tools as a notification whose name is the message, and reported as
// newly showing at every message; on Windows, also raised as a UI Automation notification.
namespace platform {

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // The focus stays where it is; a screen reader speaks `message` once.
    void Announce(const QString& message);
};

} // namespace platform
