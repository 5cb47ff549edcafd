#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon: a 32 x 32, 16-colour picture of an array as a bar chart, the
smallest bar in maroon, and the same design at the sizes taskbars, docks and Alt+Tab ask for
(16, 24, 48; 64, 128 and 256 as whole-pixel enlargements, and 192 and 512 for the web page's
home-screen icons). Writes 4-bit indexed PNGs with
nothing but the standard library: icon-SIZE.png into FOLDER.

    python3 assets/make_icon.py assets
"""
import struct
import sys
import zlib

PALETTE = [
    (0, 0, 0),        # 0 transparent (see tRNS)
    (40, 60, 40),     # 1 outline
    (192, 220, 192),  # 2 money green, the main window's background
    (160, 196, 160),  # 3 darker green, the frame
    (255, 255, 255),  # 4 white, the bars' highlight
    (70, 110, 170),   # 5 blue bar
    (40, 70, 120),    # 6 blue bar, shadow side
    (128, 0, 0),      # 7 maroon, the smallest element
    (90, 0, 0),       # 8 maroon, shadow side
    (230, 240, 230),  # 9 light ground line
]
while len(PALETTE) < 16:
    PALETTE.append((0, 0, 0))

# The picture as drawn for each size a desktop asks for, so that none is a blurred scaling: the
# 32-pixel picture is the design (the program's own icon); 64, 128 and 256 are it with every
# pixel a square of 2, 4 or 8; 16, 24 and 48 are drawn for their size. Per size: the corners'
# radius, the ground line's row, the bars' left edge, width (a shade column included when more
# than one) and gap, and their heights; the maroon bar is the smallest.
BARS = [14, 20, 9, 17, 4, 12, 18]  # the design's heights; the fifth is the smallest
DRAWN = {
    16: dict(radius=1, ground=12, left=3, width=1, gap=1, bars=[7, 10, 8, 2, 9]),
    24: dict(radius=2, ground=19, left=5, width=2, gap=1, bars=[10, 15, 13, 3, 14]),
    32: dict(radius=2, ground=25, left=4, width=2, gap=1, bars=BARS),
    48: dict(radius=3, ground=38, left=6, width=3, gap=2, bars=[21, 30, 14, 26, 6, 18, 27]),
}
SCALED = {64: 2, 128: 4, 192: 6, 256: 8, 512: 16}


def draw(size=32):
    drawing = DRAWN[size]
    radius, ground = drawing["radius"], drawing["ground"]
    px = [[0] * size for _ in range(size)]
    # A rounded tile with an outline, darker below the ground line.
    for y in range(1, size - 1):
        for x in range(1, size - 1):
            corner = min(x - 1, size - 2 - x) + min(y - 1, size - 2 - y)
            if corner < radius:
                continue
            edge = x in (1, size - 2) or y in (1, size - 2) or corner == radius
            px[y][x] = 1 if edge else (3 if y > ground else 2)
    for x in range(3, size - 3):
        px[ground][x] = 9
    bars = drawing["bars"]
    smallest = bars.index(min(bars))
    for n, height in enumerate(bars):
        left = drawing["left"] + n * (drawing["width"] + drawing["gap"])
        body, shade = (7, 8) if n == smallest else (5, 6)
        for y in range(ground - height, ground):
            top = y == ground - height
            for column in range(drawing["width"]):
                last = column == drawing["width"] - 1 and drawing["width"] > 1
                px[y][left + column] = shade if last else (4 if top and height > 2 else body)
    return px


def picture(size):
    """The icon at `size` pixels."""
    if size in DRAWN:
        return draw(size)
    return scaled(draw(32), SCALED[size])


def scaled(px, factor):
    return [[p for p in row for _ in range(factor)] for row in px for _ in range(factor)]


def png(px):
    size = len(px)
    rows = b""
    for row in px:
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, size, 2))
        rows += b"\0" + packed

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in PALETTE)
    trns = bytes([0])  # index 0 is fully transparent
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte)
            + chunk(b"tRNS", trns) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    folder = sys.argv[1]
    for size in sorted(list(DRAWN) + list(SCALED)):
        name = f"icon-{size}.png"
        with open(f"{folder}/{name}", "wb") as out:
            out.write(png(picture(size)))
