#!/usr/bin/python3
"""Damaged copies of the formats fixture (tests/fixtures/formats_fixture.rc),
each dumped and held against text written by hand: what the dump of the
copy shows beside the fixture's own expected text.

    damaged_fixtures.py DUMP FIXTURE_DLL

Each case below names the bytes it changes (file offsets of the fixture as
the build links it, which pefile lists), or how it cuts the file or
rewrites a PNG chunk, and its expectation in fixtures/:
CASE.diff holds the lines the damaged dump lacks ("-") and has ("+") against
the fixture's expected text, in order; CASE.txt the whole text instead. The
PE lines are left out, as the fixture's own test leaves them out. Exit
status 0 when every case holds, 1 with each difference printed otherwise.
"""
import difflib
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import make_damaged

HERE = os.path.dirname(os.path.abspath(__file__))
EXPECTED = os.path.join(HERE, "..", "fixtures", "formats_fixture.expected.txt")


def cut(n):
    """A change that drops the file's last n bytes."""
    def change(data):
        del data[len(data) - n:]
    return change


def in_chunk(chunk, at, mask):
    """A change that sets bits `mask` of the byte `at` inside the data of
    the PNG chunk whose header is at file offset `chunk`, and gives the
    chunk its CRC again: damage only inflating the data finds."""
    def change(data):
        length, = struct.unpack_from(">I", data, chunk)
        data[chunk + 8 + at] |= mask
        crc = zlib.crc32(bytes(data[chunk + 4:chunk + 8 + length]))
        struct.pack_into(">I", data, chunk + 8 + length, crc)
    return change


# (case, [(file offset, struct format, value) or a function of the bytes, ...])
CASES = [
    # String block 1 0409 ("one" in entry 1, 38 bytes) cut to 6 bytes by
    # its data entry's size.
    ("cut-string-block", [(0x14A0 + 4, "<I", 6)]),
    # The KDATA name table's entries "ALPHA" and "ITEM" swapped.
    ("names-out-of-order", [(0xE88, "<II", (0x8000074E, 0x80000258)), (0xE90, "<II", (0x80000758, 0x80000240))]),
    # String block 1 stored twice for 0409: its 0407 entry says 0409.
    ("one-block-twice-in-a-language", [(0x1260, "<I", 0x0409)]),
    # A tab in the name of icon group "PICTURES" (its fourth character).
    ("control-character-in-a-name", [(0x1530 + 2 + 2 * 3, "<H", 0x09)]),
    # .rsrc keeps its virtual size (0x3F08) but holds 0x3EB8 file bytes:
    # both string blocks lie past them.
    ("virtual-size-past-the-file-bytes", [(0x240 + 16, "<I", 0x3EB8)]),
    # String block 1's language table counts no entries.
    ("empty-language-table", [(0x1250 + 12, "<HH", (0, 0))]),
    # String block 1 0407 (40 bytes) all zero: sixteen absent strings.
    ("empty-string-block", [(0x4CE0, "<40x", None)]),
    # The optional header counts two directories: the resource directory
    # in the third slot is left out.
    ("two-directories-counted", [(0x98 + 92, "<I", 2)]),
    # .idata's virtual size reaches into .rsrc.
    ("overlapping-sections", [(0x218 + 8, "<I", 0x1100)]),
    # .idata's virtual size and file bytes (to the end of the file) cover
    # .rsrc: the resources are read through .rsrc, the later section.
    ("a-section-covering-the-resources", [(0x218 + 8, "<I", 0x4200), (0x218 + 16, "<I", 0x4200)]),
    # Bitmap 11's first 4-bit run (at 0x1D40, after its header and 16
    # colours) of 6 pixels instead of 2, in a row of 4.
    ("run-past-its-row", [(0x1D40, "<B", 6)]),
    # Icon 2 (a PNG): the first deflate block of its IDAT chunk (at 0x2E19)
    # of block type 3, which no stream has, under a CRC that matches.
    ("png-with-a-damaged-deflate-stream", [in_chunk(0x2E19, 2, 0x06)]),
    # Icon group 20's second entry names icon 9, which the fixture lacks.
    ("group-entry-naming-an-absent-image", [(0x3358 + 6 + 14 + 12, "<H", 9)]),
    # Rcdata 80's data entry points at the type table's first entries.
    ("data-inside-the-directory", [(0x14C0, "<I", 0x6010)]),
    # The type name "KDATA" (at 0x1542) says 12 characters: it runs into
    # the name "ALPHA" after it.
    ("name-through-other-names", [(0x1542, "<H", 12)]),
    # A 64-bit machine (x64) in the file header of a 32-bit image.
    ("machine-x64-in-a-32-bit-image", [(0x84, "<H", 0x8664)]),
    # A file alignment of 0.
    ("file-alignment-0", [(0x98 + 36, "<I", 0)]),
    # The file cut by one byte: .rsrc, last in the file, loses a byte of
    # its padding and every resource is whole.
    ("last-section-cut-by-one-byte", [cut(1)]),
]


