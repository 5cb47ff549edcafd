# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program installed in a system of another architecture, started there under emulation
through ARRAY_EXERCISE_RUNNER (scripts/test-arm), on this machine's Xvfb with openbox: its main
window stands where it was designed, at its designed width, its menu bar painted, and a press
of «Запустить» fills the list."""
import unittest

from design import FRAMES, MAIN_TITLE
from main_window import CLIENT, MainWindow, assert_element_lines
from xsession import XSession, wait_until

# Emulation starts the program some ten times slower than a native one.
START_TIMEOUT = 120.0


class EmulatedProgram(unittest.TestCase):
    def test_its_main_window_appears_where_designed_and_works(self):
        session = XSession()
        self.addCleanup(session.close)
        app = session.start_program()
        self.addCleanup(session.stop, app)
        try:
            window = session.find_window(MAIN_TITLE, timeout=START_TIMEOUT)
        except TimeoutError:
            self.fail("no main window; the program printed:\n" + session.output(app))
        main = MainWindow(session, window)
        self.assertEqual(session.frame_origin(window), FRAMES[MAIN_TITLE])
        self.assertEqual(session.client_geometry(window)[2], CLIENT[0])
        self.assertEqual(len(main.menu_items(timeout=START_TIMEOUT)), 3)
        self.assertTrue(main.list_is_blank())
        main.press_start()
        wait_until(lambda: not main.list_is_blank(), timeout=START_TIMEOUT,
                   what="the list to fill")
        assert_element_lines(self, main.list_text().splitlines())


if __name__ == "__main__":
    unittest.main()
