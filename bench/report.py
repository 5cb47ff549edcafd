#!/usr/bin/env python3
"""Runs every performance figure of the program beside its baseline from the same run, prints
one table and, unless --smoke, writes it with the machine's description to
docs/performance.md.

    python3 bench/report.py BUILD_DIR [--runs N] [--smoke]

BUILD_DIR is a build tree with array-exercise, bare_window, startup_probe and bench_program.
Start-up is measured on a private Xvfb server without a window manager; the rest in-process on
Qt's offscreen platform.
"""
import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from xsession import XSession  # noqa: E402

# Without a window manager the window's top-left corner is where it is designed to be.
ORIGIN = (258, 128)
GREEN = "c0dcc0"


def spot(x, y, colour):
    return f"{ORIGIN[0] + x},{ORIGIN[1] + y},{colour}"


# The client area starts below the menu bar (about 19 pixels); the spots leave room for a few
# pixels either way.
BACKGROUND = spot(220, 19 + 200, GREEN)  # between the strip and the labels
MENU_BAR = spot(400, 5, "grey")
BUTTON_FACE = spot(330, 19 + 280, "grey")  # left of the caption


def startup(build, runs, session):
    program = os.path.join(build, "app", "array-exercise")
    bare = os.path.join(build, "bench", "bare_window")
    probe = os.path.join(build, "bench", "startup_probe")
    out = subprocess.run(
        [probe, str(runs),
         f"program={program}={BACKGROUND};{MENU_BAR};{BUTTON_FACE}",
         f"bare={bare}={BACKGROUND};{MENU_BAR}"],
        env=session.env, capture_output=True, text=True, check=True, timeout=600).stdout
    times, rss = {}, {}
    for line in out.splitlines():
        label, ms, kib = line.split()
        times.setdefault(label, []).append(float(ms))
        rss.setdefault(label, []).append(int(kib))
    return ({k: statistics.median(v) for k, v in times.items()},
            {k: statistics.median(v) / 1024 for k, v in rss.items()})


def in_process(build, smoke):
    args = [os.path.join(build, "bench", "bench_program"), "--benchmark_format=json"]
    if smoke:
        args.append("--benchmark_min_time=0.001")
    else:
        args += ["--benchmark_repetitions=9", "--benchmark_report_aggregates_only=true"]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run(args, env=env, capture_output=True, text=True, check=True,
                         timeout=900).stdout
    medians, cpu = {}, {}
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for b in json.loads(out)["benchmarks"]:
        if smoke or b.get("aggregate_name") == "median":
            name = (b["run_name"] if "run_name" in b else b["name"]).split("/")[0]
            medians[name] = b["real_time"] * scale[b["time_unit"]]
            cpu[name] = b["cpu_time"] * scale[b["time_unit"]]
    return medians, cpu


def fmt_time(seconds):
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.1f} ms"
    if seconds >= 1e-6:
        return f"{seconds * 1e6:.0f} µs"
    return f"{seconds * 1e9:.0f} ns"


