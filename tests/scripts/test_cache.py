# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shared cache's rules (scripts/cache.sh) with runs at once and runs killed midway: small
entries made by a shell function in a cache of the test's own."""
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

CACHE_SH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                        "cache.sh")

# Makes an entry of ten numbered lines, logging each start in $CACHE/makes. With $RELEASE set,
# it stops after the first line until the test makes that file: the test decides what happens
# while an entry is half made.
MAKE = r"""
set -euo pipefail
source "$CACHE_SH"
make() {
  echo "$$" >> "$cache/makes"
  for n in 1 2 3 4 5 6 7 8 9 10; do
    echo "$n" >> "$1/data"
    while [ "$n" = 1 ] && [ -n "$RELEASE" ] && [ ! -e "$RELEASE" ]; do sleep 0.01; done
  done
}
cache_entry "$cache/$ENTRY" make $IN_PLACE
cat "$cache/$ENTRY/data" | wc -l
"""


def wait_for(predicate, timeout=60.0):
    """Polls until the predicate holds; the time-out only ends a test that would hang."""
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise TimeoutError("timed out")
        time.sleep(0.02)


def waiting_on(lock):
    """How many lock requests wait on this file (the kernel lists them in /proc/locks)."""
    st = os.stat(lock)
    where = f"{os.major(st.st_dev):02x}:{os.minor(st.st_dev):02x}:{st.st_ino}"
    with open("/proc/locks") as f:
        return sum(1 for line in f if " -> " in line and line.split()[-3] == where)


class Cache(unittest.TestCase):
    def setUp(self):
        self.cache = tempfile.mkdtemp(prefix="cache-test-")
        self.addCleanup(shutil.rmtree, self.cache, True)

    def env(self, **extra):
        return dict(os.environ, ARRAY_EXERCISE_CACHE=self.cache, CACHE_SH=CACHE_SH,
                    **{"ENTRY": "entry", "RELEASE": "", "IN_PLACE": "", **extra})

    def start(self, script=MAKE, **extra):
        return subprocess.Popen(["bash", "-c", script], env=self.env(**extra),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                start_new_session=True)

    def makes(self):
        path = os.path.join(self.cache, "makes")
        if not os.path.exists(path):
            return []
        with open(path) as f:
            return f.read().split()

    def leftovers(self):
        return sorted(n for n in os.listdir(self.cache) if ".tmp." in n)

    def test_runs_at_once_make_the_entry_once_and_all_find_it_whole(self):
        for in_place in ("", "--in-place"):
            with self.subTest(in_place=in_place):
                shutil.rmtree(self.cache)
                os.mkdir(self.cache)
                release = os.path.join(self.cache, "release")
                # The others start while the first is making the entry, and wait for its lock.
                runs = [self.start(IN_PLACE=in_place, RELEASE=release)]
                wait_for(lambda: self.makes())
                runs += [self.start(IN_PLACE=in_place, RELEASE=release) for _ in range(2)]
                wait_for(lambda: waiting_on(os.path.join(self.cache, "entry.lock")) == 2)
                self.assertEqual(len(self.makes()), 1)
                self.assertFalse(os.path.exists(os.path.join(self.cache, "entry", ".complete")),
                                 "the entry was whole while it was being made")
                open(release, "w").close()
                outputs = [run.communicate(timeout=60) for run in runs]
                for run, (out, err) in zip(runs, outputs):
                    self.assertEqual((run.returncode, out.strip()), (0, "10"), err)
                self.assertEqual(len(self.makes()), 1)
                self.assertEqual(self.leftovers(), [])

    def test_a_run_killed_midway_leaves_nothing_that_the_next_run_trusts(self):
        data = os.path.join(self.cache, "entry", "data")
        for in_place in ("", "--in-place"):
            with self.subTest(in_place=in_place):
                shutil.rmtree(self.cache)
                os.mkdir(self.cache)
                # Never released: killed midway, after the make has begun writing.
                killed = self.start(IN_PLACE=in_place, RELEASE=os.path.join(self.cache, "never"))
                wait_for(lambda: self.makes() and (
                    os.path.exists(data) or any(os.path.exists(
                        os.path.join(self.cache, n, "data")) for n in self.leftovers())))
                os.killpg(killed.pid, signal.SIGKILL)
                killed.communicate()
                again = self.start(IN_PLACE=in_place)
                out, err = again.communicate(timeout=60)
                self.assertEqual((again.returncode, out.strip()), (0, "10"), err)
                self.assertEqual(len(self.makes()), 2)
                self.assertEqual(self.leftovers(), [])

    def test_a_failed_make_is_not_taken_for_a_whole_entry(self):
        failing = MAKE.replace("  done\n}", "  done\n  false\n}")
        self.assertNotEqual(failing, MAKE)
        run = self.start(failing)
        run.communicate(timeout=60)
        self.assertNotEqual(run.returncode, 0)
        out, err = self.start().communicate(timeout=60)
        self.assertEqual(out.strip(), "10", err)
        self.assertEqual(len(self.makes()), 2)

    def test_pruning_spares_the_entries_in_use_and_the_one_kept(self):
        for name in ("old-1", "old-2", "new"):
            os.makedirs(os.path.join(self.cache, name))
            open(os.path.join(self.cache, name, ".complete"), "w").close()
        # A run that uses old-1 until it is told to end.
        user = self.start('source "$CACHE_SH"; cache_hold "$cache/old-1" && echo held && '
                          'sleep 60')
        self.assertEqual(user.stdout.readline().strip(), "held")
        prune = subprocess.run(["bash", "-c", 'source "$CACHE_SH"; cache_prune new "old-*" "new"'],
                               env=self.env(), capture_output=True, text=True, timeout=30)
        self.assertEqual(prune.returncode, 0, prune.stderr)
        entries = sorted(n for n in os.listdir(self.cache) if not n.endswith(".lock"))
        self.assertEqual(entries, ["new", "old-1"])
        os.killpg(user.pid, signal.SIGKILL)
        user.communicate()
        subprocess.run(["bash", "-c", 'source "$CACHE_SH"; cache_prune new "old-*"'],
                       env=self.env(), check=True, timeout=30)
        entries = sorted(n for n in os.listdir(self.cache) if not n.endswith(".lock"))
        self.assertEqual(entries, ["new"])


if __name__ == "__main__":
    unittest.main()
