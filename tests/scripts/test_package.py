# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/package refuses what it cannot build before it writes anything: an architecture it
does not build for, and a cross build whose toolchain is not installed (a stand-in
dpkg-checkbuilddeps that finds the libraries unmet). Nothing is built."""
import os
import shutil
import stat
import subprocess
import tempfile
import unittest

PACKAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                       "package")
NATIVE = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                        check=True).stdout.strip()
FOREIGN = next(a for a in ("arm64", "armhf") if a != NATIVE)


class Package(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="package-test-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.out = os.path.join(self.dir, "out")

    def package(self, *args, path=None):
        env = dict(os.environ)
        if path:
            env["PATH"] = path + os.pathsep + env["PATH"]
        return subprocess.run([PACKAGE, *args, "--out", self.out, "--no-setup"], env=env,
                              capture_output=True, text=True, stdin=subprocess.DEVNULL,
                              timeout=60)

    def test_an_architecture_it_does_not_build_for_is_refused_at_once(self):
        # Debian architectures all (riscv64, i386), a name in another case, none at all.
        for arch in ("riscv64", "i386", "ARM64", "arm", ""):
            with self.subTest(arch=arch):
                done = self.package("--arch", arch)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(f"unknown architecture '{arch}'", done.stderr)
                self.assertIn("usage: scripts/package", done.stderr)
                self.assertFalse(os.path.exists(self.out))
        done = subprocess.run([PACKAGE, "--arch"], capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 2)
        self.assertIn("usage: scripts/package", done.stderr)

    def test_a_missing_cross_toolchain_is_named_and_nothing_is_written(self):
        fakes = os.path.join(self.dir, "bin")
        os.mkdir(fakes)
        checker = os.path.join(fakes, "dpkg-checkbuilddeps")
        with open(checker, "w") as f:
            f.write("#!/bin/sh\necho 'dpkg-checkbuilddeps: error: Unmet build dependencies: "
                    "qt6-base-dev libjpeg-dev' >&2\nexit 1\n")
        os.chmod(checker, stat.S_IRWXU)
        # The cross compiler there, installed or not on this machine: the libraries are what
        # is missing.
        gnu = subprocess.run(["dpkg-architecture", "-a", FOREIGN, "-q", "DEB_HOST_GNU_TYPE"],
                             capture_output=True, text=True, check=True).stdout.strip()
        compiler = os.path.join(fakes, f"{gnu}-g++")
        with open(compiler, "w") as f:
            f.write("#!/bin/sh\nexit 0\n")
        os.chmod(compiler, stat.S_IRWXU)
        done = self.package("--arch", FOREIGN, path=fakes)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn(f"the cross toolchain for {FOREIGN} is missing", done.stderr)
        self.assertIn("Unmet build dependencies: qt6-base-dev libjpeg-dev", done.stderr)
        self.assertIn(f"scripts/setup cross-{FOREIGN}", done.stderr)
        self.assertFalse(os.path.exists(self.out))


if __name__ == "__main__":
    unittest.main()
