# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the windows' parts are on the screen, worked out from the windows themselves; the
program's texts; and the scaffolding the end-to-end tests share."""
import os
import re
import stat
import unittest

from design import BUTTON1, CLIENTS, MAIN_TITLE, MEMO2
from xsession import XSession, wait_until

CLIENT = CLIENTS[MAIN_TITLE]
MENU_ITEMS = ("Код программы", "Об авторе", "Выход")
TASK = ("Задача 5. \nСформировать массив, состоящий из 15 \nэлементов, с помощью функции "
        "случайных чисел в \nдиапазоне значений от -15 до 120. Определить \nминимальный "
        "(наименьший) элемент массива.")

# The About window's text, and the address both its links open.
AUTHOR = ("Об авторе.\nСоздатель - velozar.\nЯ учусь в Вербинской Школе \nГрафики и \n"
          "Информатики (ВШГИ).")
CHANNEL = "https://video.example.com/c/velozar"


class MainWindow:
    TITLE = MAIN_TITLE

    def __init__(self, session, window):
        self.session = session
        self.window = window
        # The captions' places in the window, as the bar was first painted.
        self.painted_menu = None

    def client_origin(self):
        """Top-left corner of the client area below the menu bar, on the screen."""
        x, y, _, h = self.session.client_geometry(self.window)
        return x, y + h - CLIENT[1]

    def at(self, rect):
        """Screen coordinates of the centre of a control's designed rectangle."""
        ox, oy = self.client_origin()
        return ox + rect[0] + rect[2] // 2, oy + rect[1] + rect[3] // 2

    def menu_items(self, timeout=5.0):
        """Centres of the menu bar's captions, left to right, once the bar is painted: where
        it was first painted. A window that covered the bar leaves its own pixels there until
        the program paints the bar again (a moment later under Wine, longer under its 32-bit
        half), and they may hold three columns of text too; a click at those would miss."""
        x, y, w, h = self.session.client_geometry(self.window)
        bar = h - CLIENT[1]
        spans = []

        def painted():
            spans[:] = self.session.text_columns(x, y, w, bar)
            places = [(a - x, b - x) for a, b in spans]
            return len(spans) == len(MENU_ITEMS) and self.painted_menu in (None, places)

        try:
            wait_until(painted, timeout, interval=0.1, what="the menu bar")
        except TimeoutError:
            raise AssertionError(f"expected {len(MENU_ITEMS)} menu captions"
                                 f"{' at ' + str(self.painted_menu) if self.painted_menu else ''}"
                                 f", found {spans}")
        self.painted_menu = [(a - x, b - x) for a, b in spans]
        return [((a + b) // 2, y + bar // 2) for a, b in spans]

    def choose(self, caption):
        self.session.click(*self.menu_items()[MENU_ITEMS.index(caption)])

    def press_start(self):
        self.session.click(*self.at(BUTTON1))

    def list_is_blank(self):
        """True when the element list shows no text (the caret at its left edge aside)."""
        ox, oy = self.client_origin()
        rows = self.session.pixels(ox + MEMO2[0] + 16, oy + MEMO2[1] + 4, 140, MEMO2[3] - 8)
        return not any(sum(p) < 300 for row in rows for p in row)

    def list_text(self):
        return self.session.copy_all_from(*self.at(MEMO2))


LINE = re.compile(r"^(\d+)-й элемент = (-?\d+)$")


def assert_element_lines(test, lines):
    """Fifteen lines "<i>-й элемент = <v>", numbered 1 to 15, every value in -15..119."""
    test.assertEqual(len(lines), 15, lines)
    for index, line in enumerate(lines, start=1):
        match = LINE.match(line)
        test.assertIsNotNone(match, line)
        test.assertEqual(int(match.group(1)), index)
        test.assertTrue(-15 <= int(match.group(2)) <= 119, line)


class OnScreenTestCase(unittest.TestCase):
    """One X session (Xvfb and openbox) for the test class; the program started afresh by each
    test through start_main() and ended after it."""

    @classmethod
    def setUpClass(cls):
        cls.session = XSession()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    # How long the program may take to show its main window.
    START_TIMEOUT = 10.0

    def start_main(self, **program_options):
        self.app = self.session.start_program(**program_options)
        self.addCleanup(self.stop_program)
        self.main = MainWindow(self.session,
                               self.session.find_window(MainWindow.TITLE, self.START_TIMEOUT))
        return self.main

    def stop_program(self):
        self.session.stop(self.app)


def write_opener(folder, body=""):
    """A stand-in for the desktop's opener, xdg-open, in `folder`: logs each argument on a line
    of its own to the file named by $OPENER_LOG, then runs the shell commands `body`."""
    path = os.path.join(folder, "xdg-open")
    with open(path, "w") as f:
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$OPENER_LOG\"; done\n"
                + body + "\n")
    os.chmod(path, stat.S_IRWXU)
    return path


def logged_lines(path):
    """The lines of a log that may not exist yet."""
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []
