# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/sign, with a throwaway certificate authority and code-signing certificates made here
with openssl: a Windows program and a Windows Installer package signed with SHA-256 at the
source's time and verified against that authority; a changed byte fails verification; the
signature removed gives the unsigned program back; and every bad key refused, naming what is
wrong, with the file left as it was."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIGN = os.path.join(ROOT, "scripts", "sign")
MAKE_MSI = os.path.join(ROOT, "dist", "windows", "make_msi.py")
EPOCH = "1767225600"  # 2026-01-01 00:00:00 UTC
PROGRAM = "int main(void) { return 0; }\n"


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def throwaway_keys(folder):
    """Makes, in `folder`, a throwaway certificate authority (ca.pem) and PKCS#12 files signed
    by it, all with the password in `password`: signer.p12 (for code signing), expired.p12
    (expired) and server.p12 (for servers); and a wrong password, wrong-password."""
    def openssl(*args, clock=None):
        command = ["openssl", *args]
        if clock:
            command = ["faketime", clock, *command]
        subprocess.run(command, check=True, capture_output=True, cwd=folder)

    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key",
            "-out", "ca.pem", "-days", "30", "-subj", "/CN=Throwaway test CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    with open(os.path.join(folder, "password"), "w") as f:
        f.write("correct horse\n")
    with open(os.path.join(folder, "wrong-password"), "w") as f:
        f.write("battery staple\n")
    # name: (extended key usage, the clock it is issued at, days valid)
    for serial, (name, usage, clock, days) in enumerate((
            ("signer", "codeSigning", None, "2"),
            ("expired", "codeSigning", "2020-01-01 00:00:00", "1"),
            ("server", "serverAuth", None, "2")), start=2):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key",
                "-out", f"{name}.csr", "-subj", f"/CN=Throwaway {name}")
        with open(os.path.join(folder, f"{name}.ext"), "w") as f:
            f.write(f"keyUsage=critical,digitalSignature\nextendedKeyUsage={usage}\n")
        openssl("x509", "-req", "-in", f"{name}.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-set_serial", str(serial), "-days", days,
                "-extfile", f"{name}.ext", "-out", f"{name}.pem", clock=clock)
        openssl("pkcs12", "-export", "-inkey", f"{name}.key", "-in", f"{name}.pem",
                "-certfile", "ca.pem", "-passout", f"file:{os.path.join(folder, 'password')}",
                "-out", f"{name}.p12")


def without_checksum(image):
    """A PE image with its header's checksum zeroed: osslsigncode writes it afresh, on signing
    and on removing a signature, where the linker left it zero."""
    header = struct.unpack_from("<I", image, 0x3C)[0]
    checksum = header + 4 + 20 + 64
    return image[:checksum] + b"\0\0\0\0" + image[checksum + 4:]


