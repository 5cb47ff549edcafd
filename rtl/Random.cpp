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
    // The system's randomness, read once per run of the program (two system calls, some 15 µs,
    // which every press would pay otherwise), so that two starts differ; then the clock and a
    // count of reseeds, so that each reseed differs from the one before: the clock never goes
    // back and the count only grows, so their sum grows at every reseed.
    static const std::uint64_t entropy = [] {
        std::random_device device;
        return (std::uint64_t{device()} << 32U) | device();
    }();
    static std::uint64_t reseeds = 0;
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    generator.Seed(entropy + ticks + ++reseeds);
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
