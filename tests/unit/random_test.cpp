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

TEST(Random, DrawsEveryValueOfTheRangeAboutEquallyOften) {
    rtl::Randomize();
    constexpr int kRange = 135;
    constexpr int kPerValue = 2000;
    std::vector<int> counts(kRange, 0);
    for (int n = 0; n < kRange * kPerValue; ++n) {
        const std::int32_t v = rtl::Random(kRange);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, kRange);
        ++counts[static_cast<std::size_t>(v)];
    }
    // Chi-square with 134 degrees of freedom: 200 is beyond the 99.99th percentile.
    double chiSquare = 0;
    for (int count : counts) {
        const double d = count - kPerValue;
        chiSquare += d * d / kPerValue;
    }
    EXPECT_LT(chiSquare, 200.0);
}

TEST(Random, HasNoModuloBias) {
    // With a bound of 3 * 2^30, taking a 32-bit draw modulo the bound would make values
    // below 2^30 twice as likely as the others: half of all draws instead of a third.
    rtl::Pcg32 generator(12345);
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

TEST(Random, ReseedingStartsAFreshSequence) {
    rtl::Randomize();
    std::vector<std::int32_t> first;
    for (int n = 0; n < 8; ++n) {
        first.push_back(rtl::Random(1 << 30));
    }
    rtl::Randomize();
    std::vector<std::int32_t> second;
    for (int n = 0; n < 8; ++n) {
        second.push_back(rtl::Random(1 << 30));
    }
    EXPECT_NE(first, second);
}

TEST(Random, NonPositiveBoundGivesZero) {
    EXPECT_EQ(rtl::Random(0), 0);
    EXPECT_EQ(rtl::Random(-5), 0);
    EXPECT_EQ(rtl::Random(1), 0);
}

} // namespace
