"""The main window as a screen reader meets it: over the AT-SPI accessibility bus, find
«Запустить» by its accessible name, invoke its action, and read the list's accessible text."""
import os
import signal
import subprocess
import unittest

from main_window import assert_element_lines
from xsession import XSession, wait_until


def find(node, role, name):
    """Depth-first search of an accessible tree by role name and accessible name."""
    if node is None:
        return None
    if node.getRoleName() == role and node.name == name:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), role, name)
        if found is not None:
            return found
    return None


class ScreenReader(unittest.TestCase):
    def setUp(self):
        # A session bus of our own; the accessibility bus starts on it on demand.
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.addCleanup(self.stop_bus)
        address = self.bus.stdout.readline().strip()
        self.assertTrue(address, "no session bus")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                       check=True, capture_output=True, timeout=30)

        self.session = XSession()
        self.addCleanup(self.session.close)
        self.session.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # No desktop here turns the screen-reader switch on; tell Qt to serve the bus anyway.
        self.app = self.session.start_program(env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.session.find_window("Задача 5. Массив")

    def stop_bus(self):
        # The bus and the accessibility services it started share one process group.
        try:
            os.killpg(self.bus.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.bus.wait(10)
        self.bus.stdout.close()

    def test_start_button_found_by_name_fills_the_list(self):
        import pyatspi  # after the bus address is set: it connects on import

        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                if child is not None and child.name == "array-exercise":
                    return child
            return None

        app = wait_until(application, 15, interval=0.2, what="the program on the bus")
        button = wait_until(lambda: find(app, "push button", "Запустить"), 10,
                            what="the start button")
        actions = button.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        self.assertIn("Press", names)
        actions.doAction(names.index("Press"))

        listing = find(app, "text", "Все элементы массива")
        self.assertIsNotNone(listing)
        text = listing.queryText()
        lines = wait_until(lambda: text.getText(0, -1).splitlines(), 10, what="the list")
        assert_element_lines(self, lines)


if __name__ == "__main__":
    unittest.main()
