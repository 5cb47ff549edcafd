# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every shell script of the tree passes Debian's shellcheck at its default severity, with the
files each one sources followed (.shellcheckrc: beside the script)."""
import os
import subprocess
import unittest

TOP = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SKIPPED = {".git", "build", "node_modules"}


def shell_scripts():
    """The tree's files that start with a shell's #! line."""
    found = []
    for folder, subfolders, files in os.walk(TOP):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED)
        for name in sorted(files):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                first = f.readline()
            if first.startswith(b"#!") and first.split(b"/")[-1].split()[-1] in (b"bash", b"sh"):
                found.append(os.path.relpath(path, TOP))
    return found


class Shellcheck(unittest.TestCase):
    def test_the_shell_scripts_are_clean(self):
        scripts = shell_scripts()
        # The scripts people run are among them (the search itself works).
        self.assertIn(os.path.join("scripts", "test"), scripts)
        self.assertIn(os.path.join(".ci", "run"), scripts)
        done = subprocess.run(["shellcheck", *scripts], cwd=TOP, capture_output=True, text=True,
                              timeout=300)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


if __name__ == "__main__":
    unittest.main()
