# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a blind student meets it: over the AT-SPI accessibility bus, as a screen
reader finds and drives it, and with Debian's Orca itself, whose debug output shows what it
speaks (there is no sound device here)."""
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

from main_window import MainWindow, assert_element_lines
from xsession import SessionBus, XSession, stop_group, wait_until

# Orca writes its debug file through a block buffer, so a spoken line may sit unwritten until
# kilobytes more follow. Started through this, Orca writes each line as it speaks it.
ORCA = """
import builtins, runpy, sys
debug_file, prefs = sys.argv[1:3]
real_open = builtins.open
def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == debug_file:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca", "--user-prefs", prefs, "--debug-file", debug_file]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""
OUTCOME = re.compile(r"Наименьший элемент массива: (-?\d+)\. Номер этого элемента: (\d+)")


def find(node, role, name):
    """Depth-first search of an accessible tree by role and accessible name. The role is one of
    pyatspi's ROLE_ names: the constants hold across AT-SPI releases, their spoken names do not
    ("ROLE_PUSH_BUTTON" became "button")."""
    import pyatspi

    if isinstance(role, str):
        role = getattr(pyatspi, role)
    if node is None:
        return None
    if node.getRole() == role and node.name == name:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), role, name)
        if found is not None:
            return found
    return None


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A session bus of our own, one for the whole class: the accessibility bindings connect
        # once, when first imported. The accessibility bus starts on it on demand.
        cls.bus = SessionBus()
        cls.address = cls.bus.address
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = cls.address

    @classmethod
    def tearDownClass(cls):
        cls.bus.close()

    def setUp(self):
        self.session = XSession()
        self.addCleanup(self.session.close)
        self.session.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        # No desktop here turns the screen-reader switch on; tell Qt to serve the bus anyway.
        self.app = self.session.start_program(env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.main = self.session.find_window(MainWindow.TITLE)

    def application(self):
        """The program's accessible application, found on the bus by its process."""
        import pyatspi  # after the bus address is set: it connects on import

        def search():
            desktop = pyatspi.Registry.getDesktop(0)
            # Without a main loop of ours, the desktop's list of applications is only what was
            # cached when it was last read: read it afresh.
            desktop.clearCache()
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                if child is not None and child.get_process_id() == self.app.pid:
                    return child
            return None

        # Generous: on a busy machine the registry may still list the program of the test
        # before, and a question to a program that is gone waits for D-Bus's own time-out.
        return wait_until(search, 90, interval=0.2, what="the program on the bus")

    @staticmethod
    def press(node):
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        return actions.doAction(names.index("Press"))

    def test_start_button_found_by_name_fills_the_list(self):
        app = self.application()
        button = wait_until(lambda: find(app, "ROLE_PUSH_BUTTON", "Запустить"), 10,
                            what="the start button")
        self.press(button)
        listing = find(app, "ROLE_TEXT", "Все элементы массива")
        self.assertIsNotNone(listing)
        text = listing.queryText()
        lines = wait_until(lambda: text.getText(0, -1).splitlines(), 10, what="the list")
        assert_element_lines(self, lines)

    def test_menu_items_return_at_once_and_open_their_window(self):
        import pyatspi

        app = self.application()
        # A screen reader waits for the press to return. The order is the test: the press
        # returns while its window stands open, not once it has been closed. The bus's own
        # time-out for a call (under a second) is lifted, so that a press that would wait for
        # the window fails by that order and not by how fast this machine is.
        pyatspi.setTimeout(600_000, 600_000)
        self.addCleanup(pyatspi.setTimeout, 800, 15_000)
        for caption in ("Код программы", "Об авторе"):
            with self.subTest(item=caption):
                item = wait_until(lambda: find(app, "ROLE_MENU_ITEM", caption), 10,
                                  what="the menu item")
                pressed = []
                # Nothing else speaks to the bus while the press is under way.
                press = threading.Thread(target=lambda: pressed.append(self.press(item)),
                                         daemon=True)
                press.start()
                window = self.session.find_window(caption, 30)
                press.join(60)
                returned_while_open = not press.is_alive() and self.session.is_viewable(window)
                if not returned_while_open:
                    # Closed, so that a press that waits for it returns and the bus is free.
                    self.session.run("xdotool", "windowactivate", "--sync", window)
                    self.session.key("Escape")
                    press.join(60)
                self.assertTrue(returned_while_open, "the press waits while its window is open")
                self.assertEqual(pressed, [True])
                dialog = wait_until(lambda: find(app, "ROLE_DIALOG", caption), 10, what="the dialog")
                self.assertTrue(dialog.getState().contains(pyatspi.STATE_MODAL))
                self.session.run("xdotool", "windowactivate", "--sync", window)
                self.session.key("Escape")
                wait_until(lambda: not self.session.is_viewable(window), what="the window to close")

    def test_orca_speaks_the_outcome_of_each_press(self):
        # Orca will not start while another Orca of the same user runs. Test runs of this user
        # (in other clones, say) take turns through this lock; an Orca that is not one of ours
        # is the user's own screen reader, and then this test cannot run.
        lock = open(os.path.join(tempfile.gettempdir(), f"array-exercise-orca-{os.getuid()}.lock"),
                    "a")
        self.addCleanup(lock.close)
        fcntl.flock(lock, fcntl.LOCK_EX)
        if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          capture_output=True).returncode == 0:
            self.skipTest("a screen reader of this user's runs already; Orca would not start")
        tmp = tempfile.mkdtemp(prefix="orca-")
        self.addCleanup(shutil.rmtree, tmp, True)
        speech_log = os.path.join(tmp, "orca.out")
        orca = subprocess.Popen(
            [sys.executable, "-c", ORCA, speech_log, os.path.join(tmp, "prefs")],
            env=self.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.addCleanup(stop_group, orca)

        def spoken():
            try:
                with open(speech_log, encoding="utf-8", errors="replace") as f:
                    return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", f.read())
            except FileNotFoundError:
                return []

        # Orca is up and has found the program's window, with the focus in the task text.
        wait_until(lambda: any("Условие задачи" in line for line in spoken()), 60,
                   interval=0.2, what="Orca to read the focused task text")
        import pyatspi

        app = self.application()
        button = find(app, "ROLE_PUSH_BUTTON", "Запустить")

        s = self.session
        s.key("Tab")  # to «Запустить»
        wait_until(lambda: button.getState().contains(pyatspi.STATE_FOCUSED), 10,
                   what="the button to take the focus")
        # Orca speaks from its own event queue, which on a busy machine lags by seconds.
        wait_until(lambda: any("Запустить" in line for line in spoken()), 30,
                   what="Orca to read the button")
        for key in ("space", "Return"):
            with self.subTest(key=key):
                before = len(spoken())
                s.key(key)
                outcome = wait_until(
                    lambda: [m for line in spoken()[before:] if (m := OUTCOME.search(line))],
                    30, interval=0.1, what="Orca to speak the outcome")
                # What it says is what the window shows.
                smallest, index = outcome[0].groups()
                self.assertIsNotNone(find(app, "ROLE_LABEL", f"Наименьший элемент массива: {smallest}"))
                self.assertIsNotNone(find(app, "ROLE_LABEL", f"Номер этого элемента: {index}"))
                self.assertTrue(button.getState().contains(pyatspi.STATE_FOCUSED))
                # Said once: by the time Orca has spoken a later key, it has not said it again.
                s.key("shift")
                wait_until(lambda: any("shift" in line for line in spoken()[before:]), 30,
                           what="Orca to speak the next key")
                self.assertEqual(len([line for line in spoken()[before:] if OUTCOME.search(line)]),
                                 1, spoken()[before:])
        print("\n  Orca said:\n" + "\n".join(f"    {line}" for line in spoken()))


if __name__ == "__main__":
    unittest.main()
