#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's targets in layers, and the build keeping them: code in a target reaches the
headers of the targets below it that it uses, and never a header of a target above it.

Each target's code is compiled exactly as the build compiles it (its command in the build's
compile_commands.json), preprocessing a file that includes one header of another target:

    python3 test_layering.py BUILD/compile_commands.json
"""
import json
import os
import re
import shlex
import subprocess
import sys
import unittest

# Lowest first, each with its folder and one header of its own, as code includes it.
LAYERS = [
    ("rtl", "rtl/", "rtl/Random.h"),
    ("exercise", "exercise/", "Exercise.h"),
    ("picture", "platform/picture/", "TJPEGImage.h"),
    ("controls", "platform/controls/", "ClickableControl.h"),
    ("design", "platform/design/", "Design.h"),
    ("accessibility", "platform/accessibility/", "Announcer.h"),
    ("shell", "platform/shell/", "Shell.h"),
    ("application", "platform/application/", "Forms.h"),
    ("ui", "ui/", "Unit1.h"),
]

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COMPILE_COMMANDS = None


def command_of(folder):
    """The compiler's arguments for a source of the target in `folder`, without the source and
    the output: what any code of that target is compiled with, and where."""
    prefix = os.path.join(SOURCE_ROOT, folder)
    with open(COMPILE_COMMANDS, encoding="utf-8") as f:
        entries = json.load(f)
    for entry in entries:
        if entry["file"].startswith(prefix) and entry["file"].endswith(".cpp"):
            args = entry.get("arguments") or shlex.split(entry["command"])
            kept, skip = [], False
            for arg in args:
                if skip:
                    skip = False
                elif arg in ("-o", "-c"):
                    skip = True
                elif arg != entry["file"]:
                    kept.append(arg)
            return kept, entry["directory"]
    raise AssertionError(f"no compile command for a source in {folder}")


def preprocess(folder, header):
    args, directory = command_of(folder)
    return subprocess.run(args + ["-E", "-x", "c++", "-o", os.devnull, "-"],
                          input=f'#include "{header}"\n', text=True, cwd=directory,
                          capture_output=True, check=False)


class Layering(unittest.TestCase):
    def test_each_target_reaches_its_own_header(self):
        # The probe itself works: a target's own header is found with its own command.
        for target, folder, header in LAYERS:
            with self.subTest(target=target):
                result = preprocess(folder, header)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_no_target_reaches_a_header_of_a_target_above_it(self):
        for i, (target, folder, _) in enumerate(LAYERS):
            for above, _, header in LAYERS[i + 1:]:
                with self.subTest(target=target, above=above):
                    result = preprocess(folder, header)
                    self.assertNotEqual(result.returncode, 0,
                                        f"{target} can include {header} of {above}")
                    self.assertRegex(result.stderr,
                                     re.escape(header) + r"['\"]?:? (No such file|file not found)")


if __name__ == "__main__":
    COMPILE_COMMANDS = sys.argv.pop(1)
    unittest.main(verbosity=2)
