#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finishes the page's folder once the program is linked into it:

- writes index.html from its template, with the program's size (for the download's progress
  and to tell a partial download) and the content security policy;
- writes sw.js from its template, with the list of the page's files and their SHA-256, so that
  a new build is a new set of files, kept whole or not at all;
- writes each .wasm and .js precompressed beside itself, gzip (-9) and, given a brotli
  command, brotli (-q 11), for servers that send a file's compressed twin.

    finish_page.py PAGE --index TEMPLATE --worker TEMPLATE --policy FILE [--brotli COMMAND]
"""
import argparse
import gzip
import hashlib
import json
import os
import subprocess

# Kept out of the offline set: the source (for download, not for running) and the compressed
# twins (a server's business).
NOT_OFFLINE = ("array-exercise-source.tar.xz",)
COMPRESSED = (".gz", ".br")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--index", required=True)
    parser.add_argument("--worker", required=True)
    parser.add_argument("--policy", required=True)
    parser.add_argument("--brotli")
    args = parser.parse_args()
    page = args.page

    with open(args.policy) as f:
        policy = " ".join(line.strip() for line in f if line.strip() and not line.startswith("#"))
    with open(args.index) as f:
        index = f.read()
    index = index.replace("@WASM_BYTES@", str(os.path.getsize(
        os.path.join(page, "array-exercise.wasm")))).replace("@CONTENT_SECURITY_POLICY@", policy)
    write(os.path.join(page, "index.html"), index.encode())

    for name in sorted(os.listdir(page)):
        path = os.path.join(page, name)
        if name.endswith((".wasm", ".js")) and name != "sw.js":
            with open(path, "rb") as f:
                data = f.read()
            # mtime 0: the same bytes from every build.
            write(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
            if args.brotli:
                subprocess.run([args.brotli, "-q", "11", "-f", "-o", path + ".br", path],
                               check=True)

    files = {}
    for name in sorted(os.listdir(page)):
        if name in NOT_OFFLINE or name == "sw.js" or name.endswith(COMPRESSED):
            continue
        with open(os.path.join(page, name), "rb") as f:
            files[name] = hashlib.sha256(f.read()).hexdigest()
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(args.worker) as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version).replace(
        "@FILES@", json.dumps(files, indent=2, sort_keys=True))
    write(os.path.join(page, "sw.js"), worker.encode())


def write(path, data):
    """Only when the bytes differ, so that nothing downstream is made again for nothing."""
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
