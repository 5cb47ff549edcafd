// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The main window's frame at its designed place (outer 736 x 400 or so, with the window
// manager's frame), on screens from a classroom projector to a 1280 x 1024 monitor.
TEST(PlaceInside, KeepsTheDesignedPlaceWhenItFitsAndOtherwiseMovesTheLeast) {
    struct Case {
        const char* screen;
        QRect frame;
        QRect available;
        QPoint expected;
    };
    const QRect main(258, 128, 736, 400);
    const std::vector<Case> cases = {
        {"1280 x 1024: as designed", main, {0, 0, 1280, 1024}, {258, 128}},
        {"exactly wide enough", main, {0, 0, 994, 528}, {258, 128}},
        {"800 x 600: left by the overhang", main, {0, 0, 800, 600}, {64, 128}},
        {"1024 x 600, a panel of 30 at the bottom", main, {0, 0, 1024, 570}, {258, 128}},
        // In logical pixels: the window keeps its size, the screen shrinks to 911 x 512.
        {"1366 x 768 at 150 %", main, {0, 0, 911, 512}, {175, 112}},
        {"a panel at the top", QRect(258, 10, 736, 400), {0, 40, 1280, 984}, {258, 40}},
        {"a second screen to the left",
         QRect(-600, 128, 736, 400),
         {-1024, 0, 1024, 768},
         {-736, 128}},
        {"wider than the screen: the left edge in",
         QRect(-50, 20, 900, 300),
         {0, 0, 800, 600},
         {0, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PlaceInside(c.frame, c.available), c.expected) << c.screen;
    }
}

} // namespace
