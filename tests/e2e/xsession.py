# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A real X session for end-to-end tests: Xvfb, the openbox window manager, and the program,
driven from outside through XTEST (xdotool), read back with xwininfo, xprop, xclip and
ImageMagick's import, as a person at the screen would see and use it."""

import os
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

SCREEN = (1280, 1024)


def wait_until(predicate, timeout=10.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def is_wine(runner):
    """Whether a command line (ARRAY_EXERCISE_RUNNER, split) runs its program under Wine: the
    `wine` command, or one of Wine's loaders (/usr/lib/wine/wine64, /usr/lib/wine/wine)."""
    return bool(runner) and os.path.basename(runner[0]) in ("wine", "wine64")


def stop_group(process, grace=10):
    """Ends a process started in a session of its own, and whatever it started."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


class SessionBus:
    """A private D-Bus session bus with the accessibility bus started on it, as every desktop
    has. It has a runtime folder of its own: the accessibility bus puts its socket there, and
    without one every bus of the user would share ~/.cache/at-spi/bus, so that test runs at
    once (in two clones, say) would take over each other's accessibility bus."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="array-exercise-bus-")
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            start_new_session=True, env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime))
        try:
            self.address = self.process.stdout.readline().strip()
            self.process.stdout.close()
            if not self.address:
                raise RuntimeError("no session bus")
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address),
                           check=True, capture_output=True, timeout=30)
        except BaseException:
            self.close()
            raise

    def close(self):
        stop_group(self.process)
        shutil.rmtree(self.runtime, ignore_errors=True)