def damaged(data, changes):
    out = bytearray(data)
    for change in changes:
        if callable(change):
            change(out)
            continue
        at, fmt, value = change
        values = () if value is None else value if isinstance(value, tuple) else (value,)
        struct.pack_into(fmt, out, at, *values)
    return bytes(out)


def library_cases(path):
    """(name, bytes) of the built library, one damage of each kind."""
    lib = make_damaged.Library(path)
    d = lib.data
    strings, icons, dialogs = lib.of_type(6), lib.of_type(3), lib.of_type(5)
    dialog = dialogs[0]
    extended = d[dialog["offset"] + 2:dialog["offset"] + 4] == b"\xff\xff"
    root_entry = next(e for e, level, _ in lib.entries if level == 0)
    return [
        ("string block whose first count runs past it", make_damaged.put(d, strings[0]["offset"], "<H", 0xFFFF)),
        ("icon image whose data lies outside the file", make_damaged.put(d, icons[0]["entry"], "<I", 0x7FF00000)),
        ("string block of a 4 GB size", make_damaged.put(d, strings[1]["entry"] + 4, "<I", 0xFFFFFFF0)),
        ("dialog of 65535 controls",
         make_damaged.put(d, dialog["offset"] + (16 if extended else 8), "<H", 0xFFFF)),
        ("directory loop", make_damaged.put(d, root_entry + 4, "<I", 0x80000000)),
    ]


def fixture_cases(path):
    """(name, bytes) of the formats fixture, a damaged RLE bitmap and a damaged PNG icon."""
    with open(path, "rb") as f:
        data = f.read()
    wanted = ("run-past-its-row", "png-with-a-damaged-deflate-stream")
    return [(name, damaged(data, changes)) for name, changes in CASES
            if name in wanted]


def resource_lines(dump, path):
    text = subprocess.run([dump, path], check=True, capture_output=True, text=True).stdout
    lines = text.splitlines(keepends=True)
    for i, line in enumerate(lines):
        if line.startswith("pe "):
            return lines[:i]
    return lines


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: damaged_fixtures.py DUMP FIXTURE_DLL")
    dump, fixture = sys.argv[1:]
    with open(fixture, "rb") as f:
        data = f.read()
    with open(EXPECTED, encoding="utf-8") as f:
        base = f.read().splitlines(keepends=True)
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, changes in CASES:
            path = os.path.join(tmp, name + ".dll")
            with open(path, "wb") as f:
                f.write(damaged(data, changes))
            got = resource_lines(dump, path)
            whole = os.path.join(HERE, "..", "damaged", "fixtures", name + ".txt")
            if os.path.exists(whole):
                with open(whole, encoding="utf-8") as f:
                    expected = f.read().splitlines(keepends=True)
            else:
                with open(os.path.join(HERE, "..", "damaged", "fixtures", name + ".diff"), encoding="utf-8") as f:
                    expected = f.read().splitlines(keepends=True)
                got = [l for l in difflib.unified_diff(base, got, n=0)
                       if not l.startswith(("---", "+++", "@@"))]
            if got != expected:
                failed += 1
                print("%s: expected, then got:" % name)
                sys.stdout.writelines(difflib.unified_diff(expected, got, "expected", "got"))
    print("%d of %d damaged copies as expected" % (len(CASES) - failed, len(CASES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
