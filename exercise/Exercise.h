// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The classroom exercise itself: fill an array of 15 pseudo-random integers and find its
// smallest element and the index at which it first stands. Plain C++, no user interface;
// the main window runs it on every press of its start button and shows the outcome in the
// texts built here (UTF-8).
namespace exercise {

inline constexpr int ElementCount = 15;
// Each draw is one of the 135 integers 0..134; subtracting the offset gives -15..119.
inline constexpr std::int32_t DrawRange = 135;
inline constexpr std::int32_t Offset = 15;
inline constexpr std::int32_t LowestValue = -Offset;
inline constexpr std::int32_t HighestValue = DrawRange - 1 - Offset;

// The array as the exercise counts it: indices 1 to 15, no index 0.
class Massiv {
public:
    static constexpr int First = 1;
    static constexpr int Last = ElementCount;

    std::int32_t& operator[](int index) {
        return values_.at(static_cast<std::size_t>(index - First));
    }
    std::int32_t operator[](int index) const {
        return values_.at(static_cast<std::size_t>(index - First));
    }
    friend bool operator==(const Massiv&, const Massiv&) = default;

private:
    std::array<std::int32_t, ElementCount> values_{};
};

struct ExerciseResult {
    Massiv massiv;
    std::int32_t min = 0;
    std::int32_t nomer = 0;
};

// The exercise's state. It lives as long as the program; every run overwrites all of it.
extern Massiv massiv;
extern std::int32_t min;
extern std::int32_t nomer;
extern std::int32_t i;

// One run: reseed the generator, draw the 15 elements in index order, and keep the first
// occurrence of the smallest value.
ExerciseResult RunExercise();

// "<i>-й элемент = <v>"
std::string ElementLine(std::int32_t i, std::int32_t v);
// "Наименьший элемент массива: <min>"
std::string MinCaption(std::int32_t min);
// "Номер этого элемента: <nomer>"
std::string IndexCaption(std::int32_t nomer);

} // namespace exercise
