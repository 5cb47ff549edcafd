# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/windows-deps refuses to build Qt for Windows from a Qt source of another version than
the host's Qt tools (moc, uic and rcc build the Windows program against it). Stand-ins for
dpkg-query and scripts/debian-source; nothing is built."""
import os
import shutil
import stat
import subprocess
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")

# Prints the source folder of the package named, as scripts/debian-source does; fails for any
# other package than Qt, which stops the script right after the check.
DEBIAN_SOURCE = """#!/bin/bash
[ "$1" = qt6-base ] || { echo "no source in this test" >&2; exit 1; }
echo "/nowhere/qt6-base_$FAKE_SOURCE_VERSION"
"""
DPKG_QUERY = """#!/bin/bash
echo -n "$FAKE_HOST_VERSION"
"""


class QtVersions(unittest.TestCase):
    def run_deps(self, host, source):
        root = tempfile.mkdtemp(prefix="windows-deps-test-")
        self.addCleanup(shutil.rmtree, root, True)
        os.mkdir(os.path.join(root, "scripts"))
        os.mkdir(os.path.join(root, "bin"))
        for name in ("windows-deps", "cache.sh", "jobs.sh"):
            shutil.copy(os.path.join(SCRIPTS, name), os.path.join(root, "scripts", name))
        for path, body in ((os.path.join(root, "scripts", "debian-source"), DEBIAN_SOURCE),
                           (os.path.join(root, "bin", "dpkg-query"), DPKG_QUERY)):
            with open(path, "w") as f:
                f.write(body)
            os.chmod(path, stat.S_IRWXU)
        env = dict(os.environ, PATH=os.path.join(root, "bin") + ":" + os.environ["PATH"],
                   FAKE_HOST_VERSION=host, FAKE_SOURCE_VERSION=source,
                   ARRAY_EXERCISE_CACHE=os.path.join(root, "cache"))
        return subprocess.run(["bash", os.path.join(root, "scripts", "windows-deps")], env=env,
                              capture_output=True, text=True, timeout=60)

    def test_only_the_same_qt_version_passes(self):
        # (the host tools' upstream version, the source package's version, same Qt)
        for host, source, same in (("6.4.2+dfsg", "6.4.2+dfsg-10", True),
                                   ("6.4.2+dfsg", "6.4.2+dfsg-10+deb12u1", True),
                                   ("6.8.2+dfsg", "6.8.2+dfsg-9", True),
                                   ("6.4.2+dfsg", "6.8.2+dfsg-9", False),
                                   ("6.8.2+dfsg", "6.8.3+dfsg-1", False)):
            with self.subTest(host=host, source=source):
                done = self.run_deps(host, source)
                # Either way the run stops: at the check, or for want of the next source.
                self.assertNotEqual(done.returncode, 0)
                refused = "must be the same Qt" in done.stderr
                self.assertEqual(refused, not same, done.stderr)
                if not same:
                    self.assertIn(f"Qt {host.split('+')[0]}", done.stderr)
                    self.assertIn("qt6-base-dev-tools", done.stderr)


if __name__ == "__main__":
    unittest.main()
