// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Exercise.h"

#include "rtl/IntToStr.h"
#include "rtl/Random.h"

namespace exercise {

Massiv massiv;
std::int32_t min = 0;
std::int32_t nomer = 0;
std::int32_t i = 0;

ExerciseResult RunExercise() {
    rtl::Randomize();
    for (i = Massiv::First; i <= Massiv::Last; ++i) {
        const std::int32_t v = rtl::Random(DrawRange) - Offset;
        massiv[i] = v;
        // Strictly less: a later element equal to the smallest keeps the first index.
        if (i == Massiv::First || v < min) {
            // The first element always gets here, so the minimum left by an earlier run never
            // matters.
            min = v;
            nomer = i;
        }
    }
    return {massiv, min, nomer};
}

std::string ElementLine(std::int32_t i, std::int32_t v) {
    return rtl::IntToStr(i) + "-й элемент = " + rtl::IntToStr(v);
}

std::string MinCaption(std::int32_t min) {
    return "Наименьший элемент массива: " + rtl::IntToStr(min);
}

std::string IndexCaption(std::int32_t nomer) {
    return "Номер этого элемента: " + rtl::IntToStr(nomer);
}

} // namespace exercise
