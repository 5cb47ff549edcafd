// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtl/Random.h"

#include <chrono>
#include <utility>

namespace rtl {
namespace {

Generator generator;
DrawSource drawSource;

} // namespace

void Randomize() {
    // The system's randomness where it has any; the clock and a count of reseeds as well, so
    // that two reseeds differ even where std::random_device were to repeat itself.
    static std::uint32_t reseeds = 0;
    std::random_device device;
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seeds{device(), device(), static_cast<std::uint32_t>(ticks),
                        static_cast<std::uint32_t>(ticks >> 32U), ++reseeds};
    generator.Seed(seeds);
}

std::int32_t Random(std::int32_t n) {
    if (n <= 0) {
        return 0;
    }
    if (drawSource) {
        return drawSource(n);
    }
    return static_cast<std::int32_t>(generator.Below(static_cast<std::uint32_t>(n)));
}

void SetDrawSource(DrawSource source) {
    drawSource = std::move(source);
}

} // namespace rtl
