// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRect.h"

namespace platform {

// Qt has placed the frame at the designed position already (ApplyFormStyle's move()).
void PlaceWindowRectOnFirstShow(QWidget& /*window*/, QPoint /*framePosition*/) {}

} // namespace platform
