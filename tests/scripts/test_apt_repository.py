# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/apt-repository: the repository it writes, read by this machine's own apt through
the one .sources file it writes beside it (in folders of the test's own: nothing of the
machine's apt is touched), with throwaway keys and small packages made here. The real package,
installed and upgraded from it in fresh Debian systems, is scripts/test-apt-repository's."""
import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "apt-repository")
NATIVE = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                        check=True).stdout.strip()


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                          timeout=120, **kwargs)


class AptRepository(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="apt-repository-test-")
        cls.gnupg = os.path.join(cls.dir, "gnupg")
        os.mkdir(cls.gnupg, 0o700)
        cls.env = dict(os.environ, GNUPGHOME=cls.gnupg, SOURCE_DATE_EPOCH="1700000000")
        # Two throwaway keys: the repository's, and another one's.
        for name in ("school", "stranger"):
            done = run(["gpg", "--batch", "--passphrase", "", "--quick-gen-key",
                        f"{name} <{name}@example.com>", "ed25519", "sign", "never"], env=cls.env)
            assert done.returncode == 0, done.stderr
        cls.school_key = os.path.join(cls.dir, "school.key")
        with open(cls.school_key, "wb") as f:
            f.write(subprocess.run(["gpg", "--batch", "--export-secret-keys",
                                    "school@example.com"], env=cls.env, check=True,
                                   capture_output=True).stdout)
        cls.debs = [cls.package(arch) for arch in ("amd64", "arm64", "armhf")]

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["gpgconf", "--homedir", cls.gnupg, "--kill", "gpg-agent"])
        shutil.rmtree(cls.dir, True)

    @classmethod
    def package(cls, arch, version="1.0.0"):
        tree = os.path.join(cls.dir, f"tree-{arch}-{version}")
        os.makedirs(os.path.join(tree, "DEBIAN"))
        with open(os.path.join(tree, "DEBIAN", "control"), "w") as f:
            f.write(f"Package: array-exercise\nVersion: {version}\nArchitecture: {arch}\n"
                    "Maintainer: Test <test@example.com>\nDescription: test\n")
        deb = os.path.join(cls.dir, f"array-exercise_{version}_{arch}.deb")
        subprocess.run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build", tree, deb],
                       check=True, capture_output=True,
                       env=dict(os.environ, SOURCE_DATE_EPOCH="1700000000"))
        return deb

    def repository(self, key="school@example.com", debs=None, env=None):
        out = tempfile.mkdtemp(prefix="repo-", dir=self.dir)
        os.rmdir(out)
        done = run([SCRIPT, "--key", key, "--out", out, "--url", "file:" + out,
                    *(debs or self.debs)], env=env or self.env)
        self.assertEqual(done.returncode, 0, done.stderr)
        return out

    def files(self, folder):
        found = {}
        for top, _, names in os.walk(folder):
            for name in names:
                with open(os.path.join(top, name), "rb") as f:
                    found[os.path.relpath(os.path.join(top, name), folder)] = f.read()
        return found

    def apt(self, sources, *args):
        """This machine's apt, reading only SOURCES (a .sources file) and keeping its lists in
        a folder of its own."""
        client = tempfile.mkdtemp(prefix="client-", dir=self.dir)
        for folder in ("sources.list.d", "lists/partial", "cache/archives/partial"):
            os.makedirs(os.path.join(client, folder))
        shutil.copy(sources, os.path.join(client, "sources.list.d"))
        open(os.path.join(client, "status"), "w").close()
        options = []
        for name, value in (("Dir::Etc::SourceList", "/dev/null"),
                            ("Dir::Etc::SourceParts", client + "/sources.list.d"),
                            ("Dir::Etc::Parts", client + "/empty"),
                            ("Dir::Etc::Preferences", "/dev/null"),
                            ("Dir::Etc::PreferencesParts", client + "/empty"),
                            ("Dir::State::Lists", client + "/lists"),
                            ("Dir::State::status", client + "/status"),
                            ("Dir::Cache", client + "/cache"),
                            ("APT::Architecture", NATIVE),
                            ("APT::Sandbox::User", run(["id", "-un"]).stdout.strip()),
                            ("Debug::NoLocking", "1")):
            options += ["-o", f"{name}={value}"]
        update = run(["apt-get", *options, "--error-on=any", "update"])
        policy = run(["apt-cache", *options, "policy", "array-exercise"])
        return update, policy.stdout

    def test_its_own_sources_file_finds_the_package_signed(self):
        out = self.repository()
        update, policy = self.apt(os.path.join(out, "array-exercise.sources"))
        self.assertEqual(update.returncode, 0, update.stdout + update.stderr)
        self.assertIn("Candidate: 1.0.0", policy)
        # Each architecture's package, where the index says it is; the Release file names the
        # repository as the Origins-Pattern of the docs does.
        for arch in ("amd64", "arm64", "armhf"):
            self.assertTrue(os.path.isfile(os.path.join(
                out, "pool", arch, f"array-exercise_1.0.0_{arch}.deb")))
        with open(os.path.join(out, "Release")) as f:
            release = f.read()
        self.assertIn("Origin: array-exercise\n", release)
        self.assertIn("Label: array-exercise\n", release)
        self.assertIn("Date: Tue, 14 Nov 2023 22:13:20 UTC\n", release)
        with open(os.path.join(out, "array-exercise.sources")) as f:
            sources = f.read()
        self.assertIn(f"URIs: file:{out}/\n", sources)
        self.assertIn("Signed-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n", sources)
        # The detached signature is the Release file's.
        done = run(["gpg", "--batch", "--verify", os.path.join(out, "Release.gpg"),
                    os.path.join(out, "Release")], env=self.env)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_the_same_packages_key_and_time_give_the_same_bytes(self):
        # By key id or from the key's file (read into a keyring of the run's own); a later
        # time gives another Release and other signatures, the same packages.
        first = self.files(self.repository())
        second = self.files(self.repository(key=self.school_key))
        for files in (first, second):
            files.pop("array-exercise.sources")  # names where it is
        self.assertEqual(first, second)
        later = self.files(self.repository(env=dict(self.env, SOURCE_DATE_EPOCH="1800000000")))
        for name in ("Release", "InRelease", "Release.gpg"):
            self.assertNotEqual(first[name], later[name], name)
        self.assertEqual(first["Packages"], later["Packages"])

    def test_a_repository_apt_cannot_trust_is_refused(self):
        good = self.repository()
        sources = os.path.join(good, "array-exercise.sources")

        def signed_by_another(out):
            stranger = self.repository(key="stranger@example.com")
            for name in ("Release", "InRelease", "Release.gpg"):
                shutil.copy(os.path.join(stranger, name), os.path.join(out, name))

        def packages_changed(out):
            # Another package added to the index after signing, in both its forms.
            with open(os.path.join(out, "Packages"), "a") as f:
                f.write("\nPackage: array-exercise\nVersion: 9.9\nArchitecture: "
                        f"{NATIVE}\nFilename: pool/x.deb\nSize: 1\n")
            with open(os.path.join(out, "Packages.xz"), "wb") as f:
                subprocess.run(["xz", "-c", os.path.join(out, "Packages")], stdout=f,
                               check=True)

        def unsigned(out):
            os.remove(os.path.join(out, "InRelease"))
            os.remove(os.path.join(out, "Release.gpg"))

        for fault in (signed_by_another, packages_changed, unsigned):
            with self.subTest(fault.__name__):
                out = self.repository()
                fault(out)
                with open(sources) as f, open(os.path.join(self.dir, "other.sources"), "w") as g:
                    g.write(f.read().replace(good, out))
                update, policy = self.apt(os.path.join(self.dir, "other.sources"))
                self.assertNotEqual(update.returncode, 0, update.stdout)
                self.assertNotIn("Candidate: 1.0.0", policy)
                self.assertNotIn("9.9", policy)

    def test_bad_input_is_refused_and_nothing_is_written(self):
        public = os.path.join(self.dir, "public.asc")
        with open(public, "wb") as f:
            f.write(run(["gpg", "--batch", "--armor", "--export", "school@example.com"],
                        env=self.env).stdout.encode())
        theirs = tempfile.mkdtemp(prefix="theirs-", dir=self.dir)
        with open(os.path.join(theirs, "homework.txt"), "w") as f:
            f.write("keep me")
        # (the key, the folder, the packages, what the message says)
        cases = (
            ("nobody@example.com", None, self.debs, "no secret key 'nobody@example.com'"),
            (public, None, self.debs, "holds no secret key"),
            (os.path.join(self.dir, "tree-amd64-1.0.0", "DEBIAN", "control"), None, self.debs,
             "could not read a key"),
            ("example.com", None, self.debs, "names 2 secret keys"),
            ("school@example.com", theirs, self.debs, "not made by this script"),
            ("school@example.com", None, [self.school_key], "is not a Debian package"),
        )
        for key, out, debs, message in cases:
            with self.subTest(message):
                folder = out or os.path.join(self.dir, "never-made")
                done = run([SCRIPT, "--key", key, "--out", folder, *debs], env=self.env)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(message, done.stderr)
                if out:
                    self.assertEqual(os.listdir(out), ["homework.txt"])
                else:
                    self.assertFalse(os.path.exists(folder))
        for args in ([], ["--key"], ["--key", "k", "--out", "o"], ["--bogus"]):
            with self.subTest(args=args):
                done = run([SCRIPT, *args], env=self.env)
                self.assertEqual(done.returncode, 2)
                self.assertIn("usage:", done.stderr)


if __name__ == "__main__":
    unittest.main()
