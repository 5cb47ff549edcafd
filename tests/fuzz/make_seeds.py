#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the picture decoder's seed corpus: small pictures that each take a path of their own
through our decoder and through libjpeg's: baseline and progressive, Huffman and arithmetic
coding, grey, YCbCr at 4:4:4 (the progressive arithmetic seed), 4:2:2, 4:2:0 and odd sampling,
RGB and CMYK with Adobe markers, restart intervals, odd sizes, and damaged or unsupported data
(a 12-bit frame, an unknown frame type, a truncated file, a table longer than the file, a huge
claimed size). The built-in photograph (assets/photo.jpg) is a seed too; scripts/fuzz adds it.
Each seed adds coverage the others lack (checked with the fuzzer's -merge=1). Uses ImageMagick
and libjpeg-turbo's cjpeg and jpegtran (Debian libjpeg-turbo-progs).

    python3 tests/fuzz/make_seeds.py
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
PHOTO = os.path.join(ROOT, "assets", "photo.jpg")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "jpeg")
OUT = os.path.join(HERE, "corpus")


def frame_header(data):
    for i in range(2, len(data) - 1):
        if data[i] == 0xFF and 0xC0 <= data[i + 1] <= 0xC2:
            return i
    raise ValueError("no frame header")


def claim_size(data, width, height):
    data = bytearray(data)
    sof = frame_header(data)
    data[sof + 5:sof + 9] = bytes([height >> 8, height & 0xFF, width >> 8, width & 0xFF])
    return bytes(data)


def reencode(*options):
    small = ["convert", PHOTO, "-resize", "64x72!", "-strip"]
    return subprocess.run(small + list(options) + ["jpeg:-"], capture_output=True,
                          check=True).stdout


def cjpeg(*options, size="23x17"):
    """The photograph shrunk to an odd size, encoded by cjpeg with `options`."""
    ppm = subprocess.run(["convert", PHOTO, "-resize", size + "!", "ppm:-"],
                         capture_output=True, check=True).stdout
    return subprocess.run(["cjpeg", "-quality", "70", *options], input=ppm,
                          capture_output=True, check=True).stdout


def jpegtran(data, *options):
    return subprocess.run(["jpegtran", *options], input=data, capture_output=True,
                          check=True).stdout


def with_precision(data, bits):
    data = bytearray(data)
    data[frame_header(data) + 4] = bits
    return bytes(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(PHOTO, "rb") as f:
        photo = f.read()
    with open(os.path.join(FIXTURES, "baseline.jpg"), "rb") as f:
        baseline = f.read()
    corrupt_table = bytearray(photo)
    dqt = corrupt_table.index(b"\xFF\xDB")
    corrupt_table[dqt + 2:dqt + 4] = b"\xFF\xFF"  # a table longer than the file
    unknown_frame = bytearray(baseline)
    unknown_frame[frame_header(unknown_frame) + 1] = 0xCF
    unknown_frame = bytes(unknown_frame)
    seeds = {
        "truncated.jpg": photo[:3000],
        "bad-table-length.jpg": bytes(corrupt_table),
        "huge-dimensions.jpg": claim_size(baseline, 60000, 60000),
        "small-420.jpg": reencode("-sampling-factor", "2x2", "-quality", "60"),
        "odd-sampling-4x1.jpg": reencode("-sampling-factor", "4x1", "-quality", "60"),
        "odd-sampling-1x2.jpg": reencode("-sampling-factor", "1x2", "-quality", "60"),
        "progressive.jpg": reencode("-interlace", "JPEG", "-quality", "60"),
        "grayscale.jpg": reencode("-colorspace", "Gray", "-quality", "60"),
        "cmyk.jpg": reencode("-colorspace", "CMYK", "-quality", "60"),
        "unknown-frame-type.jpg": unknown_frame,
        "ycc-422.jpg": cjpeg("-sample", "2x1"),
        "ycc-mixed-2x2-1x2.jpg": cjpeg("-sample", "2x2,1x2,1x1", size="37x29"),
        "arithmetic.jpg": cjpeg("-arithmetic"),
        "arithmetic-progressive.jpg": cjpeg("-arithmetic", "-progressive", "-sample", "1x1"),
        "restart-rows.jpg": cjpeg("-restart", "1"),
        "restart-blocks.jpg": cjpeg("-restart", "3B", "-sample", "2x1"),
        "optimized-huffman.jpg": cjpeg("-optimize"),
        "rgb-adobe.jpg": cjpeg("-rgb"),
        "grey-progressive.jpg": jpegtran(cjpeg("-grayscale"), "-progressive"),
        "one-pixel.jpg": cjpeg(size="1x1"),
        "tall-thin.jpg": cjpeg("-sample", "1x2", size="3x61"),
        "precision-12.jpg": with_precision(cjpeg(), 12),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    print(f"{len(seeds)} seeds in {os.path.relpath(OUT)}")


if __name__ == "__main__":
    main()
