# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
import os
import unittest

from design import CLIENTS, CODE_TITLE
from main_window import OnScreenTestCase
from xsession import wait_until

ASSET = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Unit1-listing.cpp")


class ProgramCodeWindowOnScreen(OnScreenTestCase):
    def setUp(self):
        self.start_main()

    def open_listing(self):
        self.main.choose("Код программы")
        return self.session.find_window(CODE_TITLE)

    def close_with_window_manager(self, window):
        self.session.close_window(window)
        wait_until(lambda: not self.session.is_viewable(window), what="the window to hide")

    def test_opens_modally_where_designed_and_hides_on_close(self):
        s = self.session
        window = self.open_listing()
        self.assertEqual(s.frame_origin(window), (172, 116))
        _, _, width, height = s.client_geometry(window)
        self.assertEqual((width, height), CLIENTS[CODE_TITLE])
        self.assertIn("WM_TRANSIENT_FOR", s.prop(window, "WM_TRANSIENT_FOR"))

        # The main window takes no input while the listing is open.
        self.main.press_start()
        self.close_with_window_manager(window)
        self.assertIsNone(self.app.poll(), "closing the listing must not end the program")
        self.assertTrue(self.main.list_is_blank())

        # The menu opens it again; the main window works again once it is closed.
        window = self.open_listing()
        self.close_with_window_manager(window)
        self.main.press_start()
        wait_until(lambda: not self.main.list_is_blank(), what="the list to show")
        self.assertEqual(len(self.main.list_text().splitlines()), 15)

    def test_select_all_and_copy_yields_the_listing_exactly(self):
        window = self.open_listing()
        self.session.run("xdotool", "windowactivate", "--sync", window)
        # The listing has the keyboard focus as soon as the window opens.
        with open(ASSET, encoding="utf-8") as f:
            expected = f.read()
        self.assertEqual(self.session.copy_all(), expected)
        self.close_with_window_manager(window)


if __name__ == "__main__":
    unittest.main()