class Sign(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.keys = tempfile.mkdtemp(prefix="sign-test-keys.")
        k = lambda name: os.path.join(cls.keys, name)  # noqa: E731
        cls.k = staticmethod(k)
        throwaway_keys(cls.keys)
        # A Windows program to sign, and a Windows Installer package. The program is stripped,
        # as the one handed out is, so that it ends where its last section does.
        with open(k("program.c"), "w") as f:
            f.write(PROGRAM)
        subprocess.run(["x86_64-w64-mingw32-gcc", "-s", "-o", k("program.exe"), k("program.c")],
                       check=True)
        for name in ("notices", "icon"):
            with open(k(name), "wb") as f:
                f.write(b"stand-in\n")
        subprocess.run([sys.executable, MAKE_MSI, k("package.msi"), "--arch", "x64",
                        "--version", "1.0.0", "--program", k("program.exe"),
                        "--notices", k("notices"), "--icon", k("icon")],
                       check=True, env=dict(os.environ, SOURCE_DATE_EPOCH=EPOCH))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.keys, ignore_errors=True)

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="sign-test.")
        self.addCleanup(shutil.rmtree, self.work, True)

    def copy(self, name):
        path = os.path.join(self.work, name)
        shutil.copyfile(self.k(name), path)
        return path

    def sign(self, *files, key="signer", password="password", **env):
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith("ARRAY_EXERCISE_SIGN_")}
        environment.update(SOURCE_DATE_EPOCH=EPOCH,
                           ARRAY_EXERCISE_SIGN_PKCS12=self.k(f"{key}.p12") if key else "",
                           ARRAY_EXERCISE_SIGN_PASSWORD_FILE=self.k(password))
        environment.update(env)
        return run(SIGN, *files, env=environment)

    def verify(self, path):
        return run("osslsigncode", "verify", "-CAfile", self.k("ca.pem"), "-in", path)

    def test_signs_programs_and_packages_verifiably(self):
        for name in ("program.exe", "package.msi"):
            with self.subTest(name):
                path = self.copy(name)
                done = self.sign(path)
                self.assertEqual(done.returncode, 0, done.stderr)
                verified = self.verify(path)
                self.assertEqual(verified.returncode, 0, verified.stdout + verified.stderr)
                self.assertIn("Signature verification: ok", verified.stdout)
                self.assertRegex(verified.stdout, r"(?i)digest algorithm\s*:\s*SHA256")
                self.assertIn("Jan  1 00:00:00 2026 GMT", verified.stdout)
                self.assertEqual(os.listdir(self.work), [name])
                # The same file signed again with the same key: the same bytes.
                with open(path, "rb") as f:
                    first = f.read()
                os.remove(path)
                second = self.copy(name)
                self.assertEqual(self.sign(second).returncode, 0)
                with open(second, "rb") as f:
                    self.assertEqual(f.read(), first)
                os.remove(second)

    def test_a_changed_byte_fails_verification(self):
        for name in ("program.exe", "package.msi"):
            with self.subTest(name):
                path = self.copy(name)
                self.assertEqual(self.sign(path).returncode, 0)
                with open(path, "r+b") as f:
                    # Inside the signed contents: the program's code or the package's cabinet.
                    f.seek(os.path.getsize(path) // 3)
                    byte = f.read(1)
                    f.seek(-1, os.SEEK_CUR)
                    f.write(bytes([byte[0] ^ 0xFF]))
                self.assertNotEqual(self.verify(path).returncode, 0)

    def test_the_signature_removed_gives_the_unsigned_program(self):
        path = self.copy("program.exe")
        self.assertEqual(self.sign(path).returncode, 0)
        unsigned = os.path.join(self.work, "unsigned.exe")
        done = run("osslsigncode", "remove-signature", "-in", path, "-out", unsigned)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(unsigned, "rb") as a, open(self.k("program.exe"), "rb") as b:
            self.assertEqual(without_checksum(a.read()), without_checksum(b.read()))

    def test_refuses_a_bad_key_and_leaves_the_file_as_it_was(self):
        missing = os.path.join(self.keys, "nowhere.p12")
        cases = [
            ("no key named", {"key": None}, "no key"),
            ("a key file that is not there", {"ARRAY_EXERCISE_SIGN_PKCS12": missing},
             "nowhere.p12"),
            ("no password", {"ARRAY_EXERCISE_SIGN_PASSWORD_FILE": ""}, "password"),
            ("the wrong password", {"password": "wrong-password"}, "wrong password"),
            ("an expired certificate", {"key": "expired"}, "expired"),
            ("a certificate not for code signing", {"key": "server"}, "not for code signing"),
            ("two keys", {"ARRAY_EXERCISE_SIGN_PKCS11_URI": "pkcs11:token=x"}, "two keys"),
            # Nothing listens on the discard port of this machine's own address.
            ("an unreachable timestamp server",
             {"ARRAY_EXERCISE_SIGN_TIMESTAMP_URL": "http://127.0.0.1:9/"}, "signing"),
        ]
        for what, settings, reason in cases:
            with self.subTest(what):
                path = self.copy("program.exe")
                env = {name: value for name, value in settings.items() if name.isupper()}
                options = {name: value for name, value in settings.items()
                           if not name.isupper()}
                for args in (("--check",), (path,)):
                    done = self.sign(*args, **options, **env)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertIn(reason, done.stderr)
                with open(path, "rb") as a, open(self.k("program.exe"), "rb") as b:
                    self.assertEqual(a.read(), b.read())
                self.assertEqual(os.listdir(self.work), ["program.exe"])
                os.remove(path)

    def test_says_whether_a_key_is_named_and_refuses_unknown_options(self):
        self.assertEqual(self.sign("--configured").returncode, 0)
        unnamed = self.sign("--configured", key=None)
        self.assertEqual(unnamed.returncode, 1)
        self.assertEqual(unnamed.stderr, "")
        self.assertEqual(self.sign("--check").returncode, 0)
        for args in (("--sign",), ("--check", "extra"), ()):
            with self.subTest(args):
                done = self.sign(*args)
                self.assertEqual(done.returncode, 2)
                self.assertIn("usage:", done.stderr)


if __name__ == "__main__":
    unittest.main()
