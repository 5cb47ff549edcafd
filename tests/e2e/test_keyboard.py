# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program driven from the keyboard alone, as by someone who cannot use a mouse: no pointer
event at all, only keys (xdotool key), into whichever window the window manager has given the
focus."""
import os
import shutil
import tempfile
import unittest

from design import ABOUT_TITLE, CODE_TITLE
from main_window import (AUTHOR, CHANNEL, TASK, MainWindow, assert_element_lines, logged_lines,
                         write_opener)
from xsession import XSession, wait_until


class Keyboard(unittest.TestCase):
    def setUp(self):
        self.session = XSession()
        self.addCleanup(self.session.close)
        tmp = tempfile.mkdtemp(prefix="keyboard-")
        self.addCleanup(shutil.rmtree, tmp, True)
        write_opener(tmp)
        self.log = os.path.join(tmp, "opener.log")
        self.app = self.session.start_program(cwd=tmp, env={
            "PATH": tmp + os.pathsep + os.environ.get("PATH", ""), "OPENER_LOG": self.log})
        self.main = self.session.find_window(MainWindow.TITLE)
        self.wait_for_focus(self.main)

    def wait_for_focus(self, window):
        """Until the window manager has given `window` the keyboard focus, as it does to every
        window that opens."""
        wait_until(lambda: self.session.run("xdotool", "getactivewindow").strip() == window,
                   what="the window to have the keyboard focus")

    def close_with_escape(self, window):
        self.session.key("Escape")
        wait_until(lambda: not self.session.is_viewable(window), what="the window to close")
        self.wait_for_focus(self.main)

    def test_tab_walks_the_controls_both_ways_and_keys_press_the_button(self):
        s = self.session
        self.assertEqual(s.copy_all(), TASK)  # the task text has the focus at start
        for press in ("space", "Return", "KP_Enter"):
            with self.subTest(key=press):
                s.key("Tab")  # to «Запустить»; the strip takes no focus
                s.key(press)
                s.key("Tab")  # to the list
                lines = wait_until(lambda: s.copy_all().splitlines(), what="the list")
                assert_element_lines(self, lines)
                s.key("shift+Tab", "shift+Tab")  # back past the button to the task text
                self.assertEqual(s.copy_all(), TASK)

    def test_whole_program_from_the_keyboard(self):
        s = self.session
        s.key("Tab", "Return")  # to «Запустить», and press it
        s.key("Tab")  # to the list
        assert_element_lines(self, wait_until(lambda: s.copy_all().splitlines(), what="the list"))

        s.key("F10", "Return")  # the first item: «Код программы»
        listing = s.find_window(CODE_TITLE)
        self.wait_for_focus(listing)
        self.assertIn("Button1Click", s.copy_all())
        self.close_with_escape(listing)

        s.key("F10", "Right", "Return")  # «Об авторе»
        about = s.find_window(ABOUT_TITLE)
        self.wait_for_focus(about)
        self.assertEqual(s.copy_all(), AUTHOR)  # the text has the focus when it opens
        s.key("Tab", "Tab", "Tab")  # the picture, the site address, «Тык»
        s.key("Return")
        wait_until(lambda: logged_lines(self.log) == [CHANNEL], what="the opener to be called")
        self.close_with_escape(about)

        s.key("alt")  # a lone Alt, like F10, puts the keyboard on the menu bar
        s.key("Left", "Return")  # from the first item round to the last, «Выход»
        self.assertEqual(self.app.wait(10), 0)


if __name__ == "__main__":
    unittest.main()
