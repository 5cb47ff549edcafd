// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Exercise.h"
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// One row of the table: the fifteen values to be drawn, in order, with the smallest value and its
// one-based position. When that value repeats, nomer is the first place it stands.
struct MinimumCase {
    const char* name;
    std::array<std::int32_t, 15> values;
    std::int32_t min;
    std::int32_t nomer;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MinimumCase& c, std::ostream* os) {
    *os << c.name;
}

class MinimumSearch : public ::testing::TestWithParam<MinimumCase> {};

// Works backwards from the wanted array: DrawsFor adds the offset to each value, the scripted
// source hands those raw draws out in order, and the exercise subtracts the offset again. A
// sixteenth draw would run past the script, and its at() would throw.
TEST_P(MinimumSearch, FindsTheFirstOccurrenceOfTheSmallestValue) {
    const MinimumCase& c = GetParam();
    // Must exist before RunExercise and outlive the look at requests() below; its destructor then
    // removes the scripted source, so later tests draw from the real generator.
    test_support::ScriptedDraws draws(test_support::DrawsFor(c.values));

    const exercise::ExerciseResult result = exercise::RunExercise();

    EXPECT_EQ(result.min, c.min);
    EXPECT_EQ(result.nomer, c.nomer);
    for (int i = 1; i <= 15; ++i) {
        // massiv counts from 1 and the table from 0, so element 1 is compared with values[0].
        EXPECT_EQ(result.massiv[i], c.values[static_cast<std::size_t>(i - 1)]) << "index " << i;
    }
    // The module state holds the same outcome as the returned record.
    EXPECT_EQ(exercise::massiv, result.massiv);
    EXPECT_EQ(exercise::min, result.min);
    EXPECT_EQ(exercise::nomer, result.nomer);
    // One draw per element, each over the 135 values.
    EXPECT_EQ(draws.requests(), std::vector<std::int32_t>(15, exercise::DrawRange));
}

// Ties tell a strict comparison from a loose one: with -15 at 1, 3, 6 and 14, taking equal values
// too would report 14 instead of 1. The last case ties at 3, 2, 1 and 0 on the way down, then
// expects 14, the first of the two -1 values.
INSTANTIATE_TEST_SUITE_P(
    Exercise, MinimumSearch,
    ::testing::Values(
        MinimumCase{"FirstIsSmallestAndLaterOnesEqualIt",
                    {-15, 3, -15, 40, 119, -15, 0, 7, 8, 9, 10, 11, 12, -15, 14},
                    -15,
                    1},
        MinimumCase{
            "OnlyTheLastIsSmallest", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 4}, 4, 15},
        MinimumCase{"SmallestAtFourAndNine",
                    {50, 40, 30, -7, 60, 70, 80, 90, -7, 100, 110, 119, 0, 1, 2},
                    -7,
                    4},
        MinimumCase{
            "AllEqual", {42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42}, 42, 1},
        MinimumCase{"DescendingToTheHighestEnd",
                    {119, 119, 118, 117, 116, 115, 114, 113, 112, 111, 110, 109, 108, 107, 106},
                    106,
                    15},
        MinimumCase{
            "LaterSmallerAfterATie", {3, 3, 2, 2, 9, 9, 1, 1, 0, 0, 5, 5, 0, -1, -1}, -1, 14}),
    [](const ::testing::TestParamInfo<MinimumCase>& info) { return std::string(info.param.name); });

struct TextCase {
    std::string actual;
    std::string expected;
};

TEST(ExerciseTexts, AreBuiltFromPlainDecimals) {
    const std::vector<TextCase> cases = {
        {exercise::ElementLine(1, -15), "1-й элемент = -15"},
        {exercise::ElementLine(10, 0), "10-й элемент = 0"},
        {exercise::ElementLine(15, 119), "15-й элемент = 119"},
        {exercise::ElementLine(7, -3), "7-й элемент = -3"},
        {exercise::MinCaption(-15), "Наименьший элемент массива: -15"},
        {exercise::MinCaption(0), "Наименьший элемент массива: 0"},
        {exercise::MinCaption(7), "Наименьший элемент массива: 7"},
        {exercise::IndexCaption(1), "Номер этого элемента: 1"},
        {exercise::IndexCaption(15), "Номер этого элемента: 15"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

// Checks each run against a minimum worked out separately here. The assertions are fatal, so the
// first bad run ends the test instead of repeating the failure thousands of times.
TEST(ExerciseWithRealGenerator, StaysInRangeAndReachesBothEnds) {
    std::set<std::int32_t> seen;
    for (int run = 0; run < 20000; ++run) {
        const exercise::ExerciseResult result = exercise::RunExercise();
        std::int32_t smallest = result.massiv[1];
        for (int i = 1; i <= 15; ++i) {
            const std::int32_t v = result.massiv[i];
            ASSERT_GE(v, -15);
            ASSERT_LE(v, 119);
            smallest = std::min(smallest, v);
            seen.insert(v);
        }
        ASSERT_EQ(result.min, smallest);
        ASSERT_EQ(result.massiv[result.nomer], result.min);
        // Together with the check above, this proves nomer is the first occurrence: an equal value
        // before it fails the strict comparison.
        for (int i = 1; i < result.nomer; ++i) {
            ASSERT_GT(result.massiv[i], result.min) << "an earlier element holds the minimum";
        }
    }
    // 300,000 draws over 135 values: every value, both ends included, turns up.
    EXPECT_EQ(seen.size(), 135U);
    // The set is ordered, so its first and last entries are the lowest and highest values drawn.
    EXPECT_EQ(*seen.begin(), -15);
    EXPECT_EQ(*seen.rbegin(), 119);
    EXPECT_EQ(seen.count(120), 0U);
}

TEST(ExerciseWithRealGenerator, ConsecutiveRunsDrawDifferentArrays) {
    // Each run reseeds from the clock, so back-to-back runs must not repeat each other.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Kept as a copy, so the second run cannot change it. Independent draws would match by
        // chance only once in 135 to the 15th power.
        const exercise::Massiv first = exercise::RunExercise().massiv;
        const exercise::Massiv second = exercise::RunExercise().massiv;
        ASSERT_NE(first, second) << "attempt " << attempt;
    }
}

} // namespace
