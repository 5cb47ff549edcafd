#!/usr/bin/env python3
"""Start-up of the Windows program under Wine beside a bare Qt window built the same way
(static, MinGW-w64), alternating the two in one run on Xvfb with openbox: the time from the
start of `wine PROGRAM.exe` until the window is on the screen, complete, and the resident set
of the Wine process 300 ms later. Prints one table; unless --smoke, writes it into the Windows
section of docs/performance.md.

    python3 bench/windows_startup.py PROGRAM.exe BARE_WINDOW.exe [--runs N] [--smoke]

WINEPREFIX names a prefix made by `wineboot --init`. Figures are medians of the runs; on a
shared machine the ratio is what to compare.
"""
import argparse
import ctypes
import datetime
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from xsession import XSession, wait_until  # noqa: E402

GREEN = (192, 220, 192)
CLIENT_HEIGHT = 334


class Screen:
    """Single pixels of the X screen through Xlib, cheap enough to poll every half millisecond."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display}")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, all_planes, z_pixmap)
        if not image:
            return None
        # XImage begins with width, height, xoffset, format (ints), then char* data; a 24-bit
        # screen keeps a pixel in 32 bits, blue in the lowest byte.
        data = ctypes.cast(image, ctypes.POINTER(ctypes.c_void_p))[2]
        value = ctypes.cast(data, ctypes.POINTER(ctypes.c_uint32))[0]
        self.x11.XFree(data)
        self.x11.XFree(image)
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def is_grey(rgb):
    r, g, b = rgb
    return r > 180 and abs(r - g) < 10 and abs(g - b) < 10


class Probe:
    """One program: where its window shows, and the spots that say it is complete there."""

    def __init__(self, session, screen, label, exe, title):
        self.session, self.screen, self.label = session, screen, label
        self.exe = os.path.abspath(exe)
        # A first start, not counted: it also finds where the window lands.
        app = session.start_program(program=self.exe)
        window = session.find_window(title, 60)
        x, y, _, h = session.client_geometry(window)
        bar = h - CLIENT_HEIGHT
        # The background between the strip and the labels, the menu bar, the button's face
        # left of its caption (the bare window has no button: background there).
        self.spots = [((x + 220, y + bar + 200), lambda p: p == GREEN),
                      ((x + 400, y + bar // 2), is_grey)]
        if label == "program":
            self.spots.append(((x + 330, y + bar + 280), is_grey))
        wait_until(self.shown, 30, what=f"{label} to paint")
        self.stop(app)

    def shown(self):
        for (x, y), wanted in self.spots:
            pixel = self.screen.pixel(x, y)
            if pixel is None or not wanted(pixel):
                return False
        return True

    def stop(self, app):
        app.terminate()
        app.wait(30)
        # Every run starts Wine afresh: its server ends with its last program.
        subprocess.run(["wineserver", "-w"], timeout=60)
        wait_until(lambda: not self.shown(), 10, what=f"{self.label}'s window to go")

    def run(self):
        start = time.monotonic()
        app = self.session.start_program(program=self.exe)
        wait_until(self.shown, 30, interval=0.0005, what=f"{self.label} to paint")
        elapsed = time.monotonic() - start
        time.sleep(0.3)
        rss = resident_kib(app.pid)
        self.stop(app)
        return elapsed * 1000, rss / 1024


def table(times, memory, runs):
    program, bare = statistics.median(times["program"]), statistics.median(times["bare"])
    rss_program, rss_bare = statistics.median(memory["program"]), statistics.median(memory["bare"])
    return "\n".join([
        "| figure | this program | baseline | ratio |",
        "|---|---|---|---|",
        f"| start-up under Wine to the first complete frame (median of {runs}) | "
        f"{program:.0f} ms | {bare:.0f} ms (bare window) | {program / bare:.2f}× |",
        f"| memory of the Wine process 300 ms after the first frame | {rss_program:.1f} MiB | "
        f"{rss_bare:.1f} MiB (bare window) | {rss_program - rss_bare:+.1f} MiB |",
    ])


def write_section(text):
    path = os.path.join(HERE, "..", "docs", "performance.md")
    with open(path, encoding="utf-8") as f:
        page = f.read()
    heading = "## The Windows program under Wine"
    page = re.sub(r"\n" + re.escape(heading) + r"\n.*?(?=\n## |\Z)", "", page, flags=re.DOTALL)
    page = page.rstrip("\n") + "\n\n" + heading + "\n\n" + text + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("bare_window")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--smoke", action="store_true", help="one run each; write nothing")
    args = parser.parse_args()
    runs = 1 if args.smoke else args.runs

    os.environ["ARRAY_EXERCISE_RUNNER"] = "wine"
    session = XSession()
    try:
        screen = Screen(session.env["DISPLAY"])
        probes = [Probe(session, screen, "program", args.program, "Задача 5. Массив"),
                  Probe(session, screen, "bare", args.bare_window, "bare window")]
        times = {p.label: [] for p in probes}
        memory = {p.label: [] for p in probes}
        for _ in range(runs):
            for probe in probes:
                ms, mib = probe.run()
                times[probe.label].append(ms)
                memory[probe.label].append(mib)
    finally:
        session.close()

    result = table(times, memory, runs)
    print(result)
    if not args.smoke:
        wine = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
        when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
        write_section(
            f"From one run of `scripts/bench-windows` on {when}, {wine}, on the same kind of "
            f"machine as above. The time runs from the start of `wine PROGRAM.exe`, with no other Wine "
            f"process running (so Wine's server starts with it), until the window is on the screen, complete (Xvfb with "
            f"openbox); both programs are static MinGW-w64 builds against the same Qt, started "
            f"alternately.\n\n" + result)


if __name__ == "__main__":
    main()
