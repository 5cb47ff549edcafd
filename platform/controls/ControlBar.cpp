// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlBar.h"

namespace platform {

ControlBar::ControlBar(QWidget* parent)
    : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(0);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace platform