class XSession:
    def __init__(self, window_manager=True, screen=SCREEN):
        self.tmp = tempfile.mkdtemp(prefix="array-exercise-e2e-")
        self.screen = screen
        self.xvfb = self.wm = None
        self.apps = []
        self.wine = False
        try:
            self._start(window_manager)
        except BaseException:
            # Whatever did start is ended: a failed start leaves no server behind.
            self.close()
            raise

    def _start(self, window_manager):
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        read_fd, write_fd = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                 f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=f":{number}", XDG_RUNTIME_DIR=runtime)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        if window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                       what="openbox to manage the screen")

    # --- processes -------------------------------------------------------------------------

    def run(self, *args, check=False, input=None):
        done = subprocess.run(args, env=self.env, capture_output=True, text=True, input=input,
                              timeout=30, check=check)
        return done.stdout

    def start_program(self, cwd=None, env=None, program=None):
        """Starts the program under test (ARRAY_EXERCISE), or another one, through the command
        in ARRAY_EXERCISE_RUNNER when that is set (a Wine loader, for the Windows program)."""
        program = program or os.environ.get("ARRAY_EXERCISE")
        if not program:
            raise RuntimeError("ARRAY_EXERCISE must name the program to test")
        runner = shlex.split(os.environ.get("ARRAY_EXERCISE_RUNNER", ""))
        self.wine = self.wine or is_wine(runner)
        # What the program prints goes to a file as it comes, never into a pipe that nobody
        # reads until the end (a full pipe would stop the program). output(app) reads it.
        log = tempfile.NamedTemporaryFile(dir=self.tmp, prefix="output-", delete=False)
        with log:
            # In a session of its own, so that stop() ends whatever the command started: Wine's
            # 32-bit loader runs a 64-bit program as a child of its own (start.exe /exec).
            app = subprocess.Popen(runner + [program], cwd=cwd or self.tmp,
                                   env=dict(self.env, **(env or {})),
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        app.output_file = log.name
        self.apps.append(app)
        return app

    @staticmethod
    def stop(app):
        """Ends a program that start_program started, at once, and whatever it started."""
        if app.poll() is None:
            try:
                os.killpg(app.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        app.wait()

    @staticmethod
    def output(app):
        """Everything the program has printed so far, on either stream."""
        with open(app.output_file, encoding="utf-8", errors="replace") as f:
            return f.read()

    def close(self):
        for app in self.apps:
            self.stop(app)
        for proc in (self.wm, self.xvfb):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        if self.wine:
            # Wine's server outlives its last program by a few seconds, and keeps the screen it
            # knew: a program that the next session starts meanwhile would get this session's
            # screen size and places. Each session ends with it.
            try:
                subprocess.run(["wineserver", "-w"], env=self.env, timeout=60)
            except subprocess.TimeoutExpired:
                subprocess.run(["wineserver", "-k"], env=self.env, timeout=30)
        shutil.rmtree(self.tmp, ignore_errors=True)

    # --- windows ---------------------------------------------------------------------------

    def find_window(self, title, timeout=10.0):
        """The visible top-level window with exactly this title."""
        pattern = "^" + re.escape(title) + "$"

        def search():
            ids = self.run("xdotool", "search", "--onlyvisible", "--name", pattern).split()
            return ids[0] if ids else None

        return wait_until(search, timeout, what=f"window {title!r}")

    def visible_tooltips(self):
        ids = self.run("xdotool", "search", "--onlyvisible", "--classname", "array-exercise")
        return [w for w in ids.split()
                if "_NET_WM_WINDOW_TYPE_TOOLTIP" in self.prop(w, "_NET_WM_WINDOW_TYPE")]

    def is_viewable(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", window)

    def client_geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        info = self.run("xwininfo", "-id", window)
        fields = {}
        for key, label in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                           ("w", "Width"), ("h", "Height")):
            fields[key] = int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return fields["x"], fields["y"], fields["w"], fields["h"]

    def frame_extents(self, window):
        """(left, right, top, bottom) of the window manager's frame."""
        text = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
        numbers = [int(n) for n in re.findall(r"\d+", text.split("=", 1)[-1])]
        return tuple(numbers) if len(numbers) == 4 else (0, 0, 0, 0)

    def frame_origin(self, window):
        x, y, _, _ = self.client_geometry(window)
        left, _, top, _ = self.frame_extents(window)
        return x - left, y - top

    def frame_geometry(self, window):
        """(x, y, width, height) of the window with the window manager's frame."""
        x, y, w, h = self.client_geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return x - left, y - top, w + left + right, h + top + bottom

    def prop(self, window, name):
        return self.run("xprop", "-id", window, name)

    # --- input -----------------------------------------------------------------------------

    def click(self, x, y):
        # Through XTEST, as a real pointer: Qt ignores synthetic events sent to a window.
        self.run("xdotool", "mousemove", str(x), str(y))
        self.run("xdotool", "click", "1")

    def close_window(self, window):
        """Asks the window manager to close this window, as its close button does: by the
        window, not by where the keyboard is."""
        self.run("wmctrl", "-i", "-c", window, check=True)

    def key(self, *keys):
        self.run("xdotool", "key", *keys)

    def clipboard(self):
        return self.run("xclip", "-o", "-selection", "clipboard")

    def clear_clipboard(self):
        # xclip stays behind to serve the empty selection until a copy takes it over; it must
        # not hold on to our pipes meanwhile.
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)

    def copy_all(self):
        """Select all and copy in the focused control; returns what the clipboard then holds."""
        self.clear_clipboard()
        self.key("ctrl+a")
        self.key("ctrl+c")
        return wait_until(self.clipboard, 5, what="the clipboard to fill")

    def copy_all_from(self, x, y):
        """Clicks into a text box at (x, y), selects all and copies it; returns the text."""
        self.click(x, y)
        return self.copy_all()

    # --- pixels ----------------------------------------------------------------------------

    def pixels(self, x, y, w, h):
        """Rows of (r, g, b) tuples of a screen rectangle."""
        raw = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                              "-depth", "8", "rgb:-"], env=self.env, capture_output=True,
                             timeout=30, check=True).stdout
        return [[tuple(raw[(row * w + col) * 3:(row * w + col) * 3 + 3]) for col in range(w)]
                for row in range(h)]

    def screenshot(self, path, window=None, with_frame=True):
        """A PNG of the screen, or of one window (with its frame) when given."""
        args = ["import", "-window", "root"]
        if window is not None:
            x, y, w, h = self.client_geometry(window)
            if with_frame:
                left, right, top, bottom = self.frame_extents(window)
                x, y, w, h = x - left, y - top, w + left + right, h + top + bottom
            args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        subprocess.run(args + [path], env=self.env, check=True, timeout=30)

    def text_columns(self, x, y, w, h, gap=9):
        """Horizontal spans of dark text in a strip, split where blank columns run `gap`
        wide or more: the captions of a menu bar, left to right, as (start, end) pairs."""
        rows = self.pixels(x, y, w, h)
        dark = [any(sum(rows[r][c]) < 300 for r in range(h)) for c in range(w)]
        spans, start, blank = [], None, 0
        for c, is_dark in enumerate(dark):
            if is_dark:
                if start is None:
                    start = c
                blank = 0
                end = c
            elif start is not None:
                blank += 1
                if blank >= gap:
                    spans.append((x + start, x + end))
                    start = None
        if start is not None:
            spans.append((x + start, x + end))
        return spans
