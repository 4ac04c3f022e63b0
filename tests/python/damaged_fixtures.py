#!/usr/bin/python3
"""Damaged copies of the formats fixture (tests/fixtures/formats_fixture.rc),
each dumped and held against text written by hand: what the dump of the
copy shows beside the fixture's own expected text.

    damaged_fixtures.py DUMP FIXTURE_DLL

Each case below names the bytes it changes (file offsets of the fixture as
the build links it, which pefile lists) and its expectation in fixtures/:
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

HERE = os.path.dirname(os.path.abspath(__file__))
EXPECTED = os.path.join(HERE, "..", "fixtures", "formats_fixture.expected.txt")

# (case, [(file offset, struct format, value), ...])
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
]


def damaged(data, changes):
    out = bytearray(data)
    for at, fmt, value in changes:
        values = () if value is None else value if isinstance(value, tuple) else (value,)
        struct.pack_into(fmt, out, at, *values)
    return bytes(out)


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
