# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every script refuses an unknown, misplaced or malformed option at once: exit 2 and a usage
line, before it installs, builds or starts anything. The commands that would do any of that
are stand-ins on PATH that only write down that they were called."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
# What a script that went on would call first, whichever it is.
STAND_INS = ("apt-get", "sudo", "cmake", "ctest", "dpkg-buildpackage", "debootstrap", "wine",
             "wineboot", "wine64", "npm", "python3", "lintian", "chroot", "xvfb-run", "git",
             "unshare", "dpkg-parsechangelog", "clang")

# (script, arguments, environment): each one bad.
CASES = (
    ("bench", ["--bogus"], {}),
    ("bench", ["--runs"], {}),
    ("bench", ["--runs", "0"], {}),
    ("check-reproducible", ["--keep", "--keep"], {}),
    ("check-reproducible", ["keep"], {}),
    ("debian-mirror", ["/etc/apt", "/etc/apt"], {}),
    ("debian-mirror", ["--folder"], {}),
    ("debian-source", [], {}),
    ("debian-source", ["qt6-base", "libjpeg-turbo"], {}),
    ("fuzz", ["0"], {}),
    ("fuzz", ["a-minute"], {}),
    ("fuzz", ["60", "60"], {}),
    ("package", ["--bogus"], {}),
    ("package", ["--out"], {}),
    ("package", ["--out", "--source"], {}),
    ("release", ["--sign"], {}),
    ("run", ["--fast"], {}),
    ("screenshots", ["--windows", "--linux"], {}),
    ("setup", ["everything"], {}),
    ("sign", [], {}),
    ("sign", ["--bogus"], {}),
    ("sign", ["--check", "extra"], {}),
    ("bill-of-materials", ["build/release-files"], {}),
    ("bill-of-materials", ["--bogus", "1.0.0", "build/web/page"], {}),
    ("test", ["--bogus"], {}),
    ("test", ["-L"], {}),
    ("test", ["-L", "unit", "--no-test"], {}),
    ("test", [], {"ARRAY_EXERCISE_JOBS": "0"}),
    ("test", [], {"ARRAY_EXERCISE_JOBS": "many"}),
    ("test-in-chroot", ["sid"], {}),
    ("test-in-chroot", ["--run-only", "--deb"], {}),
    ("test-in-chroot", ["trixie", "bookworm"], {}),
    ("test-in-chroot", ["--deb", "--bogus"], {}),
    ("web", ["--port"], {}),
    ("web", ["--port", "eighty"], {}),
    ("web", ["--port", "70000"], {}),
    ("web", ["--build-only", "--port", "8080"], {}),
    ("web-deps", ["--bogus"], {}),
    ("windows", ["-L", "gui", "--no-test"], {}),
    ("windows", ["--program", "--no-test"], {}),
    ("windows", ["--bogus"], {}),
    ("windows", [], {"ARRAY_EXERCISE_JOBS": "-1"}),
    ("windows-deps", ["arm64"], {}),
    ("windows-deps", ["x86_64", "i686"], {}),
    ("wine-prefix", [], {}),
    ("wine-prefix", ["a", "b"], {}),
    ("architecture", ["--write"], {}),
    ("apt-repository", ["--key"], {}),
    ("apt-repository", ["--key", "KEY", "--out", "folder"], {}),
    ("apt-repository", ["--check", "--key", "KEY", "--out", "folder", "a.deb"], {}),
    ("apt-repository", ["--sign", "KEY"], {}),
    ("package", ["--arch"], {}),
    ("package", ["--arch", "riscv64"], {}),
    ("release", ["--apt-key"], {}),
    ("release", ["--apt-key", "--apt-url", "https://example.com/apt/"], {}),
    ("release", ["--apt-url", "https://example.com/apt/"], {}),
    ("test-arm", ["--bogus"], {}),
    ("test-arm", ["i386"], {}),
    ("test-arm", ["--suites", "--package"], {}),
    ("test-arm", ["--run", "riscv64", "true"], {}),
    ("test-arm", ["--run", "arm64"], {}),
    ("test-arm", [], {"ARRAY_EXERCISE_JOBS": "0"}),
    ("test-apt-repository", ["sid"], {}),
    ("test-apt-repository", ["--bogus"], {}),
    ("setup-sizes", ["--release", "13"], {}),
)


class Options(unittest.TestCase):
    def test_bad_options_are_refused_before_anything_is_done(self):
        work = tempfile.mkdtemp(prefix="options-test-")
        self.addCleanup(shutil.rmtree, work, True)
        stand_ins = os.path.join(work, "bin")
        os.mkdir(stand_ins)
        log = os.path.join(work, "calls")
        for name in STAND_INS:
            path = os.path.join(stand_ins, name)
            with open(path, "w") as f:
                f.write(f'#!/bin/sh\necho "{name} $*" >>"{log}"\nexit 1\n')
            os.chmod(path, 0o755)
        for script, arguments, extra in CASES:
            with self.subTest(script=script, arguments=arguments, environment=extra):
                if os.path.exists(log):
                    os.remove(log)
                env = dict(os.environ, PATH=stand_ins + os.pathsep + os.environ["PATH"],
                           **extra)
                command = [os.path.join(SCRIPTS, script), *arguments]
                with open(command[0], "rb") as f:
                    if b"python" in f.readline():
                        # Python scripts by this interpreter: python3 on PATH is a stand-in.
                        command.insert(0, sys.executable)
                done = subprocess.run(command, env=env,
                                      capture_output=True, text=True, timeout=60,
                                      stdin=subprocess.DEVNULL)
                self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
                if not extra:
                    self.assertIn("usage: scripts/" + script, done.stderr)
                else:
                    self.assertIn("ARRAY_EXERCISE_JOBS", done.stderr)
                self.assertFalse(os.path.exists(log), open(log).read()
                                 if os.path.exists(log) else "")


if __name__ == "__main__":
    unittest.main()
