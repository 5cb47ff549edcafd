# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""array-exercise.exe as Windows and a reviewer read it, before it ever runs: no DLL in its
import table that a copy planted beside it could replace, the header flags of Windows' own
programs, its application manifest, and notices that cover everything the link map shows
linked into it.

ARRAY_EXERCISE names the .exe, ARRAY_EXERCISE_LINK_MAP the linker's map of it,
ARRAY_EXERCISE_NOTICES the NOTICES.txt handed out beside it, ARRAY_EXERCISE_BUILD the build
tree, ARRAY_EXERCISE_WINDOWS_PREFIX where Qt and libjpeg-turbo for Windows are installed, and
ARRAY_EXERCISE_ARCH the processor it is built for (x86_64 or i686)."""
import os
import re
import subprocess
import unittest
import xml.etree.ElementTree as ET

from pe_image import (AMD64, DYNAMIC_BASE, HIGH_ENTROPY_VA, I386, LARGE_ADDRESS_AWARE,
                      NX_COMPAT, SEARCH_SYSTEM32, PeImage, never_searched_for)

PROGRAM = os.environ.get("ARRAY_EXERCISE", "")
# The processor it is built for, by its MinGW-w64 name: x86_64 (x64) or i686 (x86).
ARCH = os.environ.get("ARRAY_EXERCISE_ARCH", "x86_64")
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


class ImportTable(unittest.TestCase):
    def test_imports_only_dlls_windows_takes_from_its_system_folder(self):
        image = PeImage(PROGRAM)
        imports = image.imports()
        self.assertIn("kernel32.dll", [name.lower() for name in imports])
        replaceable = [name for name in imports if not never_searched_for(name)]
        self.assertEqual(replaceable, [], "imported before the program runs, and looked for "
                         "beside it first: delay-load them (cmake/DelayLoad.cmake)")

    def test_delay_loads_the_system_dlls_qt_uses(self):
        # Loaded at their first call, when the search is the system folder alone; found here so
        # that the e2e suite can plant a copy of each.
        delayed = [name.lower() for name in PeImage(PROGRAM).delay_imports()]
        for name in ("version.dll", "uxtheme.dll", "dwmapi.dll", "winmm.dll"):
            self.assertIn(name, delayed)
        self.assertEqual([name for name in delayed if never_searched_for(name)], [])

    def test_the_first_call_of_each_delay_loaded_function_goes_to_code_that_loads_it(self):
        # A slot left empty, or pointing anywhere but the program's code, sends that first call
        # to nowhere: a linker that drops the code for a function reached only through its
        # slot (as Qt reaches them) makes a program that crashes there.
        image = PeImage(PROGRAM)
        slots = image.delay_address_slots()
        self.assertIn("IsThemeActive", [name for _, name, _ in slots])
        for dll, name, rva in slots:
            section = image.section_of(rva) if rva is not None else None
            self.assertTrue(section and section["executable"],
                            f"{dll} {name}: first call goes to {rva and hex(rva)} ({section})")

    def test_delay_loaded_addresses_can_be_written(self):
        # The delay-load helper writes each address into the table at its first call: a table
        # in a read-only section faults there.
        image = PeImage(PROGRAM)
        for rva in image.delay_address_tables():
            self.assertTrue(image.section_of(rva)["writable"], f"table at {rva:#x}")

    def test_the_import_tables_dlls_are_searched_for_in_the_system_folder_alone(self):
        # Windows 10 1607 and later read the load configuration's DependentLoadFlags before
        # they load the import table; should a DLL ever get into it, none beside the program is
        # taken for it.
        self.assertEqual(PeImage(PROGRAM).dependent_load_flags(), SEARCH_SYSTEM32)


class HeaderFlags(unittest.TestCase):
    def test_header_has_the_flags_windows_own_programs_have(self):
        image = PeImage(PROGRAM)
        # Built for the Windows its name says: x64, or x86 (32-bit).
        machine = {"x86_64": AMD64, "i686": I386}[ARCH]
        self.assertEqual(image.machine, machine)
        self.assertEqual(image.is_64_bit, machine == AMD64)
        flags = image.dll_characteristics
        wanted = [(DYNAMIC_BASE, "dynamic base (ASLR)"), (NX_COMPAT, "no-execute data (DEP)")]
        if image.is_64_bit:
            wanted.append((HIGH_ENTROPY_VA, "high-entropy addresses"))
        else:
            # The whole 4 GB a 32-bit program has on 64-bit Windows, not 2.
            self.assertTrue(image.file_characteristics & LARGE_ADDRESS_AWARE,
                            f"large address aware: {image.file_characteristics:#06x}")
        for flag, name in wanted:
            self.assertTrue(flags & flag, f"{name}: DllCharacteristics {flags:#06x}")
        # Windows Vista's at least (6.0), as the flags above need, not the linkers' old 4.0.
        self.assertGreaterEqual(image.subsystem_version, (6, 0))


class Manifest(unittest.TestCase):
    def setUp(self):
        manifest = PeImage(PROGRAM).manifest()
        self.assertIsNotNone(manifest, "no application manifest (RT_MANIFEST 1)")
        self.root = ET.fromstring(manifest)

    def elements(self, name):
        return [e for e in self.root.iter() if e.tag.rsplit("}", 1)[-1] == name]

    def test_names_the_processor_the_program_is_built_for(self):
        self.assertEqual([e.get("processorArchitecture") for e in self.elements(
            "assemblyIdentity")], [{"x86_64": "amd64", "i686": "x86"}[ARCH]])

    def test_runs_with_the_rights_of_whoever_starts_it(self):
        levels = self.elements("requestedExecutionLevel")
        self.assertEqual([(e.get("level"), e.get("uiAccess")) for e in levels],
                         [("asInvoker", "false")])

    def test_is_made_for_windows_10_and_11(self):
        self.assertEqual([e.get("Id") for e in self.elements("supportedOS")],
                         [WINDOWS_10_AND_11])

    def test_leaves_dpi_awareness_to_qt(self):
        self.assertEqual(self.elements("dpiAware") + self.elements("dpiAwareness"), [])


# Where an archive linked into the program comes from, by its folder and name, and the
# component (the Debian source package, as NOTICES.txt names it) whose notices cover it.
def component_of(archive, build, prefix):
    name = os.path.basename(archive)
    if "array-exercise-delay-import" in archive.split(os.sep):
        return "mingw-w64"  # made by llvm-dlltool from MinGW-w64's import libraries
    if archive.startswith(build + os.sep) or not os.path.isabs(archive):
        return "array-exercise"
    if archive.startswith(prefix + os.sep):
        if name == "libjpeg.a":
            return "libjpeg-turbo"
        if re.fullmatch(r"libQt6\w+\.a|libq\w+\.a|.*\.obj", name) or "/objects-" in archive:
            return "qt6-base"
        return None
    if re.search(r"/lib/gcc/(x86_64|i686)-w64-mingw32/[^/]+/", archive):
        return "gcc-mingw-w64"
    if re.match(r"/usr/(x86_64|i686)-w64-mingw32/lib/", archive):
        return "mingw-w64"
    return None


# Qt's third-party code: bundled libraries by archive, and sources Qt compiles into its own
# libraries by object name; each must be among Qt's notices, by the folder it has in Qt's source.
BUNDLED = {"libQt6BundledLibpng.a": "libpng", "libQt6BundledPcre2.a": "pcre2",
           "libQt6BundledHarfbuzz.a": "harfbuzz-ng", "libQt6BundledFreetype.a": "freetype",
           "libQt6BundledZLIB.a": "zlib", "libQt6BundledLibjpeg.a": "libjpeg"}
COMPILED_IN = {
    "zlib": r"(adler32|compress|crc32|deflate|gz\w+|infback|inffast|inflate|inftrees|trees|"
            r"uncompr|zutil)\.c\.obj",
    "double-conversion": r"(bignum|bignum-dtoa|cached-powers|double-to-string|fast-dtoa|"
                         r"fixed-dtoa|string-to-double|strtod)\.cc\.obj",
}


def linked_members(link_map, roots):
    """(archive, member) for every archive member the linker took, and (object, None) for every
    object file it was given, from the linker's map in the form of Microsoft's linker: each
    public and static symbol with the library (by its bare name) and object it came from. The
    libraries and objects are looked for, by name, in roots, in the order the link searches
    them (the build tree, with its import libraries, first)."""
    with open(link_map, encoding="utf-8", errors="replace") as f:
        text = f.read()
    symbols = text.split("Publics by Value", 1)[1]
    origins = set(re.findall(r"^ [0-9a-f]{4}:[0-9a-f]+ +\S+ +[0-9a-f]+(?: f)?(?: i)? +(\S+)$",
                             symbols, re.MULTILINE))
    found = {}
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                found.setdefault(name, os.path.join(folder, name))
    linked = []
    for origin in sorted(origins):
        if origin.startswith("<"):
            continue  # <absolute>, <linker-defined>: made by the linker
        library, _, member = origin.rpartition(":")
        name = library + ".a" if library else member
        linked.append((found.get(name, name), member if library else None))
    return linked


class Notices(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # As written, with the CRLF line ends that Windows' Notepad shows.
        with open(os.environ["ARRAY_EXERCISE_NOTICES"], encoding="utf-8", newline="") as f:
            cls.notices = f.read()
        cls.sections = dict(re.findall(r"^.+ \(Debian source package (\S+) (\S+)\)\r?$",
                                       cls.notices, re.MULTILINE))
        triplet = f"{ARCH}-w64-mingw32"
        compiler = os.path.realpath(os.path.dirname(subprocess.run(
            [f"{triplet}-g++-posix", "-print-libgcc-file-name"], capture_output=True, text=True,
            check=True).stdout.strip()))
        cls.linked = linked_members(os.environ["ARRAY_EXERCISE_LINK_MAP"], (
            os.environ["ARRAY_EXERCISE_BUILD"], os.environ["ARRAY_EXERCISE_WINDOWS_PREFIX"],
            compiler, f"/usr/{triplet}/lib"))

    def test_every_component_linked_in_has_its_notices(self):
        build = os.path.realpath(os.environ["ARRAY_EXERCISE_BUILD"])
        prefix = os.path.realpath(os.environ["ARRAY_EXERCISE_WINDOWS_PREFIX"])
        components = {}
        for path, member in self.linked:
            real = os.path.normpath(path if not os.path.isabs(path) else os.path.realpath(path))
            component = component_of(real, build, prefix)
            self.assertIsNotNone(component, f"{path}({member}): from no known component")
            components.setdefault(component, []).append(member or path)
        self.assertEqual(set(components), {"array-exercise", "qt6-base", "libjpeg-turbo",
                                           "mingw-w64", "gcc-mingw-w64"})
        for component in components:
            self.assertIn(component, self.sections, f"no notices for {component}")

    def test_qts_third_party_code_is_among_its_notices(self):
        qt = self.notices.split("(Debian source package qt6-base", 1)[1].split(
            "(Debian source package ", 1)[0]
        seen = set()
        for path, member in self.linked:
            name = os.path.basename(path)
            if name.startswith("libQt6Bundled"):
                self.assertIn(name, BUNDLED, f"{name}: which third-party code is it?")
                seen.add(BUNDLED[name])
            elif member and name.startswith("libQt6"):
                seen.update(d for d, pattern in COMPILED_IN.items()
                            if re.fullmatch(pattern, member))
        self.assertIn("double-conversion", seen)
        for folder in seen:
            self.assertRegex(qt, rf"(?m)^(Files:)?\s+src/3rdparty/{re.escape(folder)}/",
                             f"Qt's {folder} is linked in but not among Qt's notices")

    def test_names_the_exact_sources_and_every_licence_text_they_refer_to(self):
        for package in ("qt6-base", "libjpeg-turbo"):
            self.assertRegex(self.sections.get(package, ""), r"^\d[\w.+~:-]*$", package)
        self.assertIn("GCC RUNTIME LIBRARY EXCEPTION", self.notices)
        for name in set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])",
                                   self.notices)):
            if os.path.isfile(f"/usr/share/common-licenses/{name}"):
                self.assertIn(f"named above as /usr/share/common-licenses/{name}\r\n",
                              self.notices)
        # The program's own licence, whole.
        self.assertIn("GNU GENERAL PUBLIC LICENSE\r\n                       Version 3, 29 June 2007",
                      self.notices)


if __name__ == "__main__":
    unittest.main()
