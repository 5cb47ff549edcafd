#include "Announcer.h"

#include <QAccessible>

#ifdef Q_OS_WIN
#include "Announcer_windows.h"
#endif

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
#ifdef Q_OS_WIN
    // Windows' screen readers present no such thing: there it is a notification of its own.
    AnnounceThroughUiAutomation(*window(), message);
#endif
}

} // namespace platform
