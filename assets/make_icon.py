#!/usr/bin/env python3
"""Draws the program's icon: a 32 x 32, 16-colour picture of an array as a bar chart, the
smallest bar in maroon. Writes a 4-bit indexed PNG with nothing but the standard library; with
a scale, the same drawing with every pixel a square of that size (for the desktop's larger
icon sizes).

    python3 assets/make_icon.py assets/icon.png
    python3 assets/make_icon.py assets/icon-128.png 4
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

SIZE = 32
BARS = [14, 20, 9, 17, 4, 12, 18]  # heights; the fifth is the smallest


def draw():
    px = [[0] * SIZE for _ in range(SIZE)]
    # A rounded tile with an outline.
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            corner = min(x - 1, SIZE - 2 - x) + min(y - 1, SIZE - 2 - y)
            if corner < 2:
                continue
            edge = x in (1, SIZE - 2) or y in (1, SIZE - 2) or corner == 2
            px[y][x] = 1 if edge else (3 if y > SIZE - 7 else 2)
    ground = SIZE - 7
    for x in range(3, SIZE - 3):
        px[ground][x] = 9
    smallest = BARS.index(min(BARS))
    for n, height in enumerate(BARS):
        left = 4 + n * 3
        body, shade = (7, 8) if n == smallest else (5, 6)
        for y in range(ground - height, ground):
            px[y][left] = body if y > ground - height else 4
            px[y][left + 1] = shade
    return px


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
    factor = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with open(sys.argv[1], "wb") as out:
        out.write(png(scaled(draw(), factor)))
