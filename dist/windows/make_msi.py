# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Windows Installer package of one architecture from array-exercise.wxs with
Debian's wixl, and sets afterwards, with msibuild, what wixl does not.

    make_msi.py OUTPUT.msi --arch x64|x86 --version V --program EXE --notices TXT --icon ICO
        [--home-page URL] [--wxs SOURCE]     (--wxs: another source, for the tests)

The names are Russian. wixl takes Product/@Codepage for the summary information's code page
alone: the database's strings are written in the code page libgsf guesses from the locale
(Western, 1252, in most), every string that has no form there is written empty, and the
database is marked as being in no code page in particular. So wixl runs with libgsf's
WINDOWS_LANGUAGE=ru, which writes the strings in Windows' Cyrillic code page (1251), and msibuild
then marks the database as being in that code page (_ForceCodepage), which is how Windows is
told to read it.

The same inputs give the same bytes: the ProductCode is derived from the version and the
architecture, the PackageCode also from the inputs' contents (it names one package, and no other
may share it), the files go into the cabinet with SOURCE_DATE_EPOCH as their time, and wixl and
msibuild run under faketime at that time, which the summary information records.

wixl leaves out, with no more than a warning, what it does not implement: anything it prints
fails the build."""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

# Shared by both architectures and by every version: how Windows knows them for one program.
UPGRADE_CODE = uuid.UUID("7ecb8ad5-632b-43b9-ab0a-3a46fff9f7e0")
WXS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "array-exercise.wxs")
PRODUCT = "Задача 5. Массив"
MANUFACTURER = "Разработчики array-exercise"
CODEPAGE = 1251
# The language libgsf takes the code page from (WINDOWS_LANGUAGE): Russian, 1251.
LANGUAGE = "ru"


def fail(message):
    print(f"make_msi.py: {message}", file=sys.stderr)
    sys.exit(1)


def run(command, env, what, cwd):
    """Runs a tool, failing the build on a non-zero status or on anything it says."""
    result = subprocess.run(command, env=env, cwd=cwd, capture_output=True, text=True)
    said = (result.stdout + result.stderr).strip()
    if result.returncode != 0:
        fail(f"{what} failed (exit {result.returncode}): {said}")
    if said:
        fail(f"{what} reported something it left out or did not do:\n{said}")


def product_code(version, arch):
    return uuid.uuid5(UPGRADE_CODE, f"product {version} {arch}")


def package_code(version, arch, inputs):
    digest = hashlib.sha256()
    for path in inputs:
        with open(path, "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    return uuid.uuid5(UPGRADE_CODE, f"package {version} {arch} {digest.hexdigest()}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--arch", choices=("x64", "x86"), required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--notices", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--home-page", default="https://example.com/array-exercise")
    parser.add_argument("--wxs", default=WXS, help=argparse.SUPPRESS)
    args = parser.parse_args()
    parts = args.version.split(".")
    # Windows Installer compares versions of up to three fields, each within these bounds.
    if len(parts) != 3 or not all(p.isdigit() for p in parts) or \
            int(parts[0]) > 255 or int(parts[1]) > 255 or int(parts[2]) > 65535:
        fail(f"version {args.version!r} is not MAJOR.MINOR.BUILD within 255.255.65535")
    wxs = os.path.abspath(args.wxs)
    for path in (args.program, args.notices, args.icon, wxs):
        if not os.path.isfile(path):
            fail(f"no file {path}")

    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    output = os.path.abspath(args.output)
    work = tempfile.mkdtemp(prefix=".make-msi.", dir=os.path.dirname(output))
    try:
        # The cabinet records each file's time: copies with the source's time.
        inputs = {}
        for name, path in (("program", args.program), ("notices", args.notices),
                           ("icon", args.icon)):
            inputs[name] = os.path.join(work, os.path.basename(path))
            shutil.copyfile(path, inputs[name])
            if epoch:
                os.utime(inputs[name], (int(epoch), int(epoch)))
        env = dict(os.environ, WINDOWS_LANGUAGE=LANGUAGE)
        clock = []
        if epoch:
            env["TZ"] = "UTC"
            # -f: the clock stands at that time, rather than starting from it (faketime's own
            # form), so that however long a step takes, it records the same time.
            clock = ["faketime", "-f",
                     time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(int(epoch)))]
        package = package_code(args.version, args.arch, [wxs, *inputs.values()])
        built = os.path.join(work, "package.msi")
        run([*clock, "wixl", "--arch", args.arch, "--output", built,
             "-D", f"Version={args.version}", "-D", f"Arch={args.arch}",
             "-D", f"ProductCode={product_code(args.version, args.arch)}",
             "-D", f"PackageCode={package}", "-D", f"HomePage={args.home_page}",
             # wixl finds the files by names relative to its folder.
             *(a for name, path in inputs.items()
               for a in ("-D", f"{name.capitalize()}={os.path.basename(path)}")),
             wxs], env, "wixl", work)

        codepage = os.path.join(work, "_ForceCodepage.idt")
        with open(codepage, "w", newline="") as f:
            f.write(f"\r\n\r\n{CODEPAGE}\t_ForceCodepage\r\n")
        # The summary information: wixl takes no PackageCode, and its template says English.
        # INSTALLDIR given on the command line reaches the installation's elevated part only
        # as a secure property, which wixl has no way to declare.
        msibuild = [*clock, "msibuild", built]
        run([*msibuild, "-i", os.path.basename(codepage)], env, "msibuild -i", work)
        template = f"{'x64' if args.arch == 'x64' else 'Intel'};1049"
        run([*msibuild, "-s", f"{PRODUCT} {args.version}", MANUFACTURER, template,
             "{" + str(package).upper() + "}"], env, "msibuild -s", work)
        secure = re.search(r"^SecureCustomProperties\t(.*?)\r?$", subprocess.run(
            ["msiinfo", "export", built, "Property"], capture_output=True, text=True,
            check=True, env=env).stdout, re.MULTILINE).group(1)
        run([*msibuild, "-q", "UPDATE `Property` SET `Value` = 'INSTALLDIR;" + secure +
             "' WHERE `Property` = 'SecureCustomProperties'"], env, "msibuild -q", work)
        # wixl takes UpgradeVersion's IncludeMaximum without a word and writes the range as
        # open at the top (0.101): set as the source has it, the same version included.
        # (The attributes are part of the row's key: the row is written again.)
        run([*msibuild, "-q", "DELETE FROM `Upgrade` "
             "WHERE `ActionProperty` = 'SAME_VERSION_DETECTED'"], env, "msibuild -q", work)
        run([*msibuild, "-q", "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, "
             "`Attributes`, `ActionProperty`) VALUES ('{" + str(UPGRADE_CODE).upper() + "}', '"
             + args.version + "', '" + args.version + "', 768, 'SAME_VERSION_DETECTED')"],
            env, "msibuild -q", work)
        os.replace(built, output)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
