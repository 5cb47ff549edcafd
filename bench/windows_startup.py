#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of the Windows program under Wine beside the same windows written directly in Qt
(the replica) and a bare Qt window, all built the same way (static, MinGW-w64), alternating
the three in one run on Xvfb with openbox: the time from the start of `wine PROGRAM.exe` until
the window is on the screen, complete, the resident set of the Wine process 300 ms later, and
then the program's press of «Запустить» (XTest) until its outcome is on the screen. Prints one
table; scripts/bench puts it in docs/performance.md (bench/report.py --wine).

    python3 bench/windows_startup.py PROGRAM.exe REPLICA.exe BARE_WINDOW.exe [--runs N]
                                     [--smoke]

WINEPREFIX names a prefix made by `wineboot --init`. Figures are medians of the runs; on a
shared machine the ratio is what to compare.
"""
import argparse
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from press import FRAME_MS, press  # noqa: E402
from xsession import XSession, wait_until  # noqa: E402

GREEN = "C0DCC0"
CLIENT_HEIGHT = 334


def host_probe(folder):
    """The start-up probe (startup_probe.cpp), built for this Linux machine in `folder`: the
    Windows build tree has no Linux programs of its own."""
    source = os.path.join(HERE, "startup_probe.cpp")
    probe = os.path.join(folder, "startup_probe")
    if not os.path.exists(probe) or os.path.getmtime(probe) < os.path.getmtime(source):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["c++", "-std=c++20", "-O2", "-I", os.path.join(HERE, "..", "tests",
                        "support"), source, "-lX11", "-lXtst", "-o", probe], check=True)
    return probe


def spots(session, label, exe, title):
    """Where the probe looks to see the window complete, found by a first start (not counted):
    the background between the strip and the labels, the menu bar, and for the program and the
    replica the button's face left of its caption; for the program, its press."""
    app = session.start_program(program=exe)
    window = session.find_window(title, 60)
    x, y, _, h = session.client_geometry(window)
    bar = h - CLIENT_HEIGHT
    found = [f"{x + 220},{y + bar + 200},{GREEN}", f"{x + 400},{y + bar // 2},grey"]
    if label != "bare":
        found.append(f"{x + 330},{y + bar + 280},grey")
    session.stop(app)
    subprocess.run(["wineserver", "-w"], timeout=60)
    wait_until(lambda: not session.is_viewable(window), 10, what=f"{label}'s window to go")
    return ";".join(found) + (f"={press((x, y), bar)}" if label == "program" else "")


def table(times, memory, presses, runs):
    median = {label: statistics.median(values) for label, values in times.items()}
    rss = {label: statistics.median(values) for label, values in memory.items()}
    pressed = statistics.median(presses)
    rows = ["| figure | this program | baseline | ratio | target | |", "|---|---|---|---|---|---|"]
    for label, what, target in (("replica", "the same windows in plain Qt", "≤ 1.00×"),
                                ("bare", "bare window", "reported")):
        ratio = median["program"] / median[label]
        met = "" if target == "reported" else ("met" if ratio <= 1 else "**not met**")
        rows.append(f"| start-up under Wine to the first complete frame (median of {runs}) | "
                    f"{median['program']:.0f} ms | {median[label]:.0f} ms ({what}) | "
                    f"{ratio:.2f}× | {target} | {met} |")
    rows.append(f"| a press: «Запустить» clicked (XTest) to the list and both labels painted on "
                f"the screen (median of {runs}) | {pressed:.1f} ms | — | — | "
                f"≤ {FRAME_MS:.1f} ms | {'met' if pressed <= FRAME_MS else '**not met**'} |")
    for label, what in (("replica", "the same windows in plain Qt"), ("bare", "bare window")):
        rows.append(f"| memory of the Wine process 300 ms after the first frame | "
                    f"{rss['program']:.1f} MiB | {rss[label]:.1f} MiB ({what}) | "
                    f"{rss['program'] - rss[label]:+.1f} MiB | reported | |")
    return "\n".join(rows)


def measure(program, replica, bare_window, runs):
    """Starts the three programs `runs` times each, in turn, and returns the table."""
    # The programs start in a folder of the session's own.
    program, replica, bare_window = (os.path.abspath(p) for p in (program, replica, bare_window))
    # Wine's loader for the programs' architecture (tests/windows.cmake), or the wine command.
    os.environ.setdefault("ARRAY_EXERCISE_RUNNER", "wine")
    probe = host_probe(os.path.join(os.path.dirname(program), "host"))
    programs = (("program", program, "Задача 5. Массив"),
                ("replica", replica, "Задача 5. Массив"),
                ("bare", bare_window, "bare window"))
    session = XSession()
    try:
        where = [f"{label}={exe}={spots(session, label, exe, title)}"
                 for label, exe, title in programs]
        # Every run starts Wine afresh: its server ends with its last program.
        out = subprocess.run([probe, "--runner", os.environ["ARRAY_EXERCISE_RUNNER"],
                              "--settle", "wineserver -w",
                              str(runs)] + where, env=session.env, capture_output=True,
                             text=True, check=True, timeout=600).stdout
    finally:
        session.close()
    times, memory, presses = {}, {}, []
    for line in out.splitlines():
        label, ms, kib, press_ms = line.split()
        times.setdefault(label, []).append(float(ms))
        memory.setdefault(label, []).append(int(kib) / 1024)
        if press_ms != "-":
            presses.append(float(press_ms))
    return table(times, memory, presses, runs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("replica")
    parser.add_argument("bare_window")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--smoke", action="store_true", help="one run each")
    args = parser.parse_args()
    print(measure(args.program, args.replica, args.bare_window,
                  1 if args.smoke else args.runs))


if __name__ == "__main__":
    main()
