// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace rtl {

// Plain decimal: a leading '-' for negative numbers, no plus sign, no leading zeros,
// no grouping. Independent of the locale.
std::string IntToStr(std::int32_t value);

} // namespace rtl
