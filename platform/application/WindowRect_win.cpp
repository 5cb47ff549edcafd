// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRect.h"

#include <QScreen>
#include <QWidget>

#include <windows.h>

namespace platform {

QRect WindowRect(const QWidget& window) {
    RECT rect{};
    if (!GetWindowRect(reinterpret_cast<HWND>(window.winId()), &rect)) {
        return window.frameGeometry();
    }
    // Device pixels, as Qt maps them: a screen keeps its origin, and scales from there.
    const QScreen* screen = window.screen();
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const auto logical = [&](LONG x, LONG y) { return origin + (QPoint(x, y) - origin) / ratio; };
    return {logical(rect.left, rect.top), logical(rect.right, rect.bottom) - QPoint(1, 1)};
}

} // namespace platform
