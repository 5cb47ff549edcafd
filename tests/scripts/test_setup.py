# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/setup's decisions, with stand-ins for dpkg-query, id, sudo, apt-get and lslocks on
PATH (and perl, which reads debian/control with dpkg's parser, or lacks it): nothing is
installed, nothing needs root."""
import os
import re
import shutil
import stat
import subprocess
import tempfile
import unittest

SETUP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "setup")

FAKES = {
    # Installed: the packages named in FAKE_INSTALLED.
    "dpkg-query": 'for p in $FAKE_INSTALLED; do [ "$p" = "${@: -1}" ] && '
                  '{ printf "install ok installed"; exit 0; }; done; exit 1',
    "id": 'echo "$FAKE_UID"',
    "apt-get": 'echo "apt-get $*" >> "$FAKE_LOG"',
    "lslocks": 'printf "%s\\n" $FAKE_LOCKS',
    # The architectures dpkg knows besides its own: FAKE_FOREIGN.
    "dpkg": 'case "$1" in --print-foreign-architectures) printf "%s\\n" $FAKE_FOREIGN ;; '
            '*) echo "dpkg $*" >> "$FAKE_LOG" ;; esac',
    # The real perl, or one without dpkg's modules where FAKE_NO_READER is set.
    "perl": f'[ -n "$FAKE_NO_READER" ] && exit 2; exec {shutil.which("perl")} "$@"',
}
# sudo -n succeeds when FAKE_SUDO_N is 0 (no password needed); sudo -v (the password prompt)
# when FAKE_SUDO_V is 0. Anything else runs the command.
SUDO = ('case "$1" in -n) exit "${FAKE_SUDO_N:-0}" ;; -v) echo "sudo -v" >> "$FAKE_LOG"; '
        'exit "${FAKE_SUDO_V:-0}" ;; esac; echo "sudo" >> "$FAKE_LOG"; exec "$@"')


def script_list(name):
    """A package set of scripts/setup ("run_packages" or "test_packages"), as the script itself
    lists it."""
    def listed(set_name):
        return subprocess.run(["/bin/bash", SETUP, set_name, "--list"], capture_output=True,
                              text=True, check=True, timeout=30).stdout.split()
    run = listed("run")
    return run if name == "run_packages" else listed("test")[len(run):]


class Setup(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="setup-test-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.bin = os.path.join(self.dir, "bin")
        os.mkdir(self.bin)
        for name, body in FAKES.items():
            self.fake(name, body)
        # The few real tools the script uses, and nothing else: no real sudo or apt-get.
        for tool in ("grep", "env", "awk", "tr", "sed", "dirname", "sort"):
            os.symlink(shutil.which(tool), os.path.join(self.bin, tool))
        self.log = os.path.join(self.dir, "log")

    def fake(self, name, body):
        path = os.path.join(self.bin, name)
        with open(path, "w") as f:
            f.write("#!/bin/bash\n" + body + "\n")
        os.chmod(path, stat.S_IRWXU)

    def setup(self, *args, uid=0, installed=(), locks=(), sudo_n=0, sudo_v=0, terminal=False,
              foreign=(), reader=True, extra=None):
        env = {"FAKE_FOREIGN": " ".join(foreign), "PATH": self.bin, "FAKE_UID": str(uid),
               "FAKE_LOG": self.log, "FAKE_NO_READER": "" if reader else "1",
               "FAKE_INSTALLED": " ".join(installed), "FAKE_LOCKS": " ".join(locks),
               "FAKE_SUDO_N": str(sudo_n), "FAKE_SUDO_V": str(sudo_v), **(extra or {})}
        stdin = subprocess.DEVNULL
        if terminal:
            main, stdin = os.openpty()
            self.addCleanup(os.close, main)
            self.addCleanup(os.close, stdin)
        done = subprocess.run(["/bin/bash", SETUP, *args], env=env, capture_output=True,
                              text=True, timeout=60, stdin=stdin)
        calls = []
        if os.path.exists(self.log):
            with open(self.log) as f:
                calls = f.read().splitlines()
        return done, calls

    def test_dry_run_names_the_missing_packages_of_each_set(self):
        run, test = script_list("run_packages"), script_list("test_packages")
        self.assertIn("qt6-translations-l10n", run)
        self.assertIn("orca", test)
        self.assertFalse(set(run) & set(test))
        for args, wanted in ((["run"], run), ([], run + test)):
            with self.subTest(args=args):
                installed = wanted[::2]
                done, calls = self.setup(*args, "--dry-run", installed=installed)
                self.assertEqual(done.returncode, 0, done.stderr)
                missing = re.search(r"^missing \(\w+\): (.*)$", done.stdout, re.M).group(1)
                self.assertEqual(missing.split(), wanted[1::2])
                self.assertRegex(done.stdout, r"would run: .*apt-get -o DPkg::Lock::Timeout=300 install ")
                self.assertEqual(calls, [])

    def test_the_build_set_is_debian_controls_build_depends(self):
        # One list of what building needs: the package's own, each name as written there, at
        # the head of the run set; debhelper (debhelper-compat there), which only makes the
        # package, in the test set.
        with open(os.path.join(os.path.dirname(SETUP), "..", "debian", "control")) as f:
            field = re.search(r"^Build-Depends:((?:\n? .*)*)", f.read(), re.M).group(1)
        names = [re.sub(r"[\s(\[<].*", "", d.strip()) for d in field.split(",") if d.strip()]
        self.assertIn("debhelper-compat", names)
        build = [n for n in names if n != "debhelper-compat"]
        self.assertIn("qt6-base-dev", build)
        self.assertEqual(script_list("run_packages")[:len(build)], build)
        self.assertIn("debhelper", script_list("test_packages"))

    def test_without_dpkgs_parser_it_alone_is_installed_first(self):
        # A fresh system has no libdpkg-perl, which reads debian/control: the set-up installs
        # it alone and starts again to read the rest. (The stand-in perl still lacks it then:
        # the second start says so instead of going round again.)
        run = script_list("run_packages")
        self.assertIn("libdpkg-perl", run)
        installed = [p for p in run if p != "libdpkg-perl"]
        done, calls = self.setup("run", installed=installed, reader=False)
        self.assertEqual(done.returncode, 1, done.stdout)
        installs = [c for c in calls if " install " in c]
        self.assertEqual(len(installs), 1, calls)
        self.assertTrue(installs[0].endswith("install -y -qq --no-install-recommends libdpkg-perl"),
                        installs)
        self.assertIn("installing libdpkg-perl first", done.stdout)
        self.assertIn("still cannot load", done.stderr)
        # A dry run says that more follows; a list of the set cannot be given without it; the
        # web set needs nothing of debian/control.
        os.remove(self.log)
        done, calls = self.setup("run", "--dry-run", installed=installed, reader=False)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("missing (run): libdpkg-perl\n", done.stdout)
        self.assertIn("and then again, with what debian/control's Build-Depends name", done.stdout)
        self.assertEqual(calls, [])
        done, _ = self.setup("run", "--list", reader=False)
        self.assertEqual(done.returncode, 1)
        self.assertIn("install libdpkg-perl first", done.stderr)
        done, _ = self.setup("web", "--list", reader=False)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("emscripten", done.stdout.split())

    def test_dry_run_needs_no_root_and_no_sudo(self):
        # No sudo on PATH (the fakes have none): the dry run still says what is missing and how
        # root would install it, and asks nobody for anything.
        run = script_list("run_packages")
        done, calls = self.setup("run", "--dry-run", uid=1000, installed=run[1:])
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], f"missing (run): {run[0]}")
        self.assertEqual(len(lines), 2, lines)
        self.assertEqual(self.root_line_calls(lines[1], "as root run: "),
                         ["apt-get update -qq",
                          f"apt-get install -y -qq --no-install-recommends {run[0]}"])
        self.assertEqual(calls, [])

    def test_nothing_to_do_when_everything_is_installed(self):
        done, calls = self.setup(installed=script_list("run_packages") +
                                 script_list("test_packages"))
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, "", ""))
        self.assertEqual(calls, [])

    def test_without_root_or_sudo_says_what_to_run(self):
        done, calls = self.setup("run", uid=1000, installed=script_list("run_packages")[1:])
        self.assertEqual(done.returncode, 1)
        first = script_list("run_packages")[0]
        self.assertIn("as root run: su -c '", done.stderr)
        self.assertIn(f"--no-install-recommends {first}'", done.stderr)
        self.assertEqual(calls, [])

    def test_sudo_that_may_not_be_used_gives_the_root_command_without_a_prompt(self):
        self.fake("sudo", SUDO)
        missing = script_list("run_packages")[0]
        # (a terminal, sudo -v refused): no terminal means no password prompt at all.
        for terminal, sudo_v, prompts in ((False, 0, []), (True, 1, ["sudo -v"])):
            with self.subTest(terminal=terminal):
                if os.path.exists(self.log):
                    os.remove(self.log)
                done, calls = self.setup("run", uid=1000, sudo_n=1, sudo_v=sudo_v,
                                         terminal=terminal,
                                         installed=script_list("run_packages")[1:])
                self.assertEqual(done.returncode, 1)
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertEqual(
                    self.root_line_calls(lines[0], "setup: installing packages needs root, and "
                                         "sudo may not be used here; as root run: "),
                    ["apt-get update -qq",
                     f"apt-get install -y -qq --no-install-recommends {missing}"])
                self.assertEqual(calls, prompts)

    def test_installs_as_root_or_through_sudo_and_waits_for_a_held_lock(self):
        self.fake("sudo", SUDO)
        # (uid, locks, sudo without a password, a terminal, what sudo was asked before each
        # apt-get call)
        cases = (
            (0, (), 0, False, []),
            (1000, (), 0, False, ["sudo"]),
            (1000, (), 1, True, ["sudo"]),  # the password typed at the terminal
            (0, ("/var/lib/dpkg/lock-frontend",), 0, False, []),
        )
        for uid, locks, sudo_n, terminal, before in cases:
            with self.subTest(uid=uid, locks=locks, sudo_n=sudo_n):
                if os.path.exists(self.log):
                    os.remove(self.log)
                done, calls = self.setup("run", uid=uid, locks=locks, sudo_n=sudo_n,
                                         terminal=terminal,
                                         installed=script_list("run_packages")[1:])
                self.assertEqual(done.returncode, 0, done.stderr)
                installs = [c for c in calls if " install " in c]
                self.assertEqual(len(installs), 1, calls)
                self.assertIn("DPkg::Lock::Timeout=300", installs[0])
                self.assertTrue(installs[0].endswith(script_list("run_packages")[0]), installs)
                self.assertEqual([c for c in calls if c == "sudo"], before * 2)
                waiting = "waiting for it" in done.stdout
                self.assertEqual(waiting, bool(locks), done.stdout)

    def test_a_package_of_another_architecture_has_dpkg_know_it_first(self):
        # 32-bit Wine is of Debian's i386 architecture: added once, before the archive's lists
        # are read, and not again where dpkg has it.
        everything = script_list("run_packages") + script_list("test_packages")
        self.assertIn("wine32:i386", everything)
        installed = [p for p in everything if p != "wine32:i386"]
        for foreign, added in (((), ["dpkg --add-architecture i386"]), (("i386",), [])):
            with self.subTest(foreign=foreign):
                if os.path.exists(self.log):
                    os.remove(self.log)
                done, calls = self.setup(installed=installed, foreign=foreign)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual([c for c in calls if c.startswith("dpkg")], added)
                self.assertRegex(calls[-2], r"apt-get .* update")
                self.assertRegex(calls[-1], r"apt-get .* install .* wine32:i386$")
                if added:
                    self.assertLess(calls.index(added[0]), len(calls) - 2)

    def test_the_cross_set_adds_the_architecture_and_has_apt_resolve_the_build_depends(self):
        # The cross compiler and the emulator are packages of this machine; the libraries are
        # of the other architecture and the tools of this one, which apt-get build-dep -a
        # decides, only where dpkg-checkbuilddeps -a finds them unmet.
        self.fake("dpkg-checkbuilddeps",
                  '[ "$1 $2" = "-a $FAKE_CHECKED" ] && exit "$FAKE_CHECK"; exit 3')
        tree = os.path.realpath(os.path.join(os.path.dirname(SETUP), ".."))
        listed = subprocess.run(["/bin/bash", SETUP, "cross-armhf", "--list"],
                                capture_output=True, text=True, check=True).stdout.split()
        # The static emulators: Debian 12's qemu-user-static, Debian 13's qemu-user.
        self.assertEqual(listed[0], "crossbuild-essential-armhf")
        self.assertIn(listed[1], ("qemu-user-static", "qemu-user"))
        self.assertIn("libgtest-dev:armhf", listed)
        tools = [p.replace(":armhf", ":arm64").replace("-armhf", "-arm64") for p in listed]
        build_dep = f"build-dep -y -qq -a arm64 {tree}/"
        # (architectures dpkg knows, what dpkg-checkbuilddeps says, installed, the calls)
        cases = (
            ((), 1, (), ["dpkg --add-architecture arm64", "update -qq",
                         "install -y -qq --no-install-recommends " + " ".join(tools),
                         build_dep]),
            (("arm64",), 0, tools, []),
            (("arm64",), 0, tools[1:], ["update -qq", "install -y -qq --no-install-recommends "
                                        + tools[0]]),
            (("i386", "arm64"), 1, tools, ["update -qq", build_dep]),
            # Known to dpkg only once added: whatever is installed, the Build-Depends of an
            # architecture dpkg lacks are unmet.
            (("i386",), 0, tools, ["dpkg --add-architecture arm64", "update -qq", build_dep]),
        )
        for foreign, check, installed, wanted in cases:
            with self.subTest(foreign=foreign, check=check, installed=installed):
                if os.path.exists(self.log):
                    os.remove(self.log)
                extra = {"FAKE_CHECK": str(check), "FAKE_CHECKED": "arm64"}
                done, calls = self.setup("cross-arm64", installed=installed, foreign=foreign,
                                         extra=extra)
                self.assertEqual(done.returncode, 0, done.stderr)
                calls = [re.sub(r"^apt-get -o DPkg::Lock::Timeout=300 ", "", c) for c in calls]
                self.assertEqual(calls, wanted)
                self.assertEqual("the cross set for arm64" in done.stdout, build_dep in wanted,
                                 done.stdout)
                # A dry run says the same and does nothing.
                if os.path.exists(self.log):
                    os.remove(self.log)
                done, calls = self.setup("cross-arm64", "--dry-run", installed=installed,
                                         foreign=foreign, extra=extra)
                self.assertEqual(calls, [])
                self.assertEqual("Build-Depends for arm64" in done.stdout, build_dep in wanted)
        done, _ = self.setup("cross-riscv64")
        self.assertEqual(done.returncode, 2)
        self.assertIn("usage: scripts/setup", done.stderr)

    def test_the_line_for_root_does_what_the_set_up_does_as_root(self):
        # Run as a user without sudo, the printed line is all there is: on a fresh system it
        # must add the foreign architecture, read the lists and install as the set-up would.
        everything = script_list("run_packages") + script_list("test_packages")
        installed = [p for p in everything if p not in ("wine32:i386", "xvfb")]
        done, as_root = self.setup(installed=installed)
        self.assertEqual(done.returncode, 0, done.stderr)
        os.remove(self.log)
        done, calls = self.setup(uid=1000, installed=installed)
        self.assertEqual((done.returncode, calls), (1, []))
        line = done.stderr.splitlines()[-1]
        by_hand = self.root_line_calls(line[line.index("as root run: "):], "as root run: ")
        # The set-up's own calls, without what only a script needs (no prompts, a lock wait).
        self.assertEqual(by_hand, [re.sub(r" -o DPkg::Lock::Timeout=\d+", "", c)
                                   for c in as_root])
        self.assertEqual(by_hand[0], "dpkg --add-architecture i386")
        self.assertRegex(by_hand[-1], r"--no-install-recommends .*xvfb.* wine32:i386$")

    def root_line_calls(self, line, prefix):
        """Runs the command inside LINE ("PREFIX su -c '...'") as root would, with the fakes;
        returns the calls it made."""
        self.assertTrue(line.startswith(prefix + "su -c '") and line.endswith("'"), line)
        if os.path.exists(self.log):
            os.remove(self.log)
        env = {"PATH": self.bin, "FAKE_LOG": self.log, "FAKE_FOREIGN": ""}
        subprocess.run(["/bin/bash", "-c", line[len(prefix + "su -c '"):-1]], env=env,
                       check=True, timeout=30)
        with open(self.log) as f:
            return f.read().splitlines()


if __name__ == "__main__":
    unittest.main()
