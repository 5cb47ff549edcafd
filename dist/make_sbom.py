# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the software bill of materials of a file handed out, as an SPDX 2.3 JSON document:
the file (its name, version and SHA-256) and what is built into it, each component as the
Debian source package and version it was built from, with its licence.

    make_sbom.py OUTPUT FILE --version V --notices NOTICES.txt [--notices ...] [--contains]
        [--installer-stub]

The components come from the NOTICES.txt of each program the file is or holds (its "Included:"
list, whose completeness the unit suite checks against the link map): the same facts, never a
second list of them. --contains says the file holds the programs (an installer), rather than
being one; --installer-stub adds the NSIS stub that an NSIS installer runs as. The document's
time is SOURCE_DATE_EPOCH and its namespace is derived from the file's name, version and
contents, so that the same file always has the same document."""
import argparse
import datetime
import hashlib
import json
import os
import re
import subprocess
import sys
from urllib.parse import quote

# Debian's short names of licences (the copyright format's) as SPDX identifiers; any other is
# carried as a LicenseRef of its own, its text being in NOTICES.txt.
SPDX_NAMES = {
    "apache-2.0": "Apache-2.0", "bsd-2-clause": "BSD-2-Clause", "bsd-3-clause": "BSD-3-Clause",
    "bsl-1.0": "BSL-1.0", "cc0-1.0": "CC0-1.0", "expat": "MIT", "mit": "MIT",
    "gfdl-1.3": "GFDL-1.3-only", "gpl-2": "GPL-2.0-only", "gpl-2+": "GPL-2.0-or-later",
    "gpl-3": "GPL-3.0-only", "gpl-3+": "GPL-3.0-or-later", "isc": "ISC", "lgpl-2+":
    "LGPL-2.0-or-later", "lgpl-2.1": "LGPL-2.1-only", "lgpl-2.1+": "LGPL-2.1-or-later",
    "lgpl-3": "LGPL-3.0-only", "lgpl-3+": "LGPL-3.0-or-later", "ofl-1.1": "OFL-1.1",
    "zlib": "Zlib", "zpl-2.1": "ZPL-2.1", "sil-ofl-1.1": "OFL-1.1", "ijg": "IJG", "libpng": "Libpng", "ncsa": "NCSA",
    "unicode": "Unicode-DFS-2016", "ftl": "FTL", "curl": "curl", "ntp": "NTP",
    "wxwindows": "LicenseRef-wxWindows",
}
# What the components' makers declare them to be under, where that is one licence choice for
# the whole library: Qt's modules are offered under the LGPL 3 or the GPL 2 or 3. GCC's run-time
# libraries are under the GPL 3 with the Runtime Library Exception, as NOTICES.txt's heading says
# (their Debian copyright file is not in the machine-readable format, and names no License).
DECLARED = {"qt6-base": "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only",
            "gcc-mingw-w64": "GPL-3.0-or-later WITH GCC-exception-3.1"}
CONCLUDED = {"gcc-mingw-w64": DECLARED["gcc-mingw-w64"]}
RULE = "-" * 78
INCLUDED = re.compile(r"^  - (.+): Debian source package (\S+) (\S+)$")
HEADING = re.compile(r"^(.*) \(Debian source package (\S+) (\S+)\)$")


def included(notices):
    """The (title, source package, version) of each component a NOTICES.txt lists."""
    with open(notices, encoding="utf-8") as f:
        text = f.read()
    listed = re.search(r"^Included:\n((?:  - .*\n)*)", text, re.MULTILINE)
    components = [m.groups() for m in map(INCLUDED.match,
                                          listed.group(1).splitlines() if listed else []) if m]
    if not components:
        sys.exit(f"make_sbom.py: {notices} lists no components")
    return components


def licence_ids(lines):
    """The SPDX identifiers of every licence a Debian copyright file names."""
    ids = set()
    for line in lines:
        if m := re.match(r"^License:\s*(\S.*?)\s*$", line):
            for name in re.split(r"\s+(?:or|and)\s+|\s*,\s*", m.group(1), flags=re.I):
                name = name.strip("() ")
                if name:
                    ids.add(SPDX_NAMES.get(name.lower(), "LicenseRef-" + spdx_id(name)))
    return ids


def licences(notices):
    """{source package: licence identifiers}, from the copyright files NOTICES.txt quotes
    under each component's heading."""
    with open(notices, encoding="utf-8") as f:
        lines = f.read().splitlines()
    found, start, package = {}, None, None
    for i, line in enumerate(lines + [RULE, "end (Debian source package - -)"]):
        if i and (lines + [RULE])[i - 1] == RULE and (m := HEADING.match(line)):
            if package:
                found.setdefault(package, set()).update(licence_ids(lines[start:i]))
            package, start = m.group(2), i
    return found


