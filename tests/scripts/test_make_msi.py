# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""dist/windows/make_msi.py, the Windows Installer packages' builder, read back with msitools
(no Windows needed): the Russian names in the tables, in Windows' Cyrillic code page; one
UpgradeCode for both architectures, a ProductCode of each; the same bytes from the same inputs
whenever and wherever they are built; and a build that fails when wixl leaves something out."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MAKE_MSI = os.path.join(ROOT, "dist", "windows", "make_msi.py")
WXS = os.path.join(ROOT, "dist", "windows", "array-exercise.wxs")
EPOCH = "1767225600"  # 2026-01-01 00:00:00 UTC


def table(msi, name):
    """A table of the package as {first column: rest of the row}; msiinfo writes it as text in
    the database's code page, which it reads from the package."""
    exported = subprocess.run(["msiinfo", "export", msi, name], capture_output=True,
                              check=True).stdout.decode("utf-8")
    rows = [line.split("\t") for line in exported.split("\r\n")[3:] if line]
    return {row[0]: row[1:] for row in rows}


class MakeMsi(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="make-msi-test.")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.inputs = {}
        for name, body in (("program", b"MZ stand-in for the program"),
                           ("notices", "Уведомления\n".encode()), ("icon", b"\0\0\1\0")):
            self.inputs[name] = os.path.join(self.work, name)
            with open(self.inputs[name], "wb") as f:
                f.write(body)

    def build(self, output, arch="x64", version="1.2.3", wxs=WXS, epoch=EPOCH, check=True,
              path=None):
        env = dict(os.environ, SOURCE_DATE_EPOCH=epoch, PATH=path or os.environ["PATH"])
        done = subprocess.run([sys.executable, MAKE_MSI, output, "--arch", arch,
                               "--version", version, "--wxs", wxs,
                               *(f"--{name}={path}" for name, path in self.inputs.items())],
                              env=env, capture_output=True, text=True)
        if check:
            self.assertEqual(done.returncode, 0, done.stderr)
        return done

    def test_names_are_russian_in_the_cyrillic_code_page(self):
        msi = os.path.join(self.work, "a.msi")
        self.build(msi)
        properties = table(msi, "Property")
        self.assertEqual(properties["ProductName"], ["Задача 5. Массив"])
        self.assertEqual(properties["Manufacturer"], ["Разработчики array-exercise"])
        self.assertEqual(table(msi, "Shortcut")["StartMenu"][1], "Задача 5. Массив")
        # The database says which code page its strings are in, as Windows reads them.
        exported = subprocess.run(["msiinfo", "export", msi, "_ForceCodepage"],
                                  capture_output=True, text=True, check=True).stdout
        self.assertIn("1251\t_ForceCodepage", exported)
        with open(msi, "rb") as f:
            self.assertIn("Задача 5. Массив".encode("cp1251"), f.read())

    def test_both_architectures_share_the_upgrade_code_and_not_the_product_code(self):
        codes = {}
        for arch, folder in (("x64", "ProgramFiles64Folder"), ("x86", "ProgramFilesFolder")):
            msi = os.path.join(self.work, f"{arch}.msi")
            self.build(msi, arch=arch)
            properties = table(msi, "Property")
            codes[arch] = properties["UpgradeCode"][0].upper(), properties["ProductCode"][0]
            self.assertEqual(table(msi, "Directory")["INSTALLDIR"][0], folder)
            info = subprocess.run(["msiinfo", "suminfo", msi], capture_output=True, text=True,
                                  check=True).stdout
            self.assertIn(f"Template: {'x64' if arch == 'x64' else 'Intel'};", info)
        self.assertEqual(codes["x64"][0], codes["x86"][0])
        self.assertNotEqual(codes["x64"][1], codes["x86"][1])
        # Another version is another product.
        other = os.path.join(self.work, "other.msi")
        self.build(other, version="1.2.4")
        self.assertNotEqual(table(other, "Property")["ProductCode"][0], codes["x64"][1])

    def test_the_same_inputs_make_the_same_bytes(self):
        first = os.path.join(self.work, "first.msi")
        self.build(first)
        # Later (the clock past the next second), from copies with other file times, elsewhere.
        started = int(time.time())
        while int(time.time()) == started:
            time.sleep(0.05)
        elsewhere = os.path.join(self.work, "elsewhere", "deeper")
        os.makedirs(elsewhere)
        for name, path in list(self.inputs.items()):
            copy = os.path.join(elsewhere, name)
            shutil.copyfile(path, copy)
            os.utime(copy, (1000000000, 1000000000))
            self.inputs[name] = copy
        second = os.path.join(elsewhere, "second.msi")
        # A wixl that starts a second and more after it was called, as one does on a busy
        # machine: the times it records stay the source's however long the build takes.
        slow = os.path.join(self.work, "bin")
        os.mkdir(slow)
        with open(os.path.join(slow, "wixl"), "w") as f:
            f.write(f'#!/bin/sh\nsleep 1.2\nexec {shutil.which("wixl")} "$@"\n')
        os.chmod(os.path.join(slow, "wixl"), 0o755)
        self.build(second, path=slow + os.pathsep + os.environ["PATH"])
        with open(first, "rb") as a, open(second, "rb") as b:
            self.assertEqual(a.read(), b.read())
        info = subprocess.run(["msiinfo", "suminfo", second], capture_output=True, text=True,
                              check=True).stdout
        self.assertRegex(info, r"Created: Thu Jan  1 00:00:00 2026")
        # Another file's content is another package.
        with open(self.inputs["notices"], "ab") as f:
            f.write(b"more\n")
        third = os.path.join(elsewhere, "third.msi")
        self.build(third)
        revision = re.compile(r"Revision number \(UUID\): (\S+)")
        revisions = [revision.search(subprocess.run(["msiinfo", "suminfo", m],
                                                    capture_output=True, text=True,
                                                    check=True).stdout).group(1)
                     for m in (second, third)]
        self.assertNotEqual(revisions[0], revisions[1])

    def test_fails_when_wixl_leaves_something_out(self):
        with open(WXS, encoding="utf-8") as f:
            source = f.read()
        # An attribute wixl reads past with no more than a warning.
        ignoring = os.path.join(self.work, "ignored.wxs")
        with open(ignoring, "w", encoding="utf-8") as f:
            f.write(source.replace("<Package ", '<Package InstallPrivileges="elevated" ', 1))
        msi = os.path.join(self.work, "ignored.msi")
        done = self.build(msi, wxs=ignoring, check=False)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("InstallPrivileges", done.stderr)
        self.assertFalse(os.path.exists(msi))
        self.assertEqual([n for n in os.listdir(self.work) if n.startswith(".make-msi")], [])

    def test_refuses_a_version_windows_installer_cannot_compare(self):
        for version in ("1.2", "1.2.3.4", "256.0.0", "1.0.x"):
            with self.subTest(version):
                msi = os.path.join(self.work, "bad.msi")
                done = self.build(msi, version=version, check=False)
                self.assertEqual(done.returncode, 1)
                self.assertIn(version, done.stderr)
                self.assertFalse(os.path.exists(msi))


if __name__ == "__main__":
    unittest.main()
