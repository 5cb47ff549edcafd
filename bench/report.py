#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every performance figure of the program beside its baseline from the same run, prints
one table and, unless --smoke, writes it with the machine's description to
docs/performance.md.

    python3 bench/report.py BUILD_DIR [--windows WINDOWS_PROGRAM_DIR X86_PROGRAM_DIR]
                            [--wine WINDOWS_BUILD_DIR X86_BUILD_DIR]
                            [--web WEB_BUILD_DIR] [--arm ARM64_CROSS_DIR] [--runs N] [--smoke]

BUILD_DIR is a build tree with array-exercise, its two baselines (bare_window and replica),
startup_probe, startup_phases and bench_program. Start-up is measured on a private Xvfb server
without a window manager, with and without a session bus, and phase by phase (callgrind counts
the instructions); the rest in-process on Qt's offscreen platform. WINDOWS_PROGRAM_DIR and
X86_PROGRAM_DIR, builds of the x64 program with the installer and of the x86 program, add
their sizes; WINDOWS_BUILD_DIR and X86_BUILD_DIR, the Windows builds with their tests
(array-exercise.exe, replica.exe and bare_window.exe), add the start-up of each under Wine
and the program's press (bench/windows_startup.py), each in the Wine prefix of its tree (wine/, made by
scripts/wine-prefix; the x86 one a 32-bit Windows);
WEB_BUILD_DIR, scripts/web's build folder, adds the page in headless Chromium beside the
replica and the bare window built the same way (bench/web_startup.py). ARM64_CROSS_DIR,
scripts/test-arm's arm64 tree, adds the start-up of the arm64 program under qemu-user beside the
bare window built and run the same way.
"""
import argparse
import datetime
import glob
import json
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from design import FRAMES, MAIN_TITLE  # noqa: E402
from press import FRAME_MS, press  # noqa: E402
from xsession import SessionBus, XSession  # noqa: E402

# Without a window manager the window's top-left corner is where it is designed to be.
ORIGIN = FRAMES[MAIN_TITLE]
GREEN = "c0dcc0"


def spot(x, y, colour):
    return f"{ORIGIN[0] + x},{ORIGIN[1] + y},{colour}"


# The client area starts below the menu bar (about 19 pixels); the spots leave room for a few
# pixels either way.
BACKGROUND = spot(220, 19 + 200, GREEN)  # between the strip and the labels
MENU_BAR = spot(400, 5, "grey")
BUTTON_FACE = spot(330, 19 + 280, "grey")  # left of the caption




WHO = ("program", "replica", "bare")


def startup(build, runs, env, programs=None, wrapper=()):
    """Median start-up time (ms) and resident set size (MiB) of the program and its two
    baselines, started in turn `runs` times each, and the program's median press to its painted
    outcome (ms) once started; or of the programs' tree given (the program and the bare window,
    no press), the probe run through `wrapper`."""
    tree = os.path.abspath(programs or build)
    program = os.path.join(tree, "app", "array-exercise")
    replica = os.path.join(tree, "bench", "replica")
    bare = os.path.join(tree, "bench", "bare_window")
    probe = os.path.join(os.path.abspath(build), "bench", "startup_probe")
    who = [f"program={program}={BACKGROUND};{MENU_BAR};{BUTTON_FACE}"
           + ("" if programs else f"={press(ORIGIN, 19)}"),
           f"replica={replica}={BACKGROUND};{MENU_BAR};{BUTTON_FACE}",
           f"bare={bare}={BACKGROUND};{MENU_BAR}"]
    if programs:
        who.pop(1)
    out = subprocess.run([*wrapper, probe, str(runs), *who], env=env, capture_output=True,
                         text=True, check=True, timeout=1800).stdout
    times, rss, presses = {}, {}, []
    for line in out.splitlines():
        label, ms, kib, press_ms = line.split()
        times.setdefault(label, []).append(float(ms))
        rss.setdefault(label, []).append(int(kib))
        if press_ms != "-":
            presses.append(float(press_ms))
    return ({k: statistics.median(v) for k, v in times.items()},
            {k: statistics.median(v) / 1024 for k, v in rss.items()},
            statistics.median(presses) if presses else None)


def in_process(build, smoke):
    args = [os.path.join(build, "bench", "bench_program"), "--benchmark_format=json"]
    if smoke:
        args.append("--benchmark_min_time=0.001")
    else:
        # Repetitions of all benchmarks interleaved at random, so that a change of the
        # machine's load during the run falls on a figure and on its baseline alike.
        args += ["--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                 "--benchmark_report_aggregates_only=true"]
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


PHASES = (
    ("before-main", "before main: libraries loaded and initialised"),
    ("qapplication", "QApplication: platform plugin, X connection"),
    ("translation", "Qt's Russian catalogue (replica: and the window icon)"),
    ("look", "style, menu font, accessibility factory"),
    ("icon", "window icon"),
    ("window", "main window built"),
    ("code-window", "program-code window built"),
    ("about-window", "About window built"),
    ("first-frame", "first frame: polish, fonts, layout, paint"),
)
# Not part of the start-up: what the program builds when the user first asks for it.
AFTER = ("after-first-frame", "at their first command: the two secondary windows")


def phases(build, env, runs, smoke):
    """Per phase of start-up, for the program and the bare window: median microseconds and
    resident set size at the phase's end (KiB) over `runs` plain runs, and (unless smoke)
    instructions counted by callgrind."""
    probe = os.path.join(build, "bench", "startup_phases")
    result = {}
    for who in WHO:
        times, resident = {}, {}
        for _ in range(runs):
            out = subprocess.run([probe, who], env=env, capture_output=True, text=True,
                                 check=True, timeout=120).stdout
            for line in out.splitlines():
                key, micros, kib = line.split("\t")
                times.setdefault(key, []).append(int(micros))
                resident.setdefault(key, []).append(int(kib))
        instructions = {}
        if not smoke:
            with tempfile.TemporaryDirectory() as tmp:
                out_file = os.path.join(tmp, "callgrind.out")
                subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}",
                                probe, who], env=env, capture_output=True, check=True,
                               timeout=600)
                for path in glob.glob(out_file + ".*"):
                    with open(path, encoding="utf-8", errors="replace") as f:
                        text = f.read()
                    key = re.search(r"^desc: Trigger: Client Request: (.*)$", text, re.M)
                    total = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
                    if key and total:
                        instructions[key.group(1)] = int(total.group(1))
        result[who] = ({k: statistics.median(v) for k, v in times.items()}, instructions,
                       {k: statistics.median(v) for k, v in resident.items()})
    return result


def phase_table(result):
    header = ["phase"]
    for who in WHO:
        header += [f"{who}: instructions", "time", "memory added"]
    rows = [tuple(header)]
    totals = {who: [0, 0, 0] for who in WHO}
    previous = {who: 0 for who in WHO}

    def cells_for(who, key, count_total):
        times, counts, resident = result[who]
        if key not in times:
            return ["—", "—", "—"]
        count = counts.get(key)
        added = resident[key] - previous[who]
        previous[who] = resident[key]
        if count_total:
            totals[who][0] += count or 0
            totals[who][1] += times[key]
            totals[who][2] = resident[key]
        return [f"{count / 1e6:.1f} M" if count is not None else "—",
                "—" if key == "before-main" else f"{times[key] / 1000:.1f} ms",
                f"{added / 1024:+.1f} MiB"]

    for key, description in PHASES:
        cells = [description]
        for who in WHO:
            cells += cells_for(who, key, True)
        rows.append(tuple(cells))
    cells = ["**to the first frame**"]
    for who in WHO:
        count, micros, kib = totals[who]
        cells.append(f"**{count / 1e6:.1f} M**" if count else "—")
        cells.append(f"**{micros / 1000:.1f} ms**")
        cells.append(f"**{kib / 1024:.1f} MiB**")
    rows.append(tuple(cells))
    cells = ["**the program's instructions to the first frame, against each baseline's**",
             "", "", ""]
    for who in WHO[1:]:
        cells += [f"**{totals['program'][0] / totals[who][0]:.2f}×**"
                  if totals[who][0] else "—", "", ""]
    rows.append(tuple(cells))
    key, description = AFTER
    cells = [description]
    for who in WHO:
        cells += cells_for(who, key, False)
    rows.append(tuple(cells))
    return markdown(rows)


def markdown(rows):
    lines = ["| " + " | ".join(r) + " |" for r in rows]
    lines.insert(1, "|" + "---|" * len(rows[0]))
    return "\n".join(lines)


def ratio_row(figure, program, baseline, what, target):
    return (figure, f"{program:.1f} ms", f"{baseline:.1f} ms ({what})",
            f"{program / baseline:.2f}×", target)


def verdict(met):
    return "met" if met else "**not met**"


def table(startups, bench, cpu):
    """The desktop's figures. Targets are what a user perceives (a press within one 60 Hz
    frame) and the same run's baselines (start-up ahead of the same windows in plain Qt); the
    rest is reported."""
    rows = [("figure", "this program", "baseline", "ratio", "target", "")]
    for condition, words in (("bus", "session bus present (as on a desktop)"),
                             ("no-bus", "no session bus")):
        times, _, _ = startups[condition]
        rows.append(ratio_row(f"start-up to first complete frame, {words}", times["program"],
                              times["replica"], "the same windows in plain Qt", "≤ 1.00×")
                    + (verdict(times["program"] <= times["replica"]),))
        rows.append(ratio_row(f"start-up to first complete frame, {words}", times["program"],
                              times["bare"], "bare window", "reported") + ("",))
    for condition, words in (("bus", "session bus present"), ("no-bus", "no session bus")):
        _, _, pressed = startups[condition]
        rows.append((f"a press: «Запустить» clicked (XTest) to the list and both labels "
                     f"painted on the screen, {words}", f"{pressed:.1f} ms", "—", "—",
                     f"≤ {FRAME_MS:.1f} ms", verdict(pressed <= FRAME_MS)))
    real = bench["BM_RealPress"]
    rows.append(("a press in the program: a click on «Запустить» through the event loop until "
                 "the list and labels are painted (offscreen)", f"{fmt_time(real)} "
                 f"({fmt_time(cpu['BM_RealPress'])} of CPU)", "—", "—",
                 f"≤ {FRAME_MS:.1f} ms", verdict(real <= FRAME_MS / 1000)))
    run, draws = bench["BM_RunExercise"], bench["BM_FifteenRawDraws"]
    rows.append(("one run of the exercise (RunExercise)", fmt_time(run),
                 f"{fmt_time(real)} (the press in the program)", f"{100 * run / real:.2f} %",
                 "≤ 1 % of a press", verdict(run <= real / 100)))
    rows.append(("one run of the exercise against fifteen raw draws (no reseed)", fmt_time(run),
                 fmt_time(draws), f"{run / draws:.1f}×", "reported", ""))
    for condition, words in (("bus", "session bus present"), ("no-bus", "no session bus")):
        _, rss, _ = startups[condition]
        rows.append((f"memory 300 ms after the first frame (median RSS, {words})",
                     f"{rss['program']:.1f} MiB",
                     f"{rss['replica']:.1f} MiB (the same windows in plain Qt)",
                     f"{rss['program'] - rss['replica']:+.1f} MiB", "reported", ""))
        rows.append((f"memory 300 ms after the first frame (median RSS, {words})",
                     f"{rss['program']:.1f} MiB", f"{rss['bare']:.1f} MiB (bare window)",
                     f"{rss['program'] - rss['bare']:+.1f} MiB", "reported", ""))
    first, second = bench["BM_AboutFirstShowing"], bench["BM_AboutSecondShowing"]
    rows.append(("About window shown and painted, first time (decodes the photograph)",
                 fmt_time(first), f"{fmt_time(second)} (second showing)",
                 f"{first / second:.1f}×", "reported", ""))
    press_all = bench["BM_PressStart"]
    rows.append(("a press with the whole main window repainted (Button1Click, then repaint)",
                 f"{fmt_time(press_all)} ({fmt_time(cpu['BM_PressStart'])} of CPU)", "—", "—",
                 "reported", ""))
    ours, plain = bench["BM_DecodeWithTJPEGImage"], bench["BM_DecodeWithPlainLibjpeg"]
    rows.append(("decoding the photograph (TJPEGImage)", fmt_time(ours),
                 f"{fmt_time(plain)} (plain libjpeg)", f"{ours / plain:.2f}×", "reported", ""))
    return markdown(rows)


def windows_sizes(build, build_x86):
    """The sizes of the Windows programs and the installers, and of the programs' sections."""
    setup = os.path.join(build, "array-exercise-setup.exe")
    cache = {}
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            cache[key.split(":")[0]] = value
    # Qt keeps its version in the file that Qt6ConfigVersion.cmake includes.
    version = re.search(r'set\(PACKAGE_VERSION "([^"]+)"\)', open(
        os.path.join(cache["Qt6_DIR"], "Qt6ConfigVersionImpl.cmake"), encoding="utf-8").read())
    mb = lambda n: f"{n:,} bytes ({n / 1e6:.1f} MB)"
    rows = [("file", "size", "target")]
    for name, tree, objdump in (("x64", build, "x86_64-w64-mingw32-objdump"),
                                ("x86", build_x86, "i686-w64-mingw32-objdump")):
        exe = os.path.join(tree, "array-exercise.exe")
        sections = subprocess.run([objdump, "-h", exe], capture_output=True, text=True,
                                  check=True).stdout
        parts = {m.group(1): int(m.group(2), 16)
                 for m in re.finditer(r"^\s*\d+\s+(\.\w+)\s+([0-9a-f]+)", sections, re.M)}
        rows.append((f"`array-exercise.exe`, {name}", mb(os.path.getsize(exe)), "reported"))
        for section in (".text", ".rdata", ".data", ".pdata", ".xdata", ".reloc"):
            if section in parts:
                rows.append((f"of the {name} program: `{section}`", mb(parts[section]), ""))
    rows.append(("`array-exercise-setup.exe` (the installer, both programs)",
                 mb(os.path.getsize(setup)), "reported"))
    # Each Windows Installer package beside the program it holds.
    for name, tree in (("x64", build), ("x86", build_x86)):
        package = os.path.getsize(os.path.join(tree, f"array-exercise-{name}.msi"))
        program = os.path.getsize(os.path.join(tree, "array-exercise.exe"))
        rows.append((f"`array-exercise-{name}.msi` (the package, the {name} program)",
                     f"{mb(package)}, {package / program:.2f}× the program", "≤ 0.50×"))
    return (f"Built by `scripts/windows --program` against the static Qt "
            f"{version.group(1) if version else ''} for Windows that `scripts/windows-deps` "
            f"builds from Debian's source, linked by lld.\n\n" + markdown(rows))


