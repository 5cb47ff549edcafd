# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows Installer package (array-exercise-x64.msi or array-exercise-x86.msi) under Wine,
as a deployment tool uses it: msiexec /i silent as an administrator, into Program Files or into
the INSTALLDIR given; the installed program started; an older build of the same source upgraded,
a newer one not replaced by an older; msiexec /x removing everything.

ARRAY_EXERCISE_MSI names the package, ARRAY_EXERCISE_MAKE_MSI the script that built it (the
older build is made here with it, from ARRAY_EXERCISE, ARRAY_EXERCISE_NOTICES and
ARRAY_EXERCISE_ICON), ARRAY_EXERCISE_MSI_ARCH its architecture; WINEPREFIX a Wine prefix made by
`wineboot --init`, of that architecture."""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

from main_window import OnScreenTestCase
from test_windows import NATIVE_VIEW, PREFIX, SHORTCUT, unix_path, windows_path, wine

MSI = os.environ.get("ARRAY_EXERCISE_MSI", "")
ARCH = os.environ.get("ARRAY_EXERCISE_MSI_ARCH", "")
PRODUCT = "Задача 5. Массив"
PUBLISHER = "Разработчики array-exercise"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
SAVED_FOLDER = r"HKLM\Software\ArrayExercise"
# The version this build is (CMakeLists.txt's project version), and an older one.
OLDER = "0.9.0"


def registry_key(key):
    """The values of a key and of every key under it, as {key: {name: value}} (strings and
    dwords), read in the native view; {} when the key is not there."""
    with tempfile.TemporaryDirectory() as tmp:
        exported = os.path.join(tmp, "key.reg")
        if wine("reg", "export", key, exported, "/y", *NATIVE_VIEW,
                check=False).returncode != 0:
            return {}
        with open(exported, encoding="utf-16") as f:
            text = f.read()
    keys, current = {}, None
    # Long values go on over lines that end in a backslash.
    for line in re.sub(r"\\\r?\n\s*", "", text).splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = keys.setdefault(line[1:-1], {})
        elif current is not None and (m := re.match(r'^"(.*?)"=(.*)$', line)):
            raw = m.group(2)
            if raw.startswith('"'):
                # .reg files escape backslashes and quotes with a backslash.
                current[m.group(1)] = re.sub(r"\\(.)", r"\1", raw[1:-1])
            elif raw.startswith("hex(2):"):
                # REG_EXPAND_SZ, as UTF-16 bytes ending in a null character.
                data = bytes(int(b, 16) for b in raw[7:].split(",") if b)
                current[m.group(1)] = data.decode("utf-16-le").rstrip("\0")
            elif raw.startswith("dword:"):
                current[m.group(1)] = int(raw[6:], 16)
            else:
                current[m.group(1)] = raw
    return keys


def entries_named(name):
    """The uninstall entries whose DisplayName is `name`, the 32-bit programs' of a 64-bit
    Windows too: {key: values}."""
    keys = [UNINSTALL]
    if NATIVE_VIEW:
        keys.append(UNINSTALL.replace(r"HKLM\Software", r"HKLM\Software\WOW6432Node"))
    return {key: values for uninstall in keys for key, values in registry_key(uninstall).items()
            if values.get("DisplayName") == name}


def shortcut_target(path):
    """The file a shell link (.lnk) points at: its LinkInfo's local base path (MS-SHLLINK)."""
    with open(path, "rb") as f:
        data = f.read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    offset = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    assert flags & 0x2, "the shortcut has no LinkInfo"
    header = struct.unpack_from("<I", data, offset + 4)[0]
    if header >= 0x24:
        start = offset + struct.unpack_from("<I", data, offset + 28)[0]
        end = start
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[start:end].decode("utf-16-le")
    start = offset + struct.unpack_from("<I", data, offset + 16)[0]
    return data[start:data.index(b"\0", start)].decode("ascii")


def product_code(msi):
    """The ProductCode a package says it installs."""
    table = subprocess.run(["msiinfo", "export", msi, "Property"], capture_output=True,
                           text=True, check=True).stdout
    return re.search(r"^ProductCode\t(\{[0-9A-F-]+\})\r?$", table, re.MULTILINE).group(1)


def packed_guid(guid):
    """A GUID as Windows Installer writes it into its registry keys: the first three fields
    reversed, each byte of the other two with its hexadecimal digits swapped."""
    fields = guid.strip("{}").split("-")
    rest = "".join(fields[3:])
    return "".join(f[::-1] for f in fields[:3]) + "".join(
        rest[i + 1] + rest[i] for i in range(0, len(rest), 2))


