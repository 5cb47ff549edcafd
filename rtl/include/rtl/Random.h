// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

// The run-time library's pseudo-random generator: Randomize() reseeds it from the
// high-resolution clock, Random(n) draws uniformly from 0..n-1. One generator for the
// whole program, used only from the user-interface thread.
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
// process-wide state. PCG32 (XSH-RR) with Lemire's unbiased bounded draw.
class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    // Uniform over 0..bound-1, bound > 0.
    std::uint32_t Below(std::uint32_t bound);

private:
    std::uint64_t state_ = 0;
};

} // namespace rtl
