// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtl/Random.h"

#include <chrono>
#include <utility>

namespace rtl {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

// Spreads nearby clock readings over the whole seed space, so that two seeds taken
// nanoseconds apart still start unrelated sequences.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

Pcg32 generator;
DrawSource drawSource;

} // namespace

void Pcg32::Seed(std::uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Pcg32::Next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
    // Lemire, "Fast Random Integer Generation in an Interval" (2019): multiply, and
    // reject the few low products that would make some results more likely than others.
    std::uint64_t product = std::uint64_t{Next()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0U - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{Next()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32U);
}

void Randomize() {
    // A counter keeps two reseeds distinct even if the clock were to return the same
    // reading twice in a row.
    static std::uint64_t reseeds = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    generator.Seed(Mix(static_cast<std::uint64_t>(ticks) ^ Mix(++reseeds)));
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
