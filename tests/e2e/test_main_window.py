# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
import re
import unittest

from design import BUTTON1, FRAMES, MAIN_TITLE, MEMO2
from main_window import CLIENT, TASK, OnScreenTestCase, assert_element_lines
from xsession import wait_until


class MainWindowOnScreen(OnScreenTestCase):
    def setUp(self):
        self.start_main()

    def test_appears_where_designed_with_a_fixed_size(self):
        s, w = self.session, self.main.window
        self.assertEqual(s.frame_origin(w), FRAMES[MAIN_TITLE])
        _, _, width, height = s.client_geometry(w)
        self.assertEqual(width, CLIENT[0])
        self.assertGreater(height, CLIENT[1])  # the client area plus the menu bar above it

        hints = s.prop(w, "WM_NORMAL_HINTS")
        minimum = re.search(r"minimum size: (\d+) by (\d+)", hints).groups()
        maximum = re.search(r"maximum size: (\d+) by (\d+)", hints).groups()
        self.assertEqual(minimum, maximum)
        self.assertEqual(minimum, (str(width), str(height)))

        # Motif hints: no minimise or maximise function or decoration.
        motif = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", s.prop(w, "_MOTIF_WM_HINTS"))]
        functions, decorations = motif[1], motif[2]
        self.assertFalse(functions & (0x08 | 0x10), hex(functions))
        self.assertFalse(decorations & (0x20 | 0x40), hex(decorations))
        allowed = s.prop(w, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            self.assertNotIn("_NET_WM_ACTION_" + action, allowed)

    def test_title_bar_carries_the_program_icon_at_every_size_it_shows(self):
        # Whole: xprop cuts a long property short by default. The larger sizes a dock shows
        # come from the installed icons (e2e.installed_package).
        icons = self.session.run("xprop", "-len", "10000000", "-id", self.main.window,
                                 "_NET_WM_ICON")
        self.assertEqual(re.findall(r"Icon \((\d+) x \d+\)", icons),
                         ["16", "24", "32", "48", "64"])

    def test_menu_bar_shows_three_items(self):
        self.assertEqual(len(self.main.menu_items()), 3)

    def test_start_fills_the_list_with_fifteen_numbered_elements(self):
        # Each press draws a new array: the second list is another one, replacing the first
        # (two equal draws of fifteen values are as good as impossible).
        previous = []
        for _ in range(2):
            self.main.press_start()
            lines = wait_until(lambda: (new := self.main.list_text().splitlines()) != previous
                               and new, what="a new list")
            assert_element_lines(self, lines)
            previous = lines

    def test_each_start_of_the_program_begins_with_another_array(self):
        # The generator is reseeded from the clock at every press: two starts of the program
        # do not open with the same array, as they would from a seed fixed at start-up.
        firsts = []
        for start in range(2):
            if start:
                self.stop_program()
                self.start_main()
            self.main.press_start()
            firsts.append(wait_until(lambda: self.main.list_text().splitlines(),
                                     what="the first list"))
            assert_element_lines(self, firsts[-1])
        self.assertNotEqual(firsts[0], firsts[1])

    def test_only_the_element_list_has_a_tooltip_and_it_hides_soon(self):
        s = self.session
        s.run("xdotool", "windowactivate", "--sync", self.main.window)  # tips need an active window

        def rest_on(control):
            x, y = self.main.at(control)
            s.run("xdotool", "mousemove", str(x), str(y))
            s.run("xdotool", "mousemove", str(x + 3), str(y + 2))

        def shown():
            """The tooltips on the screen, with where each stands (one may go meanwhile)."""
            tips = []
            for w in s.visible_tooltips():
                info = s.run("xwininfo", "-id", w)
                if "IsViewable" in info:
                    tips.append((w, re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)", info)))
            return tips

        rest_on(MEMO2)
        tip = wait_until(shown, 8, what="the list's tooltip")
        # Just after a tip, Qt shows the next control's at once (within 20 ms), while the tip
        # the pointer left hides 300 ms later: once the list's is gone, the button's would
        # have come, and it would have taken the list's place or stood beside it.
        rest_on(BUTTON1)
        seen = []
        wait_until(lambda: seen.append(shown()) or not seen[-1], 8,
                   what="the list's tooltip to go")
        self.assertEqual([t for t in seen if t and t != tip], [], "the button has a tooltip")
        self.assertEqual(shown(), [], "the button has a tooltip")

        rest_on(MEMO2)
        wait_until(s.visible_tooltips, 8, what="the list's tooltip")
        # Hidden after about 2.5 s: before Qt's own ten seconds.
        wait_until(lambda: not s.visible_tooltips(), 8.5, what="the tooltip to hide")

    def test_exit_ends_the_program_with_status_zero(self):
        self.main.choose("Выход")
        self.assertEqual(self.app.wait(10), 0)
        self.assertEqual(self.session.output(self.app), "")

    def test_window_manager_close_ends_the_program(self):
        self.session.run("xdotool", "windowactivate", "--sync", self.main.window)
        self.session.key("alt+F4")
        self.assertEqual(self.app.wait(10), 0)
        self.assertEqual(self.session.output(self.app), "")

    def test_task_text_has_the_keyboard_focus_at_start(self):
        self.session.run("xdotool", "windowactivate", "--sync", self.main.window)
        self.assertEqual(self.session.copy_all(), TASK)


if __name__ == "__main__":
    unittest.main()