def wine_startup(build, build_x86, runs):
    """Start-up of each Windows program under Wine beside the bare window built the same way,
    in its tree's Wine prefix (a 32-bit Windows for x86)."""
    sys.path.insert(0, HERE)
    from windows_startup import measure
    tables = []
    for name, tree in (("x64", build), ("x86", build_x86)):
        # The tree's prefix, and Wine's loader for its architecture (its tests' emulator).
        with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as f:
            loader = re.search(r"^CMAKE_CROSSCOMPILING_EMULATOR:\w+=(.*)$", f.read(),
                               re.MULTILINE).group(1)
        saved = {key: os.environ.get(key) for key in ("WINEPREFIX", "ARRAY_EXERCISE_RUNNER")}
        os.environ["WINEPREFIX"] = os.path.abspath(os.path.join(tree, "wine"))
        os.environ["ARRAY_EXERCISE_RUNNER"] = loader
        try:
            tables.append(f"{name}:\n\n" + measure(
                *(os.path.join(tree, exe) for exe in
                  ("array-exercise.exe", "replica.exe", "bare_window.exe")), runs))
        finally:
            for key, value in saved.items():
                if value is None:
                    os.environ.pop(key, None)
                else:
                    os.environ[key] = value
    wine = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    return (f"With {wine}. The time runs from the start of `wine PROGRAM.exe`, with no other "
            f"Wine process running (so Wine's server starts with it), until the window is on "
            f"the screen, complete (Xvfb with openbox); the program, the replica and the bare "
            f"window are static MinGW-w64 builds against the same Qt, started in turn, {runs} "
            f"times each; the x86 ones in a 32-bit Windows (Wine's 32-bit half alone). Once "
            f"the program's window is complete and its memory read, the probe clicks "
            f"«Запустить» (XTest) and times from the button's release until the list and both "
            f"labels have changed on the screen.\n\n" + "\n\n".join(tables))


