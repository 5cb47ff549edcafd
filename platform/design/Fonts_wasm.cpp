// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Design.h"

#include <QFontDatabase>

namespace platform {

// A page sees no system fonts, and the fonts Qt builds in for it have other metrics than the
// layout was made for.
void LoadDesignedFonts() {
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
}

} // namespace platform
