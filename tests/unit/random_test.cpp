// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtl/IntToStr.h"
#include "rtl/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(IntToStr, IsPlainDecimal) {
    const std::vector<std::pair<std::int32_t, const char*>> cases = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {120, "120"},
        {-15, "-15"},
        {1000000, "1000000"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(rtl::IntToStr(value), text);
    }
}

// The generator behind Random(n), from fixed seeds: a failure here is a fault of the generator
// or of the way it is drawn from, not bad luck, and replays exactly. The seeds are a few
// ordinary ones and two extreme ones (all bits clear, all bits set).
class RandomDistribution : public testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomDistribution, DrawsEveryValueOfTheExerciseRangeAboutEquallyOften) {
    rtl::Generator generator(GetParam());
    constexpr std::uint32_t kRange = 135;
    constexpr int kPerValue = 2000;
    std::vector<int> counts(kRange, 0);
    for (std::uint32_t n = 0; n < kRange * kPerValue; ++n) {
        const std::uint32_t v = generator.Below(kRange);
        ASSERT_LT(v, kRange);
        ++counts[v];
    }
    // Chi-square with 134 degrees of freedom: 200 is beyond the 99.98th percentile, so a
    // sound generator passes with all of these seeds and a biased one fails with any.
    double chiSquare = 0;
    for (int count : counts) {
        const double d = count - kPerValue;
        chiSquare += d * d / kPerValue;
    }
    EXPECT_LT(chiSquare, 200.0);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomDistribution,
                         testing::Values(0ULL, 1ULL, 12345ULL, 5489ULL, 0xffffffffffffffffULL));

TEST(Random, HasNoModuloBias) {
    // With a bound of 3 * 2^30, taking a 32-bit draw modulo the bound would make values
    // below 2^30 twice as likely as the others: half of all draws instead of a third.
    rtl::Generator generator(12345);
    constexpr std::uint32_t kBound = 3U << 30U;
    constexpr int kDraws = 60000;
    int low = 0;
    for (int n = 0; n < kDraws; ++n) {
        const std::uint32_t v = generator.Below(kBound);
        ASSERT_LT(v, kBound);
        low += v < (1U << 30U) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 1.0 / 3.0, 0.01);
}

TEST(Random, ReseedingFromTheClockStartsAFreshSequenceWithinTheRange) {
    const auto draw8 = [] {
        std::vector<std::int32_t> draws;
        for (int n = 0; n < 8; ++n) {
            draws.push_back(rtl::Random(1 << 30));
            EXPECT_GE(draws.back(), 0);
            EXPECT_LT(draws.back(), 1 << 30);
        }
        return draws;
    };
    rtl::Randomize();
    const std::vector<std::int32_t> first = draw8();
    rtl::Randomize();
    EXPECT_NE(first, draw8());
}

TEST(Random, NonPositiveBoundGivesZero) {
    EXPECT_EQ(rtl::Random(0), 0);
    EXPECT_EQ(rtl::Random(-5), 0);
    EXPECT_EQ(rtl::Random(1), 0);
}

} // namespace