def arm_startup(build, arm, runs, env):
    """Start-up of the arm64 program under qemu-user's emulation beside the bare window built
    and run the same way (scripts/test-arm's cross tree), on the same Xvfb server."""
    wrapper = [os.path.join(HERE, "..", "scripts", "test-arm"), "--run", "arm64"]
    times, _, _ = startup(build, runs, env, programs=arm, wrapper=wrapper)
    qemu = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "qemu-user-static", "qemu-user"],
                          capture_output=True, text=True).stdout.strip()
    rows = [("figure", "this program", "baseline", "ratio"),
            ratio_row("start-up to first complete frame, arm64 under emulation, no session bus",
                      times["program"], times["bare"], "bare window, arm64, the same way",
                      "reported")[:4]]
    return (f"The program and the bare window cross-built for arm64 (`scripts/test-arm "
            f"--suites arm64`), each started {runs} times in turn on this machine's Xvfb "
            f"under qemu-user {qemu} (registered with binfmt_misc in a namespace of the "
            f"probe's own), measured as the native start-up is. Emulation is the same for both, "
            f"so the ratio is what compares with the native one; the times are not a board's."
            f"\n\n" + markdown(rows))


def web_startup(build, runs):
    """The page in headless Chromium beside the replica and the bare window built the same
    way."""
    sys.path.insert(0, HERE)
    from web_startup import measure
    table_text = measure(build, runs)
    chromium = subprocess.run(["chromium", "--version"], capture_output=True,
                              text=True).stdout.strip()
    return (f"With {chromium}, headless, from a static server on the loopback address. The "
            f"bytes are what the browser loads (the page, Qt's loader, the program's script and "
            f"module), compressed with gzip -9 as a server would send them; the time runs from "
            f"the start of the navigation, with the browser's cache off, to the first frame "
            f"that shows the main window. The three pages are built alike (Qt for WebAssembly, "
            f"static, one thread) and loaded in turn, {runs} times each; then the page again "
            f"once its service worker keeps its files.\n\n" + table_text
            + "\n\n" + web_engines(build, runs))


