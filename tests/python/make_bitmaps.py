#!/usr/bin/env python3
"""Writes the bitmaps of the review's fixture pair into OUTDIR: bitmap 300
as the old library has it and as the new one has it (the same picture with
a red square added at the pixels RED_SQUARE names), and bitmap 301, which
only the new library has.

    make_bitmaps.py OUTDIR
"""
import os
import struct
import sys

SIZE = 8
WHITE, BLUE, RED, GREEN = (255, 255, 255), (0, 0, 255), (255, 0, 0), (0, 160, 0)
BLUE_SQUARE = {(x, y) for x in (1, 2) for y in (1, 2)}
# The pixels (x, y from the top left) that differ between the two bitmaps 300.
RED_SQUARE = {(x, y) for x in (4, 5) for y in (5, 6)}


def bmp(pixel):
    """A 24-bit bitmap file of SIZE x SIZE pixels, pixel(x, y) giving (r, g, b)."""
    rows = b"".join(bytes(c for x in range(SIZE) for c in reversed(pixel(x, y)))
                    for y in reversed(range(SIZE)))  # bottom-up, BGR; 24-byte rows need no padding
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    old = lambda x, y: BLUE if (x, y) in BLUE_SQUARE else WHITE
    new = lambda x, y: RED if (x, y) in RED_SQUARE else old(x, y)
    added = lambda x, y: WHITE if x == y else GREEN
    for name, pixel in (("review-300-old.bmp", old), ("review-300-new.bmp", new), ("review-301.bmp", added)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(bmp(pixel))


if __name__ == "__main__":
    main()
