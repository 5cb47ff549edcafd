#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants one fault a user would notice in the program's own code at a time, runs suites on it,
and puts the code back: a check that the suites notice when a behaviour breaks. Each fault is
a text in a file replaced by another; each run builds and tests one of the trees (Linux, the
Windows program under Wine, the page in Chromium, Firefox and WebKit) and prints which tests
failed. Nothing is kept: every planted file is restored, also when the run is interrupted.

    python3 tests/faults/plant.py [--where linux|wine|web] [FAULT-NAME...]

Run from a tree that scripts/test has built (build/ci, build/windows, build/web): the builds
here are incremental.
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Fault:
    """A fault: in the file at `path`, `text` replaced by `planted`; for a fault that takes more
    than one change, both are tuples of the same length, each text once in the file."""
    def __init__(self, name, noticed, path, text, planted, where=("linux",)):
        self.name, self.noticed, self.path = name, noticed, path
        self.texts = text if isinstance(text, tuple) else (text,)
        self.planteds = planted if isinstance(planted, tuple) else (planted,)
        self.where = where


# What a user would notice, and where in the code it is planted.
FAULTS = [
    Fault("range", "an element of 120, one past the range",
          "exercise/Exercise.h", "DrawRange = 135;", "DrawRange = 136;"),
    Fault("largest", "the largest element shown as the smallest",
          "exercise/Exercise.cpp", "v < min)", "v > min)", ("linux", "wine", "web")),
    Fault("ties", "the last of equal smallest elements named, not the first",
          "exercise/Exercise.cpp", "v < min)", "v <= min)"),
    Fault("index", "the index counted from 0",
          "exercise/Exercise.cpp", "nomer = i;", "nomer = i - 1;"),
    Fault("same-array", "every start of the program draws the same first array",
          "exercise/Exercise.cpp", "    rtl::Randomize();\n", "\n"),
    Fault("line", "an element line worded otherwise",
          "exercise/Exercise.cpp", '"-й элемент = "', '"-й элемент: "'),
    Fault("caption", "the smallest element's caption without its space",
          "exercise/Exercise.cpp", '"Наименьший элемент массива: "',
          '"Наименьший элемент массива:"'),
    Fault("list-kept", "a press adds to the old list instead of replacing it",
          "ui/Unit1.cpp", "    ui_->Memo2->clear();\n", "\n"),
    Fault("silent", "a screen reader hears nothing after a press",
          "platform/accessibility/Announcer.cpp",
          "    QAccessible::updateAccessibility(&shown);\n", "\n"),
    Fault("place", "the main window two pixels off its designed place",
          "ui/Unit1.cpp", "kFramePosition{258, 128}", "kFramePosition{260, 128}",
          ("linux", "wine", "web")),
    Fault("green", "the main window's green a shade off",
          "platform/design/Design.cpp", "qRgb(192, 220, 192)", "qRgb(192, 222, 192)"),
    Fault("shadow", "the secondary windows in the wrong system colour",
          "platform/design/Design.cpp", '{"clBtnShadow", QPalette::Dark}',
          '{"clBtnShadow", QPalette::Mid}'),
    Fault("tooltip", "the element list's tooltip gone after 5 seconds instead of 2.5",
          "platform/design/Design.h", "ToolTipDurationMs = 2500;", "ToolTipDurationMs = 5000;"),
    Fault("listing", "the listing not the one built in",
          "ui/Unit2.cpp", 'QStringLiteral(":/listing/Unit1.cpp")',
          'QStringLiteral(":/listing/missing.cpp")'),
    Fault("link", "the links open the site's text, not the channel's address",
          "ui/Unit3.cpp", "platform::ShellOpen(FromView(ChannelAddress));",
          "platform::ShellOpen(FromView(SiteAddressText));", ("linux", "wine", "web")),
    Fault("photo-always", "the photograph's click hands on ya.jpg even where there is none",
          "platform/shell/SystemShellDocument.cpp",
          "return file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl();",
          "return QUrl::fromLocalFile(file.absoluteFilePath());"),
    Fault("enter", "Return on a link or the photograph does nothing",
          "platform/controls/ClickableControl.cpp", "    if (enter && !event->isAutoRepeat()",
          "    if (false && enter && !event->isAutoRepeat()", ("linux", "wine")),
    Fault("no-press", "a screen reader's press of a link does nothing",
          "platform/accessibility/Accessibility.cpp", "            control_->click();\n", "\n"),
    Fault("exit", "«Выход» leaves the program running",
          "ui/Unit1.cpp", "void TForm1::N3Click() {\n    close();", "void TForm1::N3Click() {\n",
          ("linux", "wine", "web")),
    Fault("f10-modal", "F10 in an open secondary window puts the keyboard on the main window's "
          "menu bar", "platform/accessibility/MenuBarKeyboard.cpp",
          ("    bar.installEventFilter(this);\n}",
           "    if (watched == &bar_ && event->type() == QEvent::KeyPress) {"),
          ("    bar.installEventFilter(this);\n"
           "    QCoreApplication::instance()->installEventFilter(this);\n}",
           "    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&\n"
           "        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F10 &&\n"
           "        static_cast<QWidget*>(watched)->window() != bar_.window()) {\n"
           "        ToggleKeyboardMode(bar_);\n        return true;\n    }\n"
           "    if (watched == &bar_ && event->type() == QEvent::KeyPress) {"),
          ("linux", "wine", "web")),
    Fault("modeless", "the main window goes on taking input while a secondary window is open",
          "platform/application/ShowModal.cpp", "    return exec();", "    show();\n    return 0;"),
    Fault("listing-editable", "the listing can be typed into",
          "ui/Unit2.ui", "<set>Qt::TextSelectableByKeyboard|Qt::TextSelectableByMouse</set>",
          "<set>Qt::TextEditorInteraction</set>"),
    Fault("resizable", "the windows can be resized and maximised",
          "platform/application/Forms.cpp", "    window.setFixedSize(window.size());",
          "    window.resize(window.size());"),
    Fault("tab-order", "Tab reaches the list before «Запустить»",
          "ui/Unit1.ui", "  <tabstop>Button1</tabstop>\n  <tabstop>Memo2</tabstop>",
          "  <tabstop>Memo2</tabstop>\n  <tabstop>Button1</tabstop>"),
    Fault("task-text", "the task's range worded as up to 119",
          "ui/Unit1.ui", "от -15 до 120.", "от -15 до 119."),
    Fault("photo-folder", "the photograph's click looks for ya.jpg in the home folder, not the "
          "folder the program was started in",
          "platform/shell/SystemShellDocument.cpp", "QFileInfo file(QDir::current(), name);",
          "QFileInfo file(QDir::home(), name);"),
    Fault("style", "Windows 11 gets Qt's own style, not the designed one",
          "platform/application/Application.cpp", 'QStringLiteral("windows11"), Qt::CaseInsensitive',
          'QStringLiteral("windows-11"), Qt::CaseInsensitive', ("linux", "wine")),
    Fault("notification-swapped", "the system notification after a press (Qt before 6.8 on "
          "Windows) carries its activity name for its text",
          "platform/accessibility/SystemAnnouncement_win.cpp",
          "NotificationProcessingAll, text, activity);",
          "NotificationProcessingAll, activity, text);", ("wine",)),
    Fault("button-tooltip", "«Запустить» shows a tooltip, which only the element list has",
          "ui/Unit1.cpp", "    FinishDesign(kFramePosition);\n",
          "    FinishDesign(kFramePosition);\n"
          "    ui_->Button1->setToolTip(QStringLiteral(\"Заполнить массив\"));\n",
          ("linux", "wine", "web")),
    Fault("menu-press-waits", "a screen reader's press of «Код программы» returns only once the "
          "window has closed", "ui/Unit1.cpp", "&TForm1::N1Click, Qt::QueuedConnection);",
          "&TForm1::N1Click);"),
    Fault("modeless-page", "on the page, the main window goes on taking input while a "
          "secondary window is open", "platform/application/ShowModal_wasm.cpp",
          "    open();\n", "    show();\n", ("web",)),
    Fault("picture-limit", "a picture four times too large decoded",
          "platform/picture/TJPEGImage.h", "maxPixels = 4096U * 4096U;",
          "maxPixels = 8192U * 8192U;"),
]

