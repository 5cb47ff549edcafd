# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where a press of «Запустить» is made from outside the program and what its outcome
repaints, for the start-up probe (startup_probe.cpp) on the desktop and under Wine; and the
press's target."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from design import BUTTON1, MEMO2  # noqa: E402

# A frame at 60 Hz: a press painted within it is, to a user, at once.
FRAME_MS = 1000 / 60

# The result labels' top edges in the main window's client area, and the band their lines take
# (their captions on the left, where the results follow).
LABEL_TOPS = (136, 184)
LABEL_BAND = (248, 470, 24)


def press(origin, bar):
    """The probe's press for a main window whose client area starts at `origin` on the screen,
    below a menu bar `bar` pixels high: the middle of «Запустить», then the inside of the element
    list and the lines of the two result labels."""
    x, y = origin[0], origin[1] + bar
    inside = (x + MEMO2[0] + 4, y + MEMO2[1] + 4, MEMO2[2] - 8, MEMO2[3] - 8)
    left, width, height = LABEL_BAND
    labels = [(x + left, y + top, width, height) for top in LABEL_TOPS]
    return (f"{x + BUTTON1[0] + BUTTON1[2] // 2},{y + BUTTON1[1] + BUTTON1[3] // 2};" +
            ";".join(",".join(map(str, r)) for r in [inside] + labels))
