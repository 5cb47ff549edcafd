# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The scripts that empty the folder they are told to write into refuse a folder they did not
make, and leave it as it was: scripts/package --out and scripts/wine-prefix. Nothing is built:
each refuses before it installs or starts anything."""
import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
COMMANDS = {"package": lambda folder: [os.path.join(SCRIPTS, "package"), "--out", folder],
            "wine-prefix": lambda folder: [os.path.join(SCRIPTS, "wine-prefix"), folder]}


class OutputFolders(unittest.TestCase):
    def test_a_folder_of_someone_elses_is_refused_and_kept(self):
        for name, command in COMMANDS.items():
            with self.subTest(name):
                folder = tempfile.mkdtemp(prefix=f"{name}-someone-elses-")
                self.addCleanup(shutil.rmtree, folder, True)
                precious = os.path.join(folder, "homework.txt")
                with open(precious, "w") as f:
                    f.write("keep me")
                done = subprocess.run(command(folder), capture_output=True, text=True,
                                      stdin=subprocess.DEVNULL, timeout=60)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn("not made by this script", done.stderr)
                self.assertEqual(os.listdir(folder), ["homework.txt"])

    def test_a_file_is_refused_and_kept(self):
        for name, command in COMMANDS.items():
            with self.subTest(name):
                with tempfile.NamedTemporaryFile(prefix=f"{name}-file-") as f:
                    done = subprocess.run(command(f.name), capture_output=True, text=True,
                                          stdin=subprocess.DEVNULL, timeout=60)
                    self.assertNotEqual(done.returncode, 0)
                    self.assertTrue(os.path.isfile(f.name))


if __name__ == "__main__":
    unittest.main()