# How each tree is built and tested: the commands, run from the root; the failed tests are read
# from what they print.
SUITES = {
    "linux": [["cmake", "--build", "--preset", "ci"],
              ["ctest", "--preset", "ci", "-j6", "-E", "e2e.package|e2e.installed|Soak|bench"]],
    "wine": [["cmake", "--build", "--preset", "windows"],
             ["ctest", "--preset", "windows", "-E", "installer|bench"]],
    "web": [["scripts/web", "--build-only"],
            ["/usr/bin/python3", "-m", "unittest", "test_page"],
            ["xvfb-run", "-a", "node", "--test", "engines.test.mjs"]],
}
# ctest's list of what did not pass: a test's name (a parameterised one followed by "# GetParam()
# = ..."), then why: Failed, Timeout, SEGFAULT, Subprocess aborted and the like; what was only
# skipped is not a failure.
FAILED = re.compile(r"^\s*\d+ - (\S+)(?: +#.*?)? \((?!Skipped\)|Disabled\))[^)]*\)$"
                    r"|^(?:FAIL|ERROR): (\S+)|^\s*not ok \d+ - (.+)$", re.M)


def run_suites(where):
    """The failed tests' names, or None where the build itself failed."""
    failed = []
    env = dict(os.environ, ARRAY_EXERCISE_PAGE=os.path.join(ROOT, "build", "web", "page"))
    for command in SUITES[where]:
        cwd = os.path.join(ROOT, "tests", "web") if command[0] != "scripts/web" and \
            where == "web" else ROOT
        done = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True)
        if command is SUITES[where][0] and done.returncode != 0:
            return None
        failed += [next(g for g in m.groups() if g) for m in FAILED.finditer(
            done.stdout + done.stderr)]
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--where", choices=SUITES, default="linux")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    chosen = [f for f in FAULTS if (f.name in args.names if args.names else args.where in f.where)]
    unknown = set(args.names) - {f.name for f in FAULTS}
    if unknown:
        sys.exit(f"plant: no fault named {', '.join(sorted(unknown))}")
    unnoticed = []
    for fault in chosen:
        path = os.path.join(ROOT, fault.path)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        changed = original
        for text, planted in zip(fault.texts, fault.planteds, strict=True):
            if changed.count(text) != 1:
                sys.exit(f"plant: {fault.name}: the text to replace is not once in {fault.path}")
            changed = changed.replace(text, planted)
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(changed)
            failed = run_suites(args.where)
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
        if failed is None:
            verdict = "the build fails"
        elif failed:
            verdict = "noticed by " + ", ".join(sorted(set(failed)))
        else:
            verdict = "NOT NOTICED"
            unnoticed.append(fault.name)
        print(f"{args.where}: {fault.name} ({fault.noticed}): {verdict}", flush=True)
    # Rebuilt as it is, so that the tree is left as it was found.
    subprocess.run(SUITES[args.where][0], cwd=ROOT, capture_output=True)
    if unnoticed:
        sys.exit(f"plant: not noticed: {', '.join(unnoticed)}")


if __name__ == "__main__":
    main()
