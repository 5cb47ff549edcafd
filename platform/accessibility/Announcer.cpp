// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include "SystemAnnouncement.h"

#include <QAccessible>

namespace platform {

Announcer::Announcer(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::Announce(const QString& message) {
    setAccessibleName(message);
    // Over AT-SPI this is "object:state-changed:showing", on which a screen reader presents a
    // notification, interrupting nothing and moving no focus.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#ifdef HAVE_SYSTEM_ANNOUNCEMENT
    // Windows' screen readers present no such thing: there it is a notification of its own.
    AnnounceToTheSystem(*window(), message);
#endif
}

} // namespace platform
