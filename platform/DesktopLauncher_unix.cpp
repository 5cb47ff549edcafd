#include "DesktopLauncher.h"

#include <QDesktopServices>

namespace platform {

// Qt runs the desktop's opener (xdg-open, or the portal) detached, with the address as one
// argument and no shell in between; the opener is re-parented to init, so no zombie is left.
bool OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

QString DesktopTarget(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
}

} // namespace platform
