#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs PNG pictures into one Windows .ico file (each picture stored as PNG, which Windows
reads since Vista), smallest first.

    python3 png_to_ico.py out.ico icon-16.png icon-32.png icon-256.png ...
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(out, *pictures):
    images = [open(p, "rb").read() for p in pictures]
    images.sort(key=lambda data: png_size(data)[0])
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for data in images:
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise SystemExit("an icon is at most 256 x 256")
        # 0 stands for 256; colour count 0 and 32 bits per pixel for a PNG entry.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                               len(data), offset + len(blobs))
        blobs += data
    with open(out, "wb") as f:
        f.write(header + entries + blobs)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], *sys.argv[2:])
