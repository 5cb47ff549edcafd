# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows on screens of every size, as a classroom has them: wholly on the
screen wherever the screen is too small for their designed places (a projector at 800 x 600, a
netbook, laptops at 125 % and 150 %), and exactly where designed where they fit."""
import os
import shlex
import unittest

from design import ABOUT_TITLE, CODE_TITLE, FRAMES
from main_window import MainWindow
from xsession import XSession, is_wine, wait_until

# The Windows program under Wine (tests/windows.cmake) or the program of this system. Wine
# hands a Windows program WINEQT_* as QT_*.
WINE = is_wine(shlex.split(os.environ.get("ARRAY_EXERCISE_RUNNER", "")))
SCALE = "WINEQT_SCALE_FACTOR" if WINE else "QT_SCALE_FACTOR"
# Keys that open each secondary window from the main window.
OPENING_KEYS = {CODE_TITLE: ["F10", "Return"], ABOUT_TITLE: ["F10", "Right", "Return"]}


class Screens(unittest.TestCase):
    def windows_on(self, screen, scale):
        """Starts the program on a screen of this size at this scale; yields (title, frame
        geometry) of the main window and then of each secondary window, opened from the
        keyboard. The session ends before the next one starts: under Wine, programs on two
        screens at once share one Wine server, which gives both the first screen's size."""
        session = XSession(screen=screen)
        self.addCleanup(session.close)
        try:
            yield from self.each_window(session, scale)
        finally:
            session.close()

    @staticmethod
    def each_window(session, scale):
        session.start_program(env={SCALE: str(scale)})
        main = session.find_window(MainWindow.TITLE, 60)
        # Let the window manager frame it, and the program settle it.
        wait_until(lambda: any(session.frame_extents(main)), what="the window's frame")
        session.run("xdotool", "windowactivate", "--sync", main)
        yield MainWindow.TITLE, settled(session, main)
        for title, keys in OPENING_KEYS.items():
            for key in keys:
                session.key(key)
            window = session.find_window(title, 20)
            wait_until(lambda: any(session.frame_extents(window)), what="the window's frame")
            yield title, settled(session, window)
            session.key("Escape")
            wait_until(lambda: not session.is_viewable(window), what=f"{title} to close")
            wait_until(lambda: session.run("xdotool", "getactivewindow").strip() == main,
                       what="the main window to be active")

    def test_every_window_is_wholly_on_a_small_screen(self):
        for screen, scale in (((800, 600), 1), ((1024, 600), 1), ((1366, 768), 1.5),
                              ((1280, 720), 1.25)):
            with self.subTest(screen=screen, scale=scale):
                for title, (x, y, w, h) in self.windows_on(screen, scale):
                    with self.subTest(window=title):
                        self.assertGreaterEqual(x, 0)
                        self.assertGreaterEqual(y, 0)
                        self.assertLessEqual(x + w, screen[0])
                        self.assertLessEqual(y + h, screen[1])

    def test_every_window_stands_where_designed_where_it_fits(self):
        for title, (x, y, _, _) in self.windows_on((1280, 1024), 1):
            with self.subTest(window=title):
                if WINE:
                    # What is designed there is the window rectangle Windows reports; Wine
                    # lays its border inside the window manager's frame, 2 px off each way.
                    from test_windows import win32
                    x, y = win32(title)["rect"][:2]
                self.assertEqual((x, y), FRAMES[title])

    def test_a_window_dragged_partly_off_the_screen_stays_where_it_was_put(self):
        """Right after the window is shown and framed, the user drags it by its title bar
        until most of it is off the right edge: it stays there."""
        screen = (1280, 1024)
        session = XSession(screen=screen)
        self.addCleanup(session.close)
        session.start_program()
        main = session.find_window(MainWindow.TITLE, 60)
        wait_until(lambda: any(session.frame_extents(main)), what="the window's frame")
        x, y, w, _ = session.frame_geometry(main)
        _, _, top, _ = session.frame_extents(main)
        # The title's left end, clear of the window menu's button; the pointer stays on the
        # screen all the way.
        grip_x, grip_y = x + 3 * top, y + top // 2
        shift = screen[0] - w // 4 - x
        session.run("xdotool", "mousemove", str(grip_x), str(grip_y))
        session.run("xdotool", "mousedown", "1")
        for step in range(1, 11):
            session.run("xdotool", "mousemove", str(grip_x + shift * step // 10), str(grip_y))
        session.run("xdotool", "mouseup", "1")
        left, top_edge, _, _ = settled(session, main)
        self.assertGreater(left + w, screen[0] + w // 2, "the window was not dragged off")
        self.assertEqual(top_edge, y)


def settled(session, window):
    """The window's frame geometry, once it has stopped moving."""
    last = [None]

    def still():
        now = session.frame_geometry(window)
        same, last[0] = now == last[0], now
        return same and now

    return wait_until(still, 20, interval=0.5, what="the window to settle")


if __name__ == "__main__":
    unittest.main()