def msiexec(*args):
    """msiexec's exit status (Windows Installer's error code; Wine hands on its low 8 bits)."""
    return wine("msiexec", *args, check=False).returncode


@unittest.skipUnless(MSI, "ARRAY_EXERCISE_MSI names no package")
class WindowsInstallerPackage(OnScreenTestCase):
    START_TIMEOUT = 60.0

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.work = tempfile.mkdtemp(prefix="msi-test.")
        # An older build of the same source, with notices of its own, to tell its files apart.
        cls.older_notices = os.path.join(cls.work, "NOTICES.txt")
        with open(os.environ["ARRAY_EXERCISE_NOTICES"], encoding="utf-8") as f:
            notices = f.read()
        with open(cls.older_notices, "w", encoding="utf-8") as f:
            f.write(f"{OLDER}\n{notices}")
        cls.older = os.path.join(cls.work, f"array-exercise-{ARCH}-{OLDER}.msi")
        subprocess.run([sys.executable, os.environ["ARRAY_EXERCISE_MAKE_MSI"], cls.older,
                        "--arch", ARCH, "--version", OLDER,
                        "--program", os.environ["ARRAY_EXERCISE"],
                        "--notices", cls.older_notices,
                        "--icon", os.environ["ARRAY_EXERCISE_ICON"]], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)
        super().tearDownClass()

    def setUp(self):
        super().setUp()
        self.addCleanup(self.leave_nothing_installed)

    def leave_nothing_installed(self):
        """After each test, whatever it left if it failed midway."""
        wine("taskkill", "/f", "/im", "array-exercise.exe", check=False)
        for msi in (MSI, self.older):
            msiexec("/x", product_code(msi), "/qn")

    def default_folder(self):
        # The 32-bit program in a 32-bit Windows: its one Program Files.
        return os.path.join(PREFIX, "drive_c", "Program Files", "ArrayExercise")

    def shortcuts(self):
        """Where the Start menu's shortcut is: the one for all users (as Windows puts a
        per-machine package's) or the installing user's (as Wine 8 does)."""
        menus = [os.path.join(PREFIX, "drive_c", "ProgramData", "Microsoft", "Windows",
                              "Start Menu", "Programs", SHORTCUT)]
        users = os.path.join(PREFIX, "drive_c", "users")
        for user in os.listdir(users):
            menus.append(os.path.join(users, user, "AppData", "Roaming", "Microsoft",
                                      "Windows", "Start Menu", "Programs", SHORTCUT))
        return [path for path in menus if os.path.exists(path)]

    def assert_installed(self, folder, version, notices):
        program = os.path.join(folder, "array-exercise.exe")
        with open(program, "rb") as f, open(os.environ["ARRAY_EXERCISE"], "rb") as built:
            self.assertEqual(f.read(), built.read())
        with open(os.path.join(folder, "NOTICES.txt"), "rb") as f, open(notices, "rb") as n:
            self.assertEqual(f.read(), n.read())
        shortcuts = self.shortcuts()
        self.assertEqual(len(shortcuts), 1, shortcuts)
        self.assertEqual(unix_path(shortcut_target(shortcuts[0])).lower(), program.lower())
        entries = entries_named(PRODUCT)
        self.assertEqual(len(entries), 1, entries)
        (key, entry), = entries.items()
        self.assertEqual(entry["DisplayVersion"], version)
        self.assertEqual(entry["Publisher"], PUBLISHER)
        self.assertEqual(entry["NoModify"], 1)
        self.assertEqual(entry["NoRepair"], 1)
        code = key.rsplit("\\", 1)[1]
        self.assertEqual(entry["UninstallString"], f"MsiExec.exe /X{code}")
        return code

    def assert_nothing_left(self, folder):
        self.assertFalse(os.path.exists(folder), folder)
        self.assertEqual(self.shortcuts(), [])
        self.assertEqual(entries_named(PRODUCT), {})
        self.assertEqual(registry_key(SAVED_FOLDER), {})

    def test_installs_silently_runs_and_is_removed(self):
        notices = os.environ["ARRAY_EXERCISE_NOTICES"]
        # A folder of the school's own, named without spaces: given from here with one, the
        # property reaches Wine 10's msiexec quoted whole, and it refused that as a bad command
        # line (1639; Wine 8's took it), where a command prompt passes INSTALLDIR="…" as typed.
        for windows_folder in (None, r"C:\SchoolPrograms\Array"):
            with self.subTest(windows_folder):
                self.leave_nothing_installed()
                folder = unix_path(windows_folder) if windows_folder else self.default_folder()
                given = [f"INSTALLDIR={windows_folder}"] if windows_folder else []
                if windows_folder:
                    # The school's own folder for programs, there before and after: Windows
                    # Installer removes the folders it knows of, not a parent it had to make.
                    os.makedirs(os.path.dirname(folder), exist_ok=True)
                    self.addCleanup(shutil.rmtree, os.path.dirname(folder), True)
                self.assertEqual(msiexec("/i", windows_path(MSI), "/qn", *given), 0)
                code = self.assert_installed(folder, os.environ["ARRAY_EXERCISE_VERSION"],
                                             notices)
                self.assertEqual(code, product_code(MSI))
                # The entry's icon: the package's, kept by Windows Installer for the product.
                packed = packed_guid(code)
                product = registry_key(rf"HKLM\Software\Classes\Installer\Products\{packed}")
                icon = next(iter(product.values()))["ProductIcon"]
                self.assertTrue(os.path.isfile(unix_path(icon)), icon)

                self.start_main(program=os.path.join(folder, "array-exercise.exe"))
                self.main.choose("Выход")
                self.assertEqual(self.app.wait(30), 0)

                self.assertEqual(msiexec("/x", code, "/qn"), 0)
                self.assert_nothing_left(folder)
                if windows_folder:
                    self.assertEqual(os.listdir(os.path.dirname(folder)), [])

    def test_upgrades_an_older_build_in_its_folder(self):
        windows_folder = r"C:\OlderArray"
        folder = unix_path(windows_folder)
        self.assertEqual(msiexec("/i", windows_path(self.older), "/qn",
                                 f"INSTALLDIR={windows_folder}"), 0)
        self.assert_installed(folder, OLDER, self.older_notices)
        # No folder given: the upgrade installs where the older build was.
        self.assertEqual(msiexec("/i", windows_path(MSI), "/qn"), 0)
        code = self.assert_installed(folder, os.environ["ARRAY_EXERCISE_VERSION"],
                                     os.environ["ARRAY_EXERCISE_NOTICES"])
        self.assertFalse(os.path.exists(self.default_folder()))
        self.assertEqual(msiexec("/x", code, "/qn"), 0)
        self.assert_nothing_left(folder)

    def test_refuses_an_older_build_over_a_newer_one(self):
        folder = self.default_folder()
        self.assertEqual(msiexec("/i", windows_path(MSI), "/qn"), 0)
        version = os.environ["ARRAY_EXERCISE_VERSION"]
        notices = os.environ["ARRAY_EXERCISE_NOTICES"]
        self.assert_installed(folder, version, notices)
        # ERROR_INSTALL_FAILURE (1603), of which Wine hands on the low eight bits.
        self.assertEqual(msiexec("/i", windows_path(self.older), "/qn"), 1603 & 0xFF)
        code = self.assert_installed(folder, version, notices)
        # The same version again: a repair of the one installed, never a second entry.
        self.assertEqual(msiexec("/i", windows_path(MSI), "/qn"), 0)
        self.assertEqual(self.assert_installed(folder, version, notices), code)
        self.assertEqual(msiexec("/x", code, "/qn"), 0)
        self.assert_nothing_left(folder)

    @unittest.skipUnless(os.environ.get("ARRAY_EXERCISE_X86_MSI"),
                         "no 32-bit package beside this 64-bit one")
    def test_the_32_bit_package_in_64_bit_windows(self):
        """The 32-bit package goes into Program Files (x86) with its entry in the 32-bit
        programs' view; the 64-bit package of the same version replaces it."""
        x86 = os.environ["ARRAY_EXERCISE_X86_MSI"]
        self.addCleanup(msiexec, "/x", product_code(x86), "/qn")
        folder = os.path.join(PREFIX, "drive_c", "Program Files (x86)", "ArrayExercise")
        self.assertEqual(msiexec("/i", windows_path(x86), "/qn"), 0)
        self.assertTrue(os.path.isfile(os.path.join(folder, "array-exercise.exe")))
        entries = entries_named(PRODUCT)
        self.assertEqual(list(entries), [rf"HKEY_LOCAL_MACHINE\Software\WOW6432Node\Microsoft"
                                         rf"\Windows\CurrentVersion\Uninstall\{product_code(x86)}"])
        self.assertEqual(msiexec("/i", windows_path(MSI), "/qn"), 0)
        self.assertFalse(os.path.exists(folder))
        code = self.assert_installed(self.default_folder(), os.environ["ARRAY_EXERCISE_VERSION"],
                                     os.environ["ARRAY_EXERCISE_NOTICES"])
        self.assertEqual(code, product_code(MSI))
        self.assertEqual(msiexec("/x", code, "/qn"), 0)
        self.assert_nothing_left(self.default_folder())


if __name__ == "__main__":
    unittest.main()
