# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The windows as the design gives them, once for every Python suite (tests/e2e, tests/web and
bench): their titles, where each window's frame stands on the screen, their client areas, and
the controls that the suites find by their place. This is the suites' own record of the design,
never read from the program."""

MAIN_TITLE = "Задача 5. Массив"
CODE_TITLE = "Код программы"
ABOUT_TITLE = "Об авторе"

# The outer top-left corner of each window on the screen.
FRAMES = {MAIN_TITLE: (258, 128), CODE_TITLE: (172, 116), ABOUT_TITLE: (213, 125)}
# The client areas, width and height; the main window's below its menu bar.
CLIENTS = {MAIN_TITLE: (728, 334), CODE_TITLE: (455, 463), ABOUT_TITLE: (622, 344)}

# Controls, in their window's client area: left, top (and width, height where a suite needs
# them).
BUTTON1 = (320, 256, 273, 49)  # «Запустить»
MEMO2 = (3, 8, 182, 313)  # the element list
IMAGE1 = (8, 8, 290, 329)  # the About window's photograph
LABEL1 = (312, 144)  # the About window's plain caption: a click on it opens nothing
LABEL2 = (408, 144)  # and its two links
LABEL4 = (488, 184)