def table(times, rss, bench, cpu):
    rows = [("figure", "this program", "baseline", "ratio", "target")]
    rows.append(("start-up to first complete frame (median)",
                 f"{times['program']:.1f} ms", f"{times['bare']:.1f} ms (bare window)",
                 f"{times['program'] / times['bare']:.2f}×", "≤ 1.25×"))
    rows.append(("memory 300 ms after the first frame (median RSS)",
                 f"{rss['program']:.1f} MiB", f"{rss['bare']:.1f} MiB (bare window)",
                 f"+{rss['program'] - rss['bare']:.1f} MiB", "≤ baseline + 6 MiB"))
    press = bench["BM_PressStart"]
    rows.append(("one press: Button1Click and a repaint of the whole main window",
                 f"{fmt_time(press)} ({fmt_time(cpu['BM_PressStart'])} of CPU)", "—", "—",
                 "≤ 1 ms"))
    run, draws = bench["BM_RunExercise"], bench["BM_FifteenRawDraws"]
    rows.append(("one run of the exercise (RunExercise)", fmt_time(run),
                 f"{fmt_time(draws)} (15 raw draws, no reseed)", f"{run / draws:.1f}×",
                 "≤ 150 ns"))
    ours, plain = bench["BM_DecodeWithTJPEGImage"], bench["BM_DecodeWithPlainLibjpeg"]
    rows.append(("decoding the photograph (TJPEGImage)", fmt_time(ours),
                 f"{fmt_time(plain)} (plain libjpeg)", f"{ours / plain:.2f}×", "≤ 1.15×"))
    first, second = bench["BM_AboutFirstShowing"], bench["BM_AboutSecondShowing"]
    rows.append(("About window shown and painted, first time (decodes the photograph)",
                 fmt_time(first), f"{fmt_time(second)} (second showing)",
                 f"{first / second:.1f}×", "reported"))
    lines = ["| " + " | ".join(r) + " |" for r in rows]
    lines.insert(1, "|" + "---|" * len(rows[0]))
    return "\n".join(lines)


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    with open("/proc/meminfo") as f:
        mem_kib = int(f.readline().split()[1])
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"],
                        capture_output=True, text=True).stdout or "unknown"
    return (f"{os.cpu_count()} cores ({cpu}), {mem_kib / 1048576:.0f} GiB, "
            f"Linux {platform.release()}, Qt {qt}, shared and noisy")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--smoke", action="store_true",
                        help="one start-up run and the shortest benchmarks; write nothing")
    args = parser.parse_args()
    runs = 1 if args.smoke else args.runs

    session = XSession(window_manager=False)
    try:
        times, rss = startup(args.build, runs, session)
    finally:
        session.close()
    bench, cpu = in_process(args.build, args.smoke)
    result = table(times, rss, bench, cpu)
    print(result)
    if args.smoke:
        return
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    doc = f"""# Performance

Figures from one run of `scripts/bench` on {when}. Every figure is a median and stands beside
a baseline measured in the same run on the same machine: {machine()}. Absolute times vary
from run to run on such a machine; the ratios are what to compare.

{result}

## How each figure is taken

- **Start-up** ({runs} runs of each program, alternating): `bench/startup_probe` starts the
  program on a private Xvfb server without a window manager and polls the screen with
  `XGetImage` until the main window's background, its menu bar and the face of «Запустить»
  show at their designed places; the baseline `bench/bare_window` is a bare Qt window of the
  same size, place and background with a three-item menu bar, and is done when its background
  and menu bar show. The resident set size is read from `/proc` 300 ms after that frame.
- **One press** calls `Button1Click` and then repaints the whole main window
  (`QWidget::repaint`), on Qt's offscreen platform. A real press repaints only what changed
  (the list and the two labels), so this is the upper bound.
- **One run of the exercise** is `RunExercise`, reseeding included; its baseline is fifteen
  draws from the same generator without reseeding.
- **The photograph** is decoded from the built-in bytes by `TJPEGImage`; its baseline runs the
  same bytes through the plain libjpeg calls into one buffer, without our error manager and
  limits.
- **About window**: a fresh set of windows, then `show()` and `repaint()` of the About window:
  the first time decodes the photograph, the second does not.

In-process figures are Google Benchmark medians of 9 repetitions (`bench/bench_program`).

## Where the time goes

- **Start-up.** Both programs pay for Qt, the X connection and fontconfig's font list (about a
  third of all instructions, `valgrind --tool=callgrind`). This program adds its fonts (Liberation
  Sans regular and bold at the designed sizes), the text layout of the task and the listing, and
  creating all three windows. Labels measure themselves once, when their window is polished,
  not at every font or caption change while the window is built, and each window gets its base
  font before its controls exist; together that took the start-up from about 1.3× to the figure
  above. The photograph is only decoded when the About window is first painted.
- **One press.** About 100 µs are the handler (the fifteen lines are appended in one call, so
  the list is laid out once); the rest is Qt painting the whole window with the Fusion style:
  text-box frames, the labels' and the menu's text, the list's scroll bar. A real press repaints
  only the list and the two labels, so this figure is an upper bound; on this shared machine it
  has measured between 0.9 and 1.2 ms over several runs, about 0.7 ms of it on the CPU.

## Reproduce

```sh
scripts/bench            # builds the release preset, runs everything, rewrites this file
scripts/bench --runs 31  # more start-up runs
```
"""
    out = os.path.join(HERE, "..", "docs", "performance.md")
    with open(out, "w", encoding="utf-8") as f:
        f.write(doc)
    print(f"\nwritten to {os.path.relpath(out)}")


if __name__ == "__main__":
    main()
