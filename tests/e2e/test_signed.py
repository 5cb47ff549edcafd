# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Signed Windows files under Wine: copies of the program, the Windows Installer package and the
NSIS installer signed by scripts/sign with a throwaway key made here, verified against its
authority; the signed program shows its window, and the signed installers install and are
removed.

ARRAY_EXERCISE names the program, ARRAY_EXERCISE_MSI the package, ARRAY_EXERCISE_INSTALLER the
NSIS installer; WINEPREFIX a Wine prefix made by `wineboot --init`."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from main_window import OnScreenTestCase
from test_msi import msiexec, product_code
from test_windows import PREFIX, windows_path, wine
from xsession import wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from test_sign import throwaway_keys  # noqa: E402

SIGN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "sign")
FOLDER = os.path.join(PREFIX, "drive_c", "Program Files", "ArrayExercise")


class SignedFiles(OnScreenTestCase):
    START_TIMEOUT = 60.0

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.work = tempfile.mkdtemp(prefix="signed-test.")
        keys = os.path.join(cls.work, "keys")
        os.mkdir(keys)
        throwaway_keys(keys)
        cls.ca = os.path.join(keys, "ca.pem")
        cls.signed = {}
        for name in ("ARRAY_EXERCISE", "ARRAY_EXERCISE_MSI", "ARRAY_EXERCISE_INSTALLER"):
            path = os.environ[name]
            cls.signed[name] = os.path.join(cls.work, os.path.basename(path))
            shutil.copyfile(path, cls.signed[name])
        env = dict(os.environ, ARRAY_EXERCISE_SIGN_PKCS12=os.path.join(keys, "signer.p12"),
                   ARRAY_EXERCISE_SIGN_PASSWORD_FILE=os.path.join(keys, "password"))
        subprocess.run([SIGN, *cls.signed.values()], env=env, check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)
        super().tearDownClass()

    def assert_signed(self, path):
        done = subprocess.run(["osslsigncode", "verify", "-CAfile", self.ca, "-in", path],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_the_signed_program_runs(self):
        program = self.signed["ARRAY_EXERCISE"]
        self.assert_signed(program)
        self.start_main(program=program)
        self.main.choose("Выход")
        self.assertEqual(self.app.wait(30), 0)

    def test_the_signed_package_installs_and_is_removed(self):
        package = self.signed["ARRAY_EXERCISE_MSI"]
        self.assert_signed(package)
        code = product_code(package)
        self.addCleanup(msiexec, "/x", code, "/qn")
        self.assertEqual(msiexec("/i", windows_path(package), "/qn"), 0)
        self.assertTrue(os.path.isfile(os.path.join(FOLDER, "array-exercise.exe")))
        self.assertEqual(msiexec("/x", code, "/qn"), 0)
        self.assertFalse(os.path.exists(FOLDER))

    def test_the_signed_installer_installs_and_is_removed(self):
        installer = self.signed["ARRAY_EXERCISE_INSTALLER"]
        self.assert_signed(installer)
        self.assertEqual(wine(installer, "/S", "/AllUsers").returncode, 0)
        self.assertTrue(os.path.isfile(os.path.join(FOLDER, "array-exercise.exe")))
        wine(os.path.join(FOLDER, "uninstall.exe"), "/S", "/AllUsers")
        wait_until(lambda: not os.path.exists(FOLDER), 60,
                   what="the uninstaller to remove the program's folder")


if __name__ == "__main__":
    unittest.main()