def spdx_id(text):
    return re.sub(r"[^A-Za-z0-9.-]", "-", text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("file")
    parser.add_argument("--version", required=True)
    parser.add_argument("--notices", action="append", required=True)
    parser.add_argument("--contains", action="store_true")
    parser.add_argument("--installer-stub", action="store_true")
    args = parser.parse_args()

    name = os.path.basename(args.file)
    with open(args.file, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0")) or None
    created = datetime.datetime.fromtimestamp(
        epoch, datetime.timezone.utc) if epoch else datetime.datetime.now(datetime.timezone.utc)

    components, declared = {}, {}
    for notices in args.notices:
        for title, package, version in included(notices):
            components.setdefault((package, version), title)
        for package, ids in licences(notices).items():
            declared.setdefault(package, set()).update(ids)
    if args.installer_stub:
        version = subprocess.run(["dpkg-query", "-W", "-f=${source:Version}", "nsis"],
                                 capture_output=True, text=True, check=True).stdout
        components[("nsis", version)] = "NSIS, the installer's own code"
        with open("/usr/share/doc/nsis/copyright", encoding="utf-8") as f:
            declared["nsis"] = licence_ids(f.read().splitlines())

    top = "SPDXRef-Package-" + spdx_id(name)
    packages = [{
        "SPDXID": top, "name": name, "versionInfo": args.version, "packageFileName": name,
        "supplier": "Organization: The array-exercise developers",
        "downloadLocation": "NOASSERTION", "filesAnalyzed": False,
        "checksums": [{"algorithm": "SHA256", "checksumValue": digest}],
        "licenseConcluded": "NOASSERTION", "licenseDeclared": "GPL-3.0-or-later",
        "copyrightText": "2026 The array-exercise developers",
        "primaryPackagePurpose": "INSTALL" if args.contains else "APPLICATION",
    }]
    relationships = [{"spdxElementId": "SPDXRef-DOCUMENT", "relationshipType": "DESCRIBES",
                      "relatedSpdxElement": top}]
    for (package, version), title in sorted(components.items()):
        ident = f"SPDXRef-Package-{spdx_id(package)}-{spdx_id(version)}"
        packages.append({
            "SPDXID": ident, "name": package, "versionInfo": version,
            "description": title, "supplier": "Organization: Debian",
            "downloadLocation": "NOASSERTION", "filesAnalyzed": False,
            "licenseDeclared": DECLARED.get(package, "NOASSERTION"),
            # Every licence the source package's copyright file names (the files built in are
            # under some of them): whoever keeps to all of them keeps to those.
            "licenseConcluded": CONCLUDED.get(package) or " AND ".join(
                sorted(declared.get(package, ()))) or "NOASSERTION",
            "copyrightText": "NOASSERTION",
            "comment": "Built from this Debian source package; its copyright and licence "
                       "notices are in NOTICES.txt.",
            "externalRefs": [{"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
                              "referenceLocator": f"pkg:deb/debian/{package}@"
                                                  f"{quote(version, safe='')}?arch=source"}],
        })
        relationships.append({"spdxElementId": top,
                              "relationshipType": "CONTAINS" if args.contains
                              else "STATIC_LINK", "relatedSpdxElement": ident})
    references = sorted({ident for p in packages for ident in
                         re.findall(r"LicenseRef-[A-Za-z0-9.-]+",
                                    p["licenseDeclared"] + " " + p["licenseConcluded"])})
    document = {
        "spdxVersion": "SPDX-2.3", "dataLicense": "CC0-1.0", "SPDXID": "SPDXRef-DOCUMENT",
        "name": f"{name} {args.version}",
        "documentNamespace": f"https://example.com/array-exercise/spdx/{args.version}/"
                             f"{name}-{digest}",
        "creationInfo": {"created": created.strftime("%Y-%m-%dT%H:%M:%SZ"),
                         "creators": ["Organization: The array-exercise developers",
                                      "Tool: array-exercise-make_sbom.py"]},
        "packages": packages, "relationships": relationships,
    }
    if references:
        document["hasExtractedLicensingInfos"] = [{
            "licenseId": ident, "name": ident[len("LicenseRef-"):],
            "extractedText": "The licence of this name in the Debian copyright file that "
                             "NOTICES.txt quotes (for NSIS, in its Debian package's "
                             "/usr/share/doc/nsis/copyright)."} for ident in references]
    with open(args.output, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
