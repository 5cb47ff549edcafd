// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <random>

// The run-time library's pseudo-random generator: Randomize() reseeds it from the system's
// source of randomness (read once per run of the program) and the high-resolution clock, Random(n)
// draws uniformly from 0..n-1. One generator for the whole program, used only from the
// user-interface thread.
//
// Tests replace the draws with their own sequence through SetDrawSource(), so that a
// scenario such as "the smallest value stands at index 4 and again at 9" is exact.
namespace rtl {

void Randomize();

// Uniform over 0..n-1 with no modulo bias. n must be positive; Random(n) returns 0 otherwise.
std::int32_t Random(std::int32_t n);

// A replacement for the generator: called with n, it returns the draw for Random(n).
// An empty function goes back to the real generator. Not thread-safe, like the generator.
using DrawSource = std::function<std::int32_t(std::int32_t n)>;
void SetDrawSource(DrawSource source);

// The generator itself, exposed so that benchmarks and tests can run it without the
// process-wide state: the standard library's 64-bit Mersenne Twister, drawn from through
// std::uniform_int_distribution, which has no modulo bias.
class Generator {
public:
    explicit Generator(std::uint64_t seed = std::mt19937_64::default_seed)
        : engine_(seed) {}
    // Seeded from one value, spread over the whole state by the engine's own initialisation.
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform over 0..bound-1, bound > 0.
    std::uint32_t Below(std::uint32_t bound) {
        return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

} // namespace rtl
