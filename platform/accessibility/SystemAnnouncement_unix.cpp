// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemAnnouncement.h"

namespace platform {

// Over AT-SPI the notification that shows itself is what screen readers speak: nothing more.
void AnnounceToTheSystem(QWidget& /*window*/, const QString& /*message*/) {}

} // namespace platform
