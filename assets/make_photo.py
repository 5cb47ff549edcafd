#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the About window's picture, 290 x 329: mountains at dusk over a lake, with a little
film grain. Writes a binary PPM to standard output; ImageMagick turns it into the baseline
JPEG (8-bit samples, three components) that the program carries:

    python3 assets/make_photo.py | convert ppm:- -strip -interlace none \
        -sampling-factor 2x2 -quality 92 jpeg:assets/photo.jpg
"""
import math
import random
import sys

W, H = 290, 329
HORIZON = 214  # the lake's shore line


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def ridge(x, seed, base, amplitude):
    """Height of a mountain ridge at column x: a few sines of falling wavelength."""
    h = 0.0
    for k, (freq, weight) in enumerate(((0.011, 1.0), (0.027, 0.45), (0.061, 0.2), (0.13, 0.08))):
        h += weight * math.sin(x * freq + seed * (k + 1.7))
    return base - amplitude * h


def sky(x, y):
    top, glow = (38, 44, 96), (250, 170, 110)
    colour = mix(top, glow, (y / HORIZON) ** 1.6)
    # The sun, low over the far ridge, and its halo.
    d = math.hypot(x - 196, y - 150)
    if d < 17:
        return mix((255, 236, 190), colour, (d / 17) ** 6)
    return mix(colour, (255, 214, 150), max(0.0, 1 - d / 90) ** 2 * 0.7)


def scene(x, y):
    layers = (  # far to near: seed, base line, amplitude, colour
        (1.0, 150, 22, (132, 96, 128)),
        (2.3, 172, 26, (86, 62, 98)),
        (3.9, 196, 18, (44, 40, 64)),
    )
    colour = sky(x, y)
    for seed, base, amplitude, tint in layers:
        if y >= ridge(x, seed, base, amplitude):
            haze = (y - ridge(x, seed, base, amplitude)) / 80
            colour = mix(tint, (30, 28, 46), haze)
    return colour


def pixel(x, y):
    if y < HORIZON:
        return scene(x, y)
    # The lake mirrors the scene, darker, with ripples that widen towards the viewer.
    depth = y - HORIZON
    ripple = math.sin(depth * 0.9 + math.sin(x * 0.07) * 2.0) * (1 + depth * 0.05)
    mirrored = 2 * HORIZON - y
    source = scene(min(W - 1, max(0, int(x + ripple))), max(0, mirrored))
    return mix(source, (20, 30, 52), 0.25 + depth / 230)


def main():
    rng = random.Random(5)
    out = bytearray(b"P6\n%d %d\n255\n" % (W, H))
    for y in range(H):
        for x in range(W):
            grain = rng.gauss(0, 3.5)
            out += bytes(max(0, min(255, int(c + grain))) for c in pixel(x, y))
    sys.stdout.buffer.write(out)


if __name__ == "__main__":
    main()
