// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Design.h"

namespace platform {

// The installed fonts-liberation2 on Debian, Arial on Windows (BaseFont's fallback).
void LoadDesignedFonts() {}

} // namespace platform
