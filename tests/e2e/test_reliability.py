# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Faults from the desktop around the program: openers that are missing, fail, take long or
never end; every way of closing; and an X server that goes away."""
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from design import ABOUT_TITLE, CODE_TITLE, LABEL1, LABEL4
from main_window import MainWindow, OnScreenTestCase, logged_lines, write_opener
from xsession import XSession, wait_until

OPENERS = {
    "fails at once": "echo $$ >> \"$OPENER_PIDS\"; exit 1",
    "slow": "echo $$ >> \"$OPENER_PIDS\"; /bin/sleep 15",
    "never ends": "echo $$ >> \"$OPENER_PIDS\"; exec /bin/sleep 600",
}


def zombie_children(pid):
    out = subprocess.run(["ps", "-o", "stat=", "--ppid", str(pid)], capture_output=True,
                         text=True).stdout
    return [s for s in out.split() if s.startswith("Z")]


class ShellHandOffFaults(OnScreenTestCase):
    def start(self, opener_body):
        tmp = tempfile.mkdtemp(prefix="opener-")
        self.addCleanup(shutil.rmtree, tmp, True)
        bin_dir = os.path.join(tmp, "bin")
        os.mkdir(bin_dir)
        if opener_body is not None:
            write_opener(bin_dir, opener_body)
        self.log = os.path.join(tmp, "opener.log")
        self.pids = os.path.join(tmp, "opener.pids")
        self.addCleanup(self.kill_openers)
        # Only our folder on PATH: with no opener in it, none is found at all.
        self.start_main(cwd=tmp, env={
            "PATH": bin_dir, "OPENER_LOG": self.log, "OPENER_PIDS": self.pids})

    def opener_pids(self):
        if not os.path.exists(self.pids):
            return []
        with open(self.pids) as f:
            return [int(pid) for pid in f.read().split()]

    def openers_running(self):
        """The openers that have not ended (a zombie has ended)."""
        running = []
        for pid in self.opener_pids():
            try:
                with open(f"/proc/{pid}/stat") as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
            except (FileNotFoundError, ProcessLookupError):
                continue
            if state != "Z":
                running.append(pid)
        return running

    def kill_openers(self):
        for pid in self.openers_running():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def logged(self):
        return logged_lines(self.log)

    def click_link_then_close(self, target=LABEL4):
        """Clicks a label in the About window and at once asks the window manager to close the
        window; returns how long, in seconds, until the window was gone."""
        s = self.session
        self.main.choose(ABOUT_TITLE)
        about = s.find_window(ABOUT_TITLE)
        x, y, _, _ = s.client_geometry(about)
        s.run("xdotool", "windowactivate", "--sync", about)
        started = time.monotonic()
        s.click(x + target[0] + 10, y + target[1] + 10)
        # By the window, not by where the keyboard is (a keyboard's Alt+F4 to it was once lost
        # under load).
        s.close_window(about)
        wait_until(lambda: not s.is_viewable(about), what="the About window to close")
        return time.monotonic() - started

    def assert_main_window_still_works(self):
        self.main.press_start()
        self.assertEqual(len(self.main.list_text().splitlines()), 15)

    def test_each_opener_fault_leaves_the_program_responsive(self):
        # The same steps with a click that opens nothing, for comparison.
        self.start(OPENERS["fails at once"])
        baseline = self.click_link_then_close(LABEL1)
        print(f"\n  no opener started: click to closed window {baseline * 1000:.0f} ms")
        for name, body in list(OPENERS.items()) + [("missing", None)]:
            self.doCleanups()  # the last program and its openers, however its steps ended
            with self.subTest(opener=name):
                self.start(body)
                took = self.click_link_then_close()
                print(f"  opener {name}: click to closed window {took * 1000:.0f} ms")
                self.assert_main_window_still_works()
                if body is not None:
                    wait_until(self.opener_pids, what="the opener to start")
                    self.assertTrue(self.logged())
                if name in ("slow", "never ends"):
                    # The window closed and the list refilled while the opener still ran: the
                    # program never waits for it.
                    self.assertTrue(self.openers_running(), "the opener ended first")
                if name in ("fails at once", "slow"):
                    # Once the opener has ended, nothing of it is left behind.
                    wait_until(lambda: not self.openers_running(), 30, what="the opener to end")
                    wait_until(lambda: not zombie_children(self.app.pid), 5,
                               what="no zombie children")
                self.assertEqual(zombie_children(self.app.pid), [])
                # The program ends cleanly, even with an opener still running.
                self.main.choose("Выход")
                self.assertEqual(self.app.wait(10), 0)


class Ending(unittest.TestCase):
    def setUp(self):
        self.session = XSession()
        self.addCleanup(self.session.close)
        self.app = self.session.start_program()
        self.main = MainWindow(self.session, self.session.find_window(MainWindow.TITLE))

    def close_button(self, window):
        """Centre of the window manager's close button: the right end of the title bar."""
        x, y, w, _ = self.session.client_geometry(window)
        _, right, top, _ = self.session.frame_extents(window)
        return x + w + right - 10, y - top // 2

    def assert_ends_cleanly(self):
        self.assertEqual(self.app.wait(10), 0)
        self.assertEqual(self.session.output(self.app), "")

    def test_title_bar_close_button_ends_the_program(self):
        self.session.click(*self.close_button(self.main.window))
        self.assert_ends_cleanly()

    def test_close_request_while_a_secondary_window_is_open_is_ignored(self):
        s = self.session
        self.main.choose("Код программы")
        listing = s.find_window(CODE_TITLE)
        s.click(*self.close_button(self.main.window))
        # Something the listing does handle, after the close request: once the copy is on the
        # clipboard, the program has been through the request too.
        self.assertIn("Form1", s.copy_all())
        self.assertIsNone(self.app.poll(), "the program ended under an open window")
        self.assertTrue(s.is_viewable(self.main.window))
        self.assertTrue(s.is_viewable(listing))
        s.close_window(listing)
        wait_until(lambda: not s.is_viewable(listing), what="the listing to close")
        self.main.choose("Выход")
        self.assert_ends_cleanly()

    def test_program_ends_when_the_x_server_goes_away(self):
        self.session.xvfb.kill()
        self.session.xvfb.wait()
        try:
            self.app.wait(10)
        except subprocess.TimeoutExpired:
            self.fail("the program hangs without its X server")


if __name__ == "__main__":
    unittest.main()
