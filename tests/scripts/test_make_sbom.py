# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""dist/make_sbom.py: the SPDX 2.3 document of a file handed out, from the NOTICES.txt of the
programs in it (a small one made here): the file with its SHA-256, each component with its
source package, version and the licences its copyright file names; the same document from the
same file; a NOTICES.txt that lists nothing refused."""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MAKE_SBOM = os.path.join(ROOT, "dist", "make_sbom.py")
RULE = "-" * 78
NOTICES = f"""Задача 5. Массив (array-exercise) 1.0.0 for Windows

Included:
  - Qt: Debian source package qt6-base 6.4.2+dfsg-10
  - libjpeg-turbo: Debian source package libjpeg-turbo 1:2.1.5-4

{RULE}
Qt, with the third-party code it builds in (Debian source package qt6-base 6.4.2+dfsg-10)
{RULE}

Files: *
License: LGPL-3 or GPL-2

Files: src/3rdparty/zlib/*
License: Zlib

{RULE}
libjpeg-turbo (Debian source package libjpeg-turbo 1:2.1.5-4)
{RULE}

Files: *
License: BSD-3-clause and IJG
Files: simd/*
License: Made-Up-Licence

{RULE}
array-exercise: the GNU General Public License, version 3 (Debian source package array-exercise 1.0.0)
{RULE}

License: Not-A-Component
"""


class MakeSbom(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="make-sbom-test.")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.file = os.path.join(self.work, "array-exercise-x64.exe")
        with open(self.file, "wb") as f:
            f.write(b"MZ a program")
        self.notices = os.path.join(self.work, "NOTICES.txt")
        with open(self.notices, "w", encoding="utf-8", newline="\r\n") as f:
            f.write(NOTICES)

    def sbom(self, *options, check=True):
        output = os.path.join(self.work, "out.spdx.json")
        done = subprocess.run([sys.executable, MAKE_SBOM, output, self.file, "--version",
                               "1.0.0", "--notices", self.notices, *options],
                              env=dict(os.environ, SOURCE_DATE_EPOCH="1767225600"),
                              capture_output=True, text=True)
        if not check:
            return done
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(output, encoding="utf-8") as f:
            return f.read()

    def test_the_file_and_each_component(self):
        document = json.loads(self.sbom())
        self.assertEqual(document["spdxVersion"], "SPDX-2.3")
        self.assertEqual(document["dataLicense"], "CC0-1.0")
        self.assertEqual(document["creationInfo"]["created"], "2026-01-01T00:00:00Z")
        packages = {p["name"]: p for p in document["packages"]}
        self.assertEqual(set(packages), {"array-exercise-x64.exe", "qt6-base", "libjpeg-turbo"})
        top = packages["array-exercise-x64.exe"]
        with open(self.file, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        self.assertEqual(top["checksums"], [{"algorithm": "SHA256", "checksumValue": digest}])
        self.assertEqual(top["licenseDeclared"], "GPL-3.0-or-later")
        self.assertEqual(packages["libjpeg-turbo"]["versionInfo"], "1:2.1.5-4")
        self.assertEqual(packages["qt6-base"]["licenseConcluded"],
                         "GPL-2.0-only AND LGPL-3.0-only AND Zlib")
        self.assertEqual(packages["libjpeg-turbo"]["licenseConcluded"],
                         "BSD-3-Clause AND IJG AND LicenseRef-Made-Up-Licence")
        self.assertEqual([e["licenseId"] for e in document["hasExtractedLicensingInfos"]],
                         ["LicenseRef-Made-Up-Licence"])
        ids = {p["SPDXID"] for p in document["packages"]}
        relationships = {(r["spdxElementId"], r["relationshipType"], r["relatedSpdxElement"])
                         for r in document["relationships"]}
        self.assertIn(("SPDXRef-DOCUMENT", "DESCRIBES", top["SPDXID"]), relationships)
        self.assertEqual({r[2] for r in relationships if r[1] == "STATIC_LINK"},
                         ids - {top["SPDXID"]})

    def test_an_installer_contains_them_and_the_document_is_the_same_again(self):
        first = self.sbom("--contains")
        self.assertEqual(self.sbom("--contains"), first)
        kinds = {r["relationshipType"] for r in json.loads(first)["relationships"]}
        self.assertEqual(kinds, {"DESCRIBES", "CONTAINS"})
        # Another file, another namespace.
        with open(self.file, "ab") as f:
            f.write(b"more")
        self.assertNotEqual(json.loads(self.sbom("--contains"))["documentNamespace"],
                            json.loads(first)["documentNamespace"])

    def test_refuses_notices_that_list_nothing(self):
        with open(self.notices, "w", encoding="utf-8") as f:
            f.write("Included:\n\nnothing\n")
        done = self.sbom(check=False)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("lists no components", done.stderr)


if __name__ == "__main__":
    unittest.main()
