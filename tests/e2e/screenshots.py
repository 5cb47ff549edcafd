# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the README's screenshots from the real program on Xvfb with openbox; with a name
prefix, of the Windows program under Wine (ARRAY_EXERCISE_RUNNER=/usr/lib/wine/wine64).

    ARRAY_EXERCISE=build/release/app/array-exercise python3 tests/e2e/screenshots.py docs
    ARRAY_EXERCISE=build/windows/array-exercise.exe ARRAY_EXERCISE_RUNNER=/usr/lib/wine/wine64 \
        python3 tests/e2e/screenshots.py docs windows-
"""
import os
import sys

from main_window import MainWindow
from xsession import XSession, wait_until


def settled(session, window):
    """Returns once two grabs in a row of the window's area are the same: whatever it was still
    drawing (a list just filled, a window just opened, a hover going) has been drawn."""
    area = session.client_geometry(window)
    last = [None]

    def same_twice():
        now = session.pixels(*area)
        same, last[0] = now == last[0], now
        return same
    wait_until(same_twice, 30, interval=0, what="the window to stop changing")


def main(out_dir, prefix=""):
    os.makedirs(out_dir, exist_ok=True)
    session = XSession()
    try:
        session.start_program()
        main_window = MainWindow(session, session.find_window(MainWindow.TITLE, 60))
        main_window.press_start()
        wait_until(lambda: main_window.list_text().count("\n") >= 14, what="the list")
        # Once more, so that the picture shows a fresh list rather than the copied selection.
        main_window.press_start()
        # Move the pointer away so no tooltip or hover shows in the picture.
        session.run("xdotool", "mousemove", "5", "5")
        settled(session, main_window.window)
        session.screenshot(os.path.join(out_dir, prefix + "main-window.png"),
                           main_window.window)
        for caption, title, name in (("Код программы", "Код программы", "program-code.png"),
                                     ("Об авторе", "Об авторе", "about.png")):
            main_window.choose(caption)
            window = session.find_window(title, 20)
            session.run("xdotool", "mousemove", "5", "5")
            settled(session, window)
            session.screenshot(os.path.join(out_dir, prefix + name), window)
            session.run("xdotool", "windowactivate", "--sync", window)
            session.key("alt+F4")
            wait_until(lambda: not session.is_viewable(window), what=f"{title} to close")
    finally:
        session.close()


if __name__ == "__main__":
    main(*(sys.argv[1:] or ["docs"]))
