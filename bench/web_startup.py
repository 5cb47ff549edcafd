#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page beside two baselines built the same way (Qt for WebAssembly): the program's
windows written directly in Qt (bench/replica.cpp) and a bare Qt window (bench/
bare_window.cpp), alternating the three in one run in Debian's headless Chromium from a static
server on the loopback address: the bytes a browser loads, as a server sends them compressed
(gzip -9), and the time from the start of the navigation to the first frame that shows the
window (the first animation frame after Qt has put the window in the page), with a cold cache
each time; then the page again once its service worker keeps its files, against its first
visit; then, with the CPU slowed down four times (Chromium's own emulation, as Lighthouse's
mobile run does), the page beside the replica again: the first frame, and how long the main
thread was blocked (from Chromium's own trace, as Lighthouse takes it: the main thread's tasks'
parts over 50 ms after the first contentful paint, summed, until 2 s after the first frame);
and a press of «Запустить» to its painted outcome (press_probe.js),
at full speed and slowed down. Prints the tables.

    python3 bench/web_startup.py BUILD [--runs N]

BUILD is scripts/web's build folder (build/web), with page/, replica-page/ and
bare-window-page/. Figures are medians of the runs; on a shared machine the ratio is what to
compare.
"""
import argparse
import functools
import gzip
import http.server
import json
import os
import shutil
import statistics
import tempfile
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# What each page loads: its HTML, Qt's loader, the program's script and module (and the icon).
PAGES = {
    "the page": ("page", "index.html",
                 ["index.html", "page.js", "page.css", "qt-windows.css", "qtloader.js",
                  "array-exercise.js", "array-exercise.wasm", "array-exercise.png"]),
    "replica": ("replica-page", "replica.html",
                ["replica.html", "qtloader.js", "replica.js", "replica.wasm"]),
    "bare window": ("bare-window-page", "bare_window.html",
                    ["bare_window.html", "qtloader.js", "bare_window.js", "bare_window.wasm"]),
}
# Set as the page starts: the time of the first animation frame after a Qt window is there.
FIRST_FRAME = """
(function watch() {
  const qt = document.getElementById('qt-shadow-container')?.shadowRoot;
  if (qt && qt.querySelector('.qt-window'))
    requestAnimationFrame(() => { window.firstFrame = performance.now(); });
  else
    requestAnimationFrame(watch);
})();
"""


HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "press_probe.js"), encoding="utf-8") as f:
    PRESS_PROBE = f.read()
# Where «Запустить» is in the main window, from its frame's top-left corner: Qt's web frame (a
# 4-pixel border, a 26-pixel title bar), the 19-pixel menu bar, then the button's middle.
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from design import BUTTON1  # noqa: E402
START = (4 + BUTTON1[0] + BUTTON1[2] // 2, 26 + 19 + BUTTON1[1] + BUTTON1[3] // 2)
# The main window's frame on the page.
MAIN_WINDOW = """const qt = document.getElementById('qt-shadow-container')?.shadowRoot;
const w = qt?.querySelector('.qt-window.has-title');
if (!w) return null;
const r = w.getBoundingClientRect();
return [r.x, r.y];"""
# Chromium's CPU slowdown, as Lighthouse's mobile run sets it.
SLOWDOWN = 4
# A frame at 60 Hz.
FRAME_MS = 1000 / 60


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def compressed(folder, files):
    total = 0
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            total += len(gzip.compress(f.read(), compresslevel=9, mtime=0))
    return total


def browser(profile, service_worker=False, trace=False):
    options = webdriver.ChromeOptions()
    if trace:
        # Chromium's trace of each load, in the driver's performance log.
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        options.add_experimental_option("perfLoggingPrefs", {"traceCategories": TRACE})
    options.binary_location = shutil.which("chromium")
    for argument in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1280,1024", f"--user-data-dir={profile}"):
        options.add_argument(argument)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    driver.execute_cdp_cmd("Network.enable", {})
    # A first visit each time: nothing from the browser's cache, nor from the page's service
    # worker (unless that is what is measured).
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": not service_worker})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FRAME})
    return driver


def first_frame(driver, url):
    driver.get("about:blank")
    driver.get(url)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        value = driver.execute_script("return window.firstFrame ?? null")
        if value is not None:
            return value
        time.sleep(0.02)
    raise TimeoutError(f"no first frame from {url}")


# What the page's main thread did, from Chromium's trace (its tasks, the first contentful
# paint): the Long Tasks API leaves out work that Lighthouse counts (the microtasks that run
# the program's start, outside any task of the scheduler's).
TRACE = "devtools.timeline,toplevel,loading"
# How long after the first frame the tasks are counted.
AFTER_FIRST_FRAME_MS = 2000


def blocking(driver):
    """Once the page has run for AFTER_FIRST_FRAME_MS past its first frame, leaves it; from the
    trace of its load, the first contentful paint (ms from the navigation's start), the total blocking
    time after it (each main-thread task's part over 50 ms, counting of a task that straddles
    the paint only what follows it) and the longest task (ms)."""
    deadline = time.monotonic() + 60
    while driver.execute_script("return performance.now() - window.firstFrame") < \
            AFTER_FIRST_FRAME_MS:
        if time.monotonic() > deadline:
            raise TimeoutError("the page's clock did not advance")
        time.sleep(0.1)
    page_fcp = driver.execute_script(
        "return performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null")
    # The driver hands the trace over in parts once the page is left: until a part brings
    # nothing more.
    driver.get("about:blank")
    events = []
    while True:
        part = []
        for entry in driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Tracing.dataCollected":
                part += message["params"].get("value", []) or [message["params"]]
        events += part
        if not part and any(e.get("name") == "firstContentfulPaint" for e in events):
            break
        if time.monotonic() > deadline:
            raise TimeoutError("the trace did not come")
        time.sleep(0.2)
    paints = [e for e in events if e.get("name") == "firstContentfulPaint"]
    if page_fcp is None:
        raise RuntimeError("the page has no first contentful paint")
    paint = paints[-1]
    start = paint["ts"] - page_fcp * 1000  # the navigation's start, on the trace's clock
    thread = (paint["pid"], paint["tid"])
    tasks, end = [], 0
    # Every event on the thread that no other holds is a task of its own, as Lighthouse counts
    # them: a microtask checkpoint after a message, not inside any task's event, is one.
    for e in sorted((e for e in events if e.get("ph") == "X" and "dur" in e
                     and (e["pid"], e["tid"]) == thread), key=lambda e: (e["ts"], -e["dur"])):
        if e["ts"] >= end:
            tasks.append((e["ts"], e["dur"]))
            end = e["ts"] + e["dur"]
    fcp = paint["ts"]
    total = sum(max(0, ts + dur - max(ts, fcp) - 50_000) for ts, dur in tasks if ts + dur > fcp)
    return (page_fcp, total / 1000,
            max((dur for ts, dur in tasks if ts + dur > start), default=0) / 1000)


def click(driver, x, y):
    """A mouse click at a point of the page, through Chromium's input as a user's would come."""
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
            "clickCount": 1})


def presses(driver, url, count):
    """The page loaded, then «Запустить» clicked `count` times, each once the last has been
    painted: the times from each release to its painted outcome (press_probe.js)."""
    first_frame(driver, url)
    deadline = time.monotonic() + 60
    while (corner := driver.execute_script(MAIN_WINDOW)) is None:
        if time.monotonic() > deadline:
            raise TimeoutError("no main window")
        time.sleep(0.05)
    driver.execute_script(PRESS_PROBE)
    found = []
    for n in range(1, count + 1):
        click(driver, corner[0] + START[0], corner[1] + START[1])
        deadline = time.monotonic() + 30
        while True:
            seen, last = driver.execute_script(
                "return [window.pressProbe.presses, window.pressProbe.last]")
            if seen >= n and last is not None:
                found.append(last)
                break
            if time.monotonic() > deadline:
                raise TimeoutError(f"press {n} was not painted")
            time.sleep(0.02)
    return found


def slowed(origin, runs):
    """With the CPU slowed down: the page and the replica loaded in turn `runs` times each,
    their median first frame, first contentful paint, total blocking time and longest task; and
    the page's presses, at full speed and slowed down."""
    profile = tempfile.mkdtemp(prefix="chromium-bench-")
    driver = browser(profile, trace=True)
    try:
        fast = statistics.median(presses(driver, f"{origin}/page/index.html", runs))
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": SLOWDOWN})
        figures = {name: [] for name in ("the page", "replica")}
        for _ in range(runs):
            for name in figures:
                folder, page, _ = PAGES[name]
                frame = first_frame(driver, f"{origin}/{folder}/{page}")
                figures[name].append((frame,) + blocking(driver))
        slow = statistics.median(presses(driver, f"{origin}/page/index.html", runs))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    medians = {name: [statistics.median(v[i] for v in values) for i in range(4)]
               for name, values in figures.items()}
    page, replica = medians["the page"], medians["replica"]
    lines = [f"With the CPU slowed down {SLOWDOWN} times, the page and the replica loaded in "
             f"turn, {runs} times each (medians):", "",
             "| | the page | replica | ratio | target | |", "|---|---|---|---|---|---|"]
    for i, label, target in ((0, "navigation to first frame (ms)", "≤ 1.00×"),
                             (1, "first contentful paint (ms)", "reported"),
                             (2, "total blocking time (ms)", "reported"),
                             (3, "longest task (ms)", "reported")):
        ratio = page[i] / replica[i] if replica[i] else float("nan")
        met = "" if target == "reported" else ("met" if ratio <= 1 else "**not met**")
        lines.append(f"| {label} | {page[i]:.0f} | {replica[i]:.0f} | {ratio:.2f} | {target} | "
                     f"{met} |")
    lines += ["", f"A press of «Запустить» (Chromium's input, at the button), from the release to "
              f"the first picture of its outcome on Qt's canvas; {runs} presses, each once the "
              f"last is painted (median):", "",
              "| | the page | target | |", "|---|---|---|---|"]
    for label, value in (("full speed", fast), (f"CPU slowed down {SLOWDOWN} times", slow)):
        lines.append(f"| press to painted outcome, {label} (ms) | {value:.1f} | "
                     f"≤ {FRAME_MS:.1f} | {'met' if value <= FRAME_MS else '**not met**'} |")
    return "\n".join(lines)


def measure(build, runs):
    """Loads the three pages `runs` times each, in turn, and returns the table."""
    handler = functools.partial(Quiet, directory=build)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    profile = tempfile.mkdtemp(prefix="chromium-bench-")
    driver = browser(profile)
    times = {name: [] for name in PAGES}
    try:
        for _ in range(runs):
            for name, (folder, page, _) in PAGES.items():
                times[name].append(first_frame(driver, f"{origin}/{folder}/{page}"))
        slowdown = slowed(origin, runs)
        again = second_visits(origin, runs)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    sizes = {name: compressed(os.path.join(build, folder), files)
             for name, (folder, _, files) in PAGES.items()}
    frames = {name: statistics.median(values) for name, values in times.items()}
    baselines = [name for name in PAGES if name != "the page"]
    lines = ["| | the page | " + " | ".join(baselines) + " | " +
             " | ".join(f"ratio to the {name}" for name in baselines) + " | target | |",
             "|---" * (4 + 2 * len(baselines)) + "|"]
    for label, figures, form, target in (
            ("bytes loaded, gzip -9", sizes, "{:,}", None),
            (f"navigation to first frame, median of {runs} (ms)", frames, "{:.0f}", 1.0)):
        ratio = figures["the page"] / figures["replica"]
        lines.append(f"| {label} | " +
                     " | ".join(form.format(figures[name]) for name in PAGES) + " | " +
                     " | ".join(f"{figures['the page'] / figures[name]:.2f}"
                                for name in baselines) + " | " +
                     ("reported | |" if target is None else
                      f"≤ {target:.2f}× the replica | "
                      f"{'met' if ratio <= target else '**not met**'} |"))
    first = frames["the page"]
    lines += ["", "| | first visit | again, from the service worker's cache | ratio |",
              "|---|---|---|---|",
              f"| the page: navigation to first frame, median of {runs} (ms) | {first:.0f} | "
              f"{again:.0f} | {again / first:.2f} |", "", slowdown]
    return "\n".join(lines)


def second_visits(origin, runs):
    """The page loaded again and again once its service worker keeps its files: the median
    time to the first frame, the network left out."""
    profile = tempfile.mkdtemp(prefix="chromium-bench-")
    driver = browser(profile, service_worker=True)
    url = f"{origin}/{PAGES['the page'][0]}/{PAGES['the page'][1]}"
    try:
        first_frame(driver, url)
        deadline = time.monotonic() + 60
        while not driver.execute_async_script(
                "const done = arguments[0]; navigator.serviceWorker.ready.then("
                " () => done(!!navigator.serviceWorker.controller || 'ready'), () => done(false))"):
            if time.monotonic() > deadline:
                raise TimeoutError("the service worker did not take the page")
            time.sleep(0.2)
        first_frame(driver, url)  # now under the worker
        if not driver.execute_script("return !!navigator.serviceWorker.controller"):
            raise RuntimeError("the page is not served by its service worker")
        return statistics.median(first_frame(driver, url) for _ in range(runs))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    print(measure(args.build, args.runs))


if __name__ == "__main__":
    main()
