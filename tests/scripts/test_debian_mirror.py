# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/debian-mirror on the apt sources users have: the classic sources.list that Debian
12's installer writes, deb822 .sources files (Debian 13's, and Debian 12's cloud images), and
both at once; each beside a security suite, which is never the mirror."""
import os
import subprocess
import tempfile
import unittest

MIRROR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "debian-mirror")

CLASSIC = """\
# deb cdrom:[Debian GNU/Linux 12.8.0 _Bookworm_]/ bookworm main
deb http://security.example.org/debian-security bookworm-security main
deb-src http://sources.example.org/debian/ bookworm main
deb [arch=amd64] http://classic.example.org/debian/ bookworm main non-free-firmware
deb http://classic.example.org/debian/ bookworm-updates main
"""
DEB822 = """\
Types: deb
URIs: http://security.example.org/debian-security
Suites: trixie-security
Components: main

Types: deb
URIs: http://modern.example.org/debian
Suites: trixie trixie-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
"""
ONLY_SECURITY = "deb http://security.example.org/debian-security bookworm-security main\n"


class DebianMirror(unittest.TestCase):
    def mirror(self, sources_list=None, sources=None):
        with tempfile.TemporaryDirectory() as etc:
            os.mkdir(os.path.join(etc, "sources.list.d"))
            if sources_list is not None:
                with open(os.path.join(etc, "sources.list"), "w") as f:
                    f.write(sources_list)
            if sources is not None:
                with open(os.path.join(etc, "sources.list.d", "debian.sources"), "w") as f:
                    f.write(sources)
            return subprocess.run([MIRROR, etc], capture_output=True, text=True, timeout=60)

    def test_the_release_mirror_from_either_format_or_both(self):
        for name, sources_list, sources, expected in (
                ("classic sources.list", CLASSIC, None, {"http://classic.example.org/debian"}),
                ("deb822 .sources", None, DEB822, {"http://modern.example.org/debian"}),
                # Either is a mirror the machine uses.
                ("both", CLASSIC, DEB822, {"http://classic.example.org/debian",
                                           "http://modern.example.org/debian"})):
            with self.subTest(name):
                run = self.mirror(sources_list, sources)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn(run.stdout.strip(), expected)

    def test_without_a_release_mirror_it_says_so(self):
        for name, sources_list in (("no sources", None), ("security only", ONLY_SECURITY)):
            with self.subTest(name):
                run = self.mirror(sources_list)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(run.stdout, "")
                self.assertIn("no deb source for a Debian release", run.stderr)


if __name__ == "__main__":
    unittest.main()
