#!/usr/bin/python3
"""Writes the pictures and data files of formats_fixture.rc into this folder:
one 4x2 picture in every bitmap form Windows loads, an icon with a 32x32
image with alpha and a 256x256 PNG image, a message table and an extended
menu. Every bitmap
shows the same pixels, which tests/test_readers.cpp lists by hand:

    top row     red    green   blue   white
    bottom row  black  yellow  cyan   magenta

(the 1-bit picture: white black white black over black white black white),
with alpha 255 in the top row and 128 in the bottom row where the form has
alpha. The files are committed; run this again only to change them.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
BOTTOM = [(0, 0, 0), (255, 255, 0), (0, 255, 255), (255, 0, 255)]
ROWS = [TOP, BOTTOM]           # from the top
ALPHA = [255, 128]
PALETTE = TOP + BOTTOM         # index i of the colour table
W, H = 4, 2


def index(c):
    return PALETTE.index(c)


def pad(row):
    return row + bytes(-len(row) % 4)


def info(size, width, height, bpp, compression, image=b"", colours=0, extra=b""):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bpp, compression, len(image), 2835, 2835,
                         colours, 0)
    return header + extra + bytes(size - 40 - len(extra))


def bmp(dib, rows_at):
    return b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 14 + rows_at) + dib


def quad(c):
    return bytes((c[2], c[1], c[0], 0))


def rows_bottom_up(fn):
    return b"".join(pad(fn(ROWS[y], y)) for y in reversed(range(H)))


def write(name, data):
    with open(os.path.join(HERE, "..", "fixtures", "formats", name), "wb") as f:
        f.write(data)


def pixels4(row, y):
    return bytes((index(row[0]) << 4 | index(row[1]), index(row[2]) << 4 | index(row[3])))


def pictures():
    palette = b"".join(quad(c) for c in PALETTE)
    # A 12-byte header: 4 bits a pixel, a colour table of 16 three-byte entries.
    core = struct.pack("<IHHHH", 12, W, H, 1, 4) + b"".join(bytes((c[2], c[1], c[0])) for c in PALETTE) + \
        bytes(3 * 8)
    core_rows = rows_bottom_up(pixels4)
    write("core.bmp", bmp(core + core_rows, len(core)))
    # 40 bytes, 4 bits a pixel, bottom-up.
    head = info(40, W, H, 4, 0, colours=8) + palette
    write("info4.bmp", bmp(head + rows_bottom_up(pixels4), len(head)))
    # 40 bytes, 1 bit a pixel.
    mono = info(40, W, H, 1, 0, colours=2) + quad((0, 0, 0)) + quad((255, 255, 255))
    bits = [pad(bytes((0b01010000,))), pad(bytes((0b10100000,)))]   # bottom row first
    write("info1.bmp", bmp(mono + b"".join(bits), len(mono)))
    # 40 bytes, 24 bits a pixel, top-down (a negative height).
    top = info(40, W, -H, 24, 0)
    write("topdown24.bmp", bmp(top + b"".join(pad(b"".join(bytes((c[2], c[1], c[0])) for c in r)) for r in ROWS),
                               len(top)))
    # 40 bytes and three masks after it: 16 bits a pixel as 5-6-5.
    def p565(c):
        return struct.pack("<H", (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3)
    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    head = info(40, W, H, 16, 3) + masks565
    write("bitfields565.bmp", bmp(head + rows_bottom_up(lambda r, y: b"".join(p565(c) for c in r)), len(head)))
    # 52 bytes (the masks inside): 16 bits a pixel as 5-5-5.
    def p555(c):
        return struct.pack("<H", (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3)
    head = info(52, W, H, 16, 3, extra=struct.pack("<III", 0x7C00, 0x03E0, 0x001F))
    write("v2_555.bmp", bmp(head + rows_bottom_up(lambda r, y: b"".join(p555(c) for c in r)), len(head)))
    # 56 bytes with an alpha mask: 32 bits a pixel as alpha, blue, green, red
    # from the high byte down.
    def abgr(c, a):
        return struct.pack("<I", a << 24 | c[2] << 16 | c[1] << 8 | c[0])
    head = info(56, W, H, 32, 3, extra=struct.pack("<IIII", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000))
    write("v3_abgr.bmp", bmp(head + rows_bottom_up(lambda r, y: b"".join(abgr(c, ALPHA[y]) for c in r)),
                             len(head)))
    # 108 bytes, bit fields in the usual order with alpha.
    def argb(c, a):
        return struct.pack("<I", a << 24 | c[0] << 16 | c[1] << 8 | c[2])
    v4extra = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000) + b"BGRs"
    head = info(108, W, H, 32, 3, extra=v4extra)
    write("v4_argb.bmp", bmp(head + rows_bottom_up(lambda r, y: b"".join(argb(c, ALPHA[y]) for c in r)),
                             len(head)))
    # 124 bytes, uncompressed 32 bits a pixel whose alpha mask says alpha.
    head = info(124, W, H, 32, 0, extra=struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000) +
                b"BGRs")
    write("v5_rgb32.bmp", bmp(head + rows_bottom_up(lambda r, y: b"".join(argb(c, ALPHA[y]) for c in r)),
                              len(head)))
    # Run-length, 8 bits: the bottom row as a run of black then an absolute
    # run of three, the top row as four runs of one; then the end marks.
    rle8 = bytes((1, index(BOTTOM[0]), 0, 3, index(BOTTOM[1]), index(BOTTOM[2]), index(BOTTOM[3]), 0, 0, 0)) + \
        b"".join(bytes((1, index(c))) for c in TOP) + bytes((0, 0, 0, 1))
    pal256 = palette + bytes(4 * (256 - len(PALETTE)))
    head = info(40, W, H, 8, 1, image=rle8)
    write("rle8.bmp", bmp(head + pal256 + rle8, len(head) + len(pal256)))
    # Run-length, 4 bits: the bottom row as two runs of two alternating
    # nibbles, the top row as an absolute run of four.
    rle4 = bytes((2, index(BOTTOM[0]) << 4 | index(BOTTOM[1]),
                  2, index(BOTTOM[2]) << 4 | index(BOTTOM[3]),
                  0, 0,
                  0, 4, index(TOP[0]) << 4 | index(TOP[1]), index(TOP[2]) << 4 | index(TOP[3]),
                  0, 1))
    head = info(40, W, H, 4, 2, image=rle4, colours=16)
    write("rle4.bmp", bmp(head + palette + bytes(32) + rle4, len(head) + 64))


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + b"".join(bytes(rgba(x, y)) for x in range(width)) for y in range(height))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def icon():
    # 32x32, 32 bits a pixel with alpha: the left half red and opaque, the
    # right half blue at alpha 128; the AND mask all zero.
    rows = b"".join(b"".join(struct.pack("<I", (0xFF << 24 | 0xFF0000) if x < 16 else (0x80 << 24 | 0x0000FF))
                             for x in range(32)) for _ in range(32))
    dib = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 32, 0, 0, 0, 0, 0, 0) + rows + bytes(4 * 32)
    big = png(256, 256, lambda x, y: (0, 128, 0, 255) if (x // 32 + y // 32) % 2 == 0 else (255, 255, 255, 0))
    images = [(32, 32, 32, dib), (0, 0, 32, big)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for w, h, bpp, data in images:
        out += struct.pack("<BBBBHHII", w, h, 0, 0, 1, bpp, len(data), offset)
        offset += len(data)
    write("icon.ico", out + b"".join(d for *_, d in images))


def message_table():
    # One block of two UTF-16 messages (ids 1 and 2), one of an ANSI message (16).
    def entry(text, unicode):
        body = (text.encode("utf-16-le") + b"\0\0") if unicode else text.encode("ascii") + b"\0"
        body += bytes(-(len(body) + 4) % 4)
        return struct.pack("<HH", len(body) + 4, 1 if unicode else 0) + body
    first = entry("First message\r\n", True) + entry("Second", True)
    second = entry("ANSI text", False)
    at = 4 + 2 * 12
    table = struct.pack("<I", 2) + struct.pack("<III", 1, 2, at) + struct.pack("<III", 16, 16, at + len(first))
    write("messages.bin", table + first + second)


def menuex():
    # MENUEX: version 1, offset 4, help id 7; a popup "&View" (id 200, help
    # id 9) holding "&Large" (id 201, MFT_RADIOCHECK, MFS_CHECKED) and a
    # separator; each item aligned to four bytes.
    def text(s):
        return s.encode("utf-16-le") + b"\0\0"

    def item(kind, state, ident, flags, label):
        b = struct.pack("<IIIH", kind, state, ident, flags) + text(label)
        return b + bytes(-len(b) % 4)
    body = struct.pack("<HHI", 1, 4, 7)
    body += item(0, 0, 200, 0x01 | 0x80, "&View") + struct.pack("<I", 9)
    body += item(0x200, 0x8, 201, 0, "&Large")
    body += item(0x800, 0, 0, 0x80, "")
    write("menuex.bin", body)


if __name__ == "__main__":
    pictures()
    icon()
    message_table()
    menuex()