def web_engines(build, runs):
    """The page beside the replica in Firefox and WebKit (bench/web_engines.mjs, under a
    virtual display for WebKit)."""
    versions = [subprocess.run(command, capture_output=True, text=True).stdout.strip()
                for command in (["firefox-esr", "--version"],
                                ["dpkg-query", "-W", "-f=WebKitGTK ${Version}",
                                 "webkit2gtk-driver"])]
    done = subprocess.run(["xvfb-run", "-a", "node", os.path.join(HERE, "web_engines.mjs"),
                           build, "--runs", str(runs)], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("bench/web_engines.mjs failed:\n" + done.stderr)
    return (f"In {versions[0]} and {versions[1]} (the same server, nothing kept between loads),"
            f" the time from the start of the navigation until the main window is in the page, "
            f"polled once the page has loaded (a little late, alike for both pages); {runs} "
            f"loads of each in turn:\n\n" + done.stdout.strip())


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
    # The host's own Qt: a foreign architecture's copy of the package may be installed too.
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True,
                          text=True).stdout.strip()
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", f"libqt6core6:{arch}"],
                        capture_output=True, text=True).stdout or "unknown"
    return (f"{len(os.sched_getaffinity(0))} cores ({cpu}), {mem_kib / 1048576:.0f} GiB, "
            f"Linux {platform.release()}, Qt {qt}, shared and noisy")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--windows", nargs=2, metavar=("X64", "X86"),
                        help="builds of the Windows programs, x64 and x86, for their sizes")
    parser.add_argument("--wine", nargs=2, metavar=("X64", "X86"),
                        help="the Windows builds with their tests, for start-up under Wine")
    parser.add_argument("--web", help="scripts/web's build folder, for the page in a browser")
    parser.add_argument("--arm", help="scripts/test-arm's arm64 cross tree (build/cross-arm64), "
                                      "for start-up under emulation")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--smoke", action="store_true",
                        help="one start-up run and the shortest benchmarks, no callgrind; "
                             "write nothing")
    args = parser.parse_args()
    runs = 1 if args.smoke else args.runs

    session = XSession(window_manager=False)
    try:
        lone = {k: v for k, v in session.env.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        startups = {"no-bus": startup(args.build, runs, lone)}
        arm = arm_startup(args.build, args.arm, runs, lone) if args.arm else ""
        bus = SessionBus()
        try:
            desktop = dict(session.env, DBUS_SESSION_BUS_ADDRESS=bus.address)
            startups["bus"] = startup(args.build, runs, desktop)
            phase_result = phases(args.build, desktop, 1 if args.smoke else 9, args.smoke)
        finally:
            bus.close()
    finally:
        session.close()
    bench, cpu = in_process(args.build, args.smoke)
    result = table(startups, bench, cpu)
    phase_figures = phase_table(phase_result)
    sizes = windows_sizes(*args.windows) if args.windows else ""
    wine = wine_startup(*args.wine, 1 if args.smoke else 11) if args.wine else ""
    web = web_startup(args.web, 1 if args.smoke else 15) if args.web else ""
    print(result)
    print()
    print(phase_figures)
    for section in (sizes, wine, web, arm):
        if section:
            print()
            print(section)
    if args.smoke:
        return
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    analysis_file = os.path.join(HERE, "..", "docs", "performance-analysis.md")
    doc = f"""# Performance

Every figure on this page comes from one run of `scripts/bench`, on {when}, and is a median
beside a baseline measured in the same run on the same machine: {machine()}. Absolute times
vary from run to run on such a machine; the ratios are what to compare. `scripts/bench` writes
this page whole. What the figures say, what was decided for them and why, and the open risks:
[performance-analysis.md](performance-analysis.md); where a figure is marked **not met**, it
says why and what would meet it ([the targets](performance-analysis.md#the-targets)).

{result}

## Start-up, phase by phase

The same start-up in steps (`bench/startup_phases`, session bus present), for the program and
both baselines: instructions counted by callgrind, which the machine's load does not change;
the median time of 9 plain runs; and how much the resident set grew in the phase (median; its
total at the first frame, in the "to the first frame" row). The program builds each secondary
window at the first command that shows it: the last row, not part of the start-up. The bare
window has no
catalogue, style, icon or secondary windows: its rows there are empty; it loads its only font at its first frame, where the others have loaded theirs while
building the main window.

{phase_figures}
{"" if not sizes else chr(10) + "## The Windows program's size" + chr(10) + chr(10) + sizes + chr(10)}
{"" if not wine else chr(10) + "## The Windows program under Wine" + chr(10) + chr(10) + wine + chr(10)}
{"" if not web else chr(10) + "## The page in a browser" + chr(10) + chr(10) + web + chr(10)}
{"" if not arm else chr(10) + "## The arm64 program under emulation" + chr(10) + chr(10) + arm + chr(10)}
## How each figure is taken

- **Start-up** ({runs} runs of each program, in turn, in each condition): `bench/startup_probe`
  starts the program on a private Xvfb server without a window manager and polls the screen
  with `XGetImage` until the main window's background, its menu bar and the face of
  «Запустить» show at their designed places; the baseline `bench/bare_window` is a bare Qt
  window of the same size, place and background with a three-item menu bar, and is done when
  its background and menu bar show; the baseline `bench/replica` is the program's three windows
  written directly in Qt (`bench/Replica.h`: the same controls, fonts, colours, texts, pictures
  and places, each font set before its text, both secondary windows built hidden before the
  event loop), done when the program is. "Session bus present" starts a private D-Bus session bus
  with the accessibility bus on it first, as every desktop has them; "no session bus" runs
  without one. The resident set size is read from `/proc` 300 ms after that frame.
- **A press from outside**: once the window is complete and its memory read, the probe moves
  the pointer to the middle of «Запустить» and clicks (XTest, as a mouse does), then polls the
  screen until the inside of the element list and the lines of both result labels all differ
  from what they showed before; the time runs from the button's release. One press per start,
  the first. In the page, the driver's click at the button, timed in the page
  (`bench/press_probe.js`) from the release event's own time stamp to the first picture Qt puts
  on its canvas after the program has announced the outcome; the median of {runs} presses in one
  page.
- **The page slowed down** (Chromium's `Emulation.setCPUThrottlingRate`, 4): the first frame as
  above; the total blocking time from Chromium's trace of each load, as Lighthouse counts it:
  every main-thread event that no other holds is a task, and each task's part over 50 ms after
  the first contentful paint counts, until 2 s after the first frame.
- **One real press** in the program is a click on «Запустить» sent through Qt's window-system
  interface (`QTest::mouseClick` on the window), then one pass of the event loop, which paints
  what the press changed: the list and the two labels. Qt's offscreen platform.
- **About window**: a fresh set of windows, then `show()` and one pass of the event loop, which
  paints it: the first time decodes the photograph, the second does not.
- **A press with the whole window repainted** calls `Button1Click` and `QWidget::repaint` of the
  main window: an upper bound of what a press can cost.
- **One run of the exercise** is `RunExercise`, reseeding included, against the press in the
  program (its target) and against fifteen draws from the same generator without reseeding.
- **The photograph** is decoded from the built-in bytes by `TJPEGImage`; its baseline runs the
  same bytes through the plain libjpeg calls into one buffer, without our error manager and
  limits.

In-process figures are Google Benchmark medians of 9 repetitions (`bench/bench_program`).

## Reproduce

```sh
scripts/bench            # builds the release preset, the Windows program and the page,
                         # runs everything, rewrites this file
scripts/bench --runs 31  # more start-up runs
```
"""
    out = os.path.join(HERE, "..", "docs", "performance.md")
    with open(out, "w", encoding="utf-8") as f:
        f.write(doc)
    if not os.path.exists(analysis_file):
        print("note: docs/performance-analysis.md is missing")
    print(f"\nwritten to {os.path.relpath(out)}")


if __name__ == "__main__":
    main()
