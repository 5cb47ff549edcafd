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
visit. Prints the tables.

    python3 bench/web_startup.py BUILD [--runs N]

BUILD is scripts/web's build folder (build/web), with page/, replica-page/ and
bare-window-page/. Figures are medians of the runs; on a shared machine the ratio is what to
compare.
"""
import argparse
import functools
import gzip
import http.server
import os
import shutil
import statistics
import tempfile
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


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def compressed(folder, files):
    total = 0
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            total += len(gzip.compress(f.read(), compresslevel=9, mtime=0))
    return total


def browser(profile, service_worker=False):
    options = webdriver.ChromeOptions()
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
             " | ".join(f"ratio to the {name}" for name in baselines) + " |",
             "|---" * (2 + 2 * len(baselines)) + "|"]
    for label, figures, form in (
            ("bytes loaded, gzip -9", sizes, "{:,}"),
            (f"navigation to first frame, median of {runs} (ms)", frames, "{:.0f}")):
        lines.append(f"| {label} | " +
                     " | ".join(form.format(figures[name]) for name in PAGES) + " | " +
                     " | ".join(f"{figures['the page'] / figures[name]:.2f}"
                                for name in baselines) + " |")
    first = frames["the page"]
    lines += ["", "| | first visit | again, from the service worker's cache | ratio |",
              "|---|---|---|---|",
              f"| the page: navigation to first frame, median of {runs} (ms) | {first:.0f} | "
              f"{again:.0f} | {again / first:.2f} |"]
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
