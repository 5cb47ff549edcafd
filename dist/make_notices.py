# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes NOTICES.txt, handed out with the Windows program and with the page that runs it in a
browser: the program's own licence, and the copyright and licence notices of everything linked
or built into it, each as the Debian source package it was built from states them, with the
full text of every licence they name by reference.

    make_notices.py OUTPUT --for windows --version V --licence GPL.txt --sources DIR
        --compiler CXX
    make_notices.py OUTPUT --for web --version V --licence GPL.txt --sources DIR

DIR holds what scripts/windows-deps or scripts/web-deps recorded of the source packages they
built Qt and libjpeg-turbo from: `sources` (name and version, one a line) and NAME.copyright of
each. The rest (the compiler's run-time, the fonts) is what this system has installed."""
import argparse
import os
import re
import subprocess

RULE = "-" * 78
COMMON_LICENSES = "/usr/share/common-licenses"
# Each component's heading names the Debian source package it comes from; tests/executable reads
# the headings to see that everything the link map shows is covered.
QT, JPEG = "qt6-base", "libjpeg-turbo"


# What differs between the forms handed out: the title's end, what holds the program, and
# where its source is.
WINDOWS = {"title": " for Windows",
           "contents": "array-exercise.exe is one file with everything it needs linked in: "
                       "the components\n",
           "source": "package array-exercise_{version}.dsc (with its .tar.xz) handed out with "
                     "it;\n"}
WEB = {"title": " as a web page",
       "contents": "The page's program (array-exercise.wasm with array-exercise.js and Qt's\n"
                   "qtloader.js) has everything it needs linked in: the components\n",
       "source": "array-exercise-source.tar.xz beside the page, the tree it was built from;\n"}


def built_from(patches):
    """How Qt and libjpeg-turbo were built: from Debian's source packages, as they are or with
    the program's own patches to Qt."""
    if not patches:
        return ["Qt and libjpeg-turbo are built from the Debian source packages named below, as "
                "they\n"
                "are, without changes (`apt-get source NAME=VERSION` fetches them from Debian's\n"
                "archive). The source package's README says how to build the program again, and "
                "how\n"
                "to link it with a Qt of your own.\n\n"]
    return ["Qt and libjpeg-turbo are built from the Debian source packages named below\n"
            "(`apt-get source NAME=VERSION` fetches them from Debian's archive): libjpeg-turbo as\n"
            "it is; Qt with these changes, each in patches/qtbase/ of the program's source, which\n"
            "says what it mends and why:\n",
            *(f"  - {name}\n" for name in patches),
            "scripts/web-deps in the source builds them so.\n\n"]


def heading(title, package, version):
    return f"{RULE}\n{title} (Debian source package {package} {version})\n{RULE}\n"


def owner(path):
    """The installed package holding `path`, its source package and that source's version."""
    package = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], capture_output=True,
                             text=True, check=True).stdout.split(":")[0]
    source, version = subprocess.run(
        ["dpkg-query", "-W", "-f=${source:Package} ${source:Version}", package],
        capture_output=True, text=True, check=True).stdout.split()
    return package, source, version


def compiler_file(compiler, name):
    return subprocess.run([compiler, f"-print-file-name={name}"], capture_output=True, text=True,
                          check=True).stdout.strip()


def windows_runtime(compiler, installed):
    """The MinGW-w64 and GCC run-time libraries linked into the .exe."""
    runtime = owner(compiler_file(compiler, "libmingwex.a"))
    threads = owner(compiler_file(compiler, "libwinpthread.a"))
    cxx_runtime = owner(compiler_file(compiler, "libstdc++.a"))
    gcc_runtime = owner(compiler_file(compiler, "libgcc.a"))
    components = [
        ("MinGW-w64 run-time and winpthreads", runtime[1], runtime[2], installed(runtime[0])),
    ]
    if threads[1] != runtime[1]:
        components.append(("winpthreads", threads[1], threads[2], installed(threads[0])))
    components.append((
        "GCC run-time libraries (libstdc++, libgcc), under the GNU GPL version 3 with the GCC "
        "Runtime Library Exception version 3.1, both given below", cxx_runtime[1],
        cxx_runtime[2], installed(cxx_runtime[0])))
    if gcc_runtime[1] != cxx_runtime[1]:
        components.append(("GCC run-time library libgcc", gcc_runtime[1], gcc_runtime[2],
                           installed(gcc_runtime[0])))
    return components


