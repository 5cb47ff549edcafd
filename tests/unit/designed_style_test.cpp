// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The style the windows are drawn in, over what Qt chooses on each system: the design's own
// (the Vista style) where Qt would give Windows 11 its newer look, Qt's choice everywhere else.
#include "Application.h"

#include <gtest/gtest.h>

namespace {

struct StyleCase {
    const char* system;
    const char* qtsChoice;
    const char* drawnIn;
};

const StyleCase kStyles[] = {
    {"Windows 11, Qt 6.7 and later", "windows11", "windowsvista"},
    {"Windows 10, and Windows 11 with Qt before 6.7", "windowsvista", "windowsvista"},
    {"Windows without its themes", "windows", "windows"},
    {"a Linux desktop", "fusion", "fusion"},
    {"a desktop with a style of its own", "breeze", "breeze"},
};

TEST(DesignedStyle, IsTheVistaStyleWhereQtWouldGiveWindows11ItsOwnAndQtsChoiceElsewhere) {
    for (const StyleCase& c : kStyles) {
        EXPECT_EQ(platform::DesignedStyleName(QString::fromLatin1(c.qtsChoice)),
                  QString::fromLatin1(c.drawnIn))
            << c.system;
    }
}

} // namespace
