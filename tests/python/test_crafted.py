#!/usr/bin/python3
"""Crafted import directories dumped: descriptors that share a lookup
table list its names once and say whose they are, and tables that name more
than the readers read in all are cut with a mark. (Their time and memory at
full size are measured, not tested: tests/python/make_crafted.py.)

    test_crafted.py DUMP
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
import make_crafted

# (what, descriptors, names, tables, imported lines, shared lines, the mark)
CASES = [
    ("sixteen descriptors sharing one table", 16, 300, 1, 300, 15, None),
    ("two tables taken in turn", 6, 100, 2, 200, 4, None),
    ("three tables of 50,000 names: the third cut at 131,072 in all", 3, 50000, 3, 131072, 0,
     "imports: malformed: more than 131072 imported names in all: a.dll and the DLLs after it from the lookup "
     "table at 0x%X on are not read"),
]


def main():
    dump = sys.argv[1]
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for what, descriptors, names, tables, imported, shared, mark in CASES:
            path = os.path.join(tmp, "crafted.dll")
            with open(path, "wb") as f:
                f.write(make_crafted.imports(descriptors, names, tables))
            lines = subprocess.run([dump, path], check=True, capture_output=True, text=True).stdout.splitlines()
            got = (sum(l.endswith(": imported") for l in lines),
                   sum("shares the lookup table of a.dll" in l for l in lines),
                   [l for l in lines if l.startswith("imports:")])
            # The cut falls in the third table, 131,072 - 2 * 50,000 names in.
            table_at = 0x200 + 20 * (descriptors + 1)
            want_mark = [mark % (table_at + 2 * 4 * (names + 1) + 4 * (131072 - 2 * names))] if mark else []
            want = (imported, shared, want_mark)
            if got != want:
                failed += 1
                print("%s: expected %r, got %r" % (what, want, got))
    print("%d of %d crafted import directories as expected" % (len(CASES) - failed, len(CASES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