def web_runtime(installed):
    """Emscripten's system libraries (its C library, libc++, libc++abi, compiler-rt), linked
    into the page's program, and the fonts built into it."""
    emscripten = owner("/usr/share/emscripten/emcc.py")
    fonts = owner(next(path for path in (
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")
        if os.path.exists(path)))
    return [
        ("Emscripten's system libraries (musl libc, libc++, libc++abi, compiler-rt and "
         "others, each named below)", emscripten[1], emscripten[2], installed(emscripten[0])),
        ("Liberation Sans, the fonts built into the program", fonts[1], fonts[2],
         installed(fonts[0])),
    ]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--for", dest="form", choices=("windows", "web"), required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--licence", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--compiler")
    args = parser.parse_args()

    with open(os.path.join(args.sources, "sources")) as f:
        versions = dict(line.split() for line in f if line.strip())

    def recorded(package):
        with open(os.path.join(args.sources, f"{package}.copyright"), encoding="utf-8") as f:
            return f.read()

    def installed(package):
        with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as f:
            return f.read()

    # The changes made to Qt (scripts/web-deps records them), if any.
    patches_file = os.path.join(args.sources, f"{QT}.patches")
    patches = []
    if os.path.exists(patches_file):
        with open(patches_file) as f:
            patches = f.read().split()

    components = [
        ("Qt, with the third-party code it builds in (zlib, libpng, PCRE2, double-conversion "
         "and others, each named below)", QT, versions[QT], recorded(QT)),
        ("libjpeg-turbo", JPEG, versions[JPEG], recorded(JPEG)),
    ]
    if args.form == "windows":
        components += windows_runtime(args.compiler, installed)
    else:
        components += web_runtime(installed)
    with open(args.licence, encoding="utf-8") as f:
        licence = f.read()
    what = WINDOWS if args.form == "windows" else WEB
    out = [
        "Задача 5. Массив (array-exercise) " + args.version + what["title"] + "\n\n",
        "Copyright 2026 The array-exercise developers.\n\n"
        "This program is free software: you can redistribute it and/or modify it under the\n"
        "terms of the GNU General Public License as published by the Free Software Foundation,\n"
        "either version 3 of the License, or (at your option) any later version. It comes\n"
        "WITHOUT ANY WARRANTY; see the licence, whose full text follows these notices.\n\n",
        what["contents"],
        "below, each under its own licence. Its complete corresponding source is the source\n",
        what["source"].format(version=args.version),
        *built_from(patches),
        "Included:\n",
        *(f"  - {title.split(',')[0].split(' (')[0]}: Debian source package {package} "
          f"{version}\n" for title, package, version, _ in components),
        "\n",
    ]
    referenced = set()
    for title, package, version, text in components:
        out += [heading(title, package, version), "\n", text.rstrip("\n"), "\n\n"]
        referenced.update(re.findall(COMMON_LICENSES + r"/([A-Za-z0-9.+-]*[A-Za-z0-9+])", text))
    out += [heading("array-exercise: the GNU General Public License, version 3",
                    "array-exercise", args.version), "\n", licence.rstrip("\n"), "\n\n"]
    for name in sorted(referenced):
        path = os.path.join(COMMON_LICENSES, name)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            out += [f"{RULE}\nThe licence text named above as {path}\n{RULE}\n\n",
                    f.read().rstrip("\n"), "\n\n"]
    with open(args.output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
