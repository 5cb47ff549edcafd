# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
import os
import shutil
import subprocess
import tempfile
import unittest

from design import ABOUT_TITLE as TITLE, IMAGE1, LABEL2, LABEL4
from main_window import CHANNEL, OnScreenTestCase, logged_lines, write_opener
from xsession import wait_until

PHOTO = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "photo.jpg")


def photo_pixel(x, y):
    """The photograph's own pixel, decoded by ImageMagick."""
    raw = subprocess.run(["convert", PHOTO, "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return tuple(raw[:3])


class AboutWindowOnScreen(OnScreenTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.bin = tempfile.mkdtemp(prefix="fake-opener-")
        write_opener(cls.bin)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.bin, ignore_errors=True)

    def start(self, with_picture):
        self.cwd = tempfile.mkdtemp(prefix="cwd-")
        self.addCleanup(shutil.rmtree, self.cwd, True)
        if with_picture:
            with open(os.path.join(self.cwd, "ya.jpg"), "wb") as f:
                f.write(b"not really a picture; the opener only logs its name")
        self.log = os.path.join(self.cwd, "opener.log")
        main = self.start_main(cwd=self.cwd, env={
            "PATH": self.bin + os.pathsep + os.environ.get("PATH", ""),
            "OPENER_LOG": self.log,
        })
        main.choose("Об авторе")
        self.window = self.session.find_window(TITLE)
        x, y, _, _ = self.session.client_geometry(self.window)
        self.origin = (x, y)

    def click(self, left, top, dx=10, dy=10):
        self.session.click(self.origin[0] + left + dx, self.origin[1] + top + dy)

    def logged(self):
        return logged_lines(self.log)

    def test_links_and_photograph_open_their_targets(self):
        self.start(with_picture=True)
        self.click(*LABEL2)
        wait_until(lambda: len(self.logged()) == 1, what="the first link to open")
        self.click(*LABEL4)
        wait_until(lambda: len(self.logged()) == 2, what="the second link to open")
        self.click(IMAGE1[0], IMAGE1[1], IMAGE1[2] // 2, IMAGE1[3] // 2)
        wait_until(lambda: len(self.logged()) == 3, what="the photograph to open")
        picture = "file://" + os.path.realpath(os.path.join(self.cwd, "ya.jpg"))
        self.assertEqual(self.logged(), [CHANNEL, CHANNEL, picture])
        # The About window stays open after each click.
        self.assertTrue(self.session.is_viewable(self.window))

    def test_photograph_without_a_picture_file_opens_nothing(self):
        self.start(with_picture=False)
        self.click(IMAGE1[0], IMAGE1[1], IMAGE1[2] // 2, IMAGE1[3] // 2)
        self.click(*LABEL4)  # a marker: once it is logged, the click before it was handled
        wait_until(lambda: self.logged(), what="the link to open")
        self.assertEqual(self.logged(), [CHANNEL])
        self.assertTrue(self.session.is_viewable(self.window))
        self.assertIsNone(self.app.poll())

    def test_photograph_is_drawn_unscaled_at_its_place(self):
        self.start(with_picture=False)
        self.session.run("xdotool", "mousemove", "0", "0")  # no tooltip over the picture
        x0, y0 = self.origin[0] + IMAGE1[0], self.origin[1] + IMAGE1[1]
        rows = self.session.pixels(x0, y0, IMAGE1[2], IMAGE1[3])
        self.assertGreater(len({p for row in rows[::10] for p in row[::10]}), 50,
                           "the picture's area looks blank")
        for x, y in ((0, 0), (289, 0), (0, 328), (289, 328), (196, 150), (100, 250)):
            for got, want in zip(rows[y][x], photo_pixel(x, y)):
                self.assertLessEqual(abs(got - want), 3, (x, y, rows[y][x]))
        # Just outside the control is the window's grey background.
        outside = self.session.pixels(x0 - 4, y0 + 100, 1, 1)[0][0]
        self.assertEqual(len(set(outside)), 1, outside)


if __name__ == "__main__":
    unittest.main()
