// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtl/IntToStr.h"

#include <array>
#include <charconv>

namespace rtl {

std::string IntToStr(std::int32_t value) {
    std::array<char, 12> digits{}; // "-2147483648" is 11 characters
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ec; // cannot fail: the buffer holds every 32-bit value
    return {digits.data(), end};
}

} // namespace rtl
