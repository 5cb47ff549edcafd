# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package as a user gets it: built as Debian builds it (scripts/package, into
ARRAY_EXERCISE_PACKAGES), unpacked into a temporary root, checked by the desktop's validators and
lintian, and started from there on Xvfb."""
import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from main_window import MainWindow
from xsession import XSession, wait_until

PACKAGES = os.environ.get("ARRAY_EXERCISE_PACKAGES", "")
APP_ID = "org.example.ArrayExercise"


class InstalledPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="package-")
        cls.deb = glob.glob(os.path.join(PACKAGES, "array-exercise_*.deb"))[0]
        cls.root = os.path.join(cls.tmp, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def installed(self, *parts):
        return os.path.join(self.root, "usr", *parts)

    def test_lays_out_the_files_a_desktop_looks_for(self):
        for path in (("bin", "array-exercise"),
                     ("share", "applications", f"{APP_ID}.desktop"),
                     ("share", "metainfo", f"{APP_ID}.metainfo.xml"),
                     *(("share", "icons", "hicolor", f"{n}x{n}", "apps", f"{APP_ID}.png")
                       for n in (16, 24, 32, 48, 64, 128, 256)),
                     ("share", "man", "man1", "array-exercise.1.gz"),
                     ("share", "doc", "array-exercise", "copyright")):
            self.assertTrue(os.path.exists(self.installed(*path)), "/".join(path))
        control = subprocess.run(["dpkg-deb", "-f", self.deb, "Depends"], capture_output=True,
                                 text=True, check=True).stdout
        depends = {re.split(r"[\s(]", d.strip())[0] for d in control.split(",")}
        # Qt's X11 platform plugin: whichever package holds it on this release must be named.
        owner = subprocess.run(["dpkg-query", "-S", "*/qt6/plugins/platforms/libqxcb.so"],
                               capture_output=True, text=True, check=True).stdout
        x11_platform = owner.split(":")[0]
        for dependency in ("fonts-liberation2", "qt6-translations-l10n", "libqt6widgets6",
                           "libjpeg62-turbo", x11_platform):
            self.assertIn(dependency, depends)

    def test_says_its_licence(self):
        with open(self.installed("share", "doc", "array-exercise", "copyright")) as f:
            copyright = f.read()
        self.assertTrue(copyright.startswith("Format: https://www.debian.org/doc/"
                                             "packaging-manuals/copyright-format/1.0/"))
        self.assertRegex(copyright, r"(?m)^Files: \*\n(.+\n)*?License: GPL-3\+$")

    def test_binary_carries_every_hardening_feature(self):
        # Debian's check of what the release's build flags give: PIE, stack protector,
        # fortified functions, read-only relocations and immediate binding. Control-flow
        # protection is a mark the linker keeps only when every object carries it, the C
        # library's start files included: Debian 12's and 13's have none, so no program linked
        # there (apt's own neither) can be marked, whatever -fcf-protection gives our objects.
        # Branch protection is arm64's.
        def marked(path, feature):
            notes = subprocess.run(["readelf", "-n", path], capture_output=True, text=True,
                                   check=True).stdout
            return re.search(rf"(?m)^\s+Properties: {feature}", notes) is not None

        start_file = subprocess.run(["cc", "-print-file-name=Scrt1.o"], capture_output=True,
                                    text=True, check=True).stdout.strip()
        options = []
        if not marked(start_file, "x86 feature: IBT, SHSTK"):
            options.append("--nocfprotection")
        usage = subprocess.run(["hardening-check", "--help"], capture_output=True,
                               text=True).stdout
        if "--nobranchprotection" in usage and not marked(start_file, "AArch64 feature"):
            options.append("--nobranchprotection")
        done = subprocess.run(["hardening-check", *options,
                               self.installed("bin", "array-exercise")],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_passes_the_validators(self):
        subprocess.run(["desktop-file-validate",
                        self.installed("share", "applications", f"{APP_ID}.desktop")],
                       check=True)
        subprocess.run(["appstreamcli", "validate", "--no-net",
                        self.installed("share", "metainfo", f"{APP_ID}.metainfo.xml")],
                       check=True, capture_output=True)
        subprocess.run(["lintian", "--fail-on", "error,warning", self.deb], check=True,
                       capture_output=True)

    def test_installed_program_runs(self):
        os.environ["ARRAY_EXERCISE"] = self.installed("bin", "array-exercise")
        session = XSession()
        self.addCleanup(session.close)
        session.start_program()
        main = MainWindow(session, session.find_window(MainWindow.TITLE))
        main.press_start()
        lines = wait_until(lambda: main.list_text().splitlines(), what="the list")
        self.assertEqual(len(lines), 15)
        # A dock ties the running window to its menu entry (name and icon) by the window's
        # class, and on Wayland by the desktop file's name.
        with open(self.installed("share", "applications", f"{APP_ID}.desktop")) as f:
            wm_class = re.search(r"^StartupWMClass=(.*)$", f.read(), re.M).group(1)
        classes = re.findall(r'"([^"]*)"', session.prop(main.window, "WM_CLASS"))
        self.assertEqual(classes[-1:], [wm_class])


if __name__ == "__main__":
    unittest.main()
