#!/usr/bin/python3
"""The comparison of two builds (tools/qorrcja/record/compare.py, through the model)
sees a change in each kind of resource the readers decode: named types and
names, named dialogs and icon groups, menus of both forms, accelerators,
message tables, text resources, and a picture's storage. Each case changes
one byte of one resource of the formats fixture (found through the model's
file offsets) and must be the one resource listed, as changed.

    diff_sees_changes.py FIXTURE_DLL      (QORRCJA_DUMP: the dump program)
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
from qorrcja.record import compare
from qorrcja.shared import model

# (item the comparison must list, type, id, offset in the resource, new bytes)
CASES = [
    ('type "KDATA" "ALPHA" 0409', "KDATA", "ALPHA", 0, 0x41),
    ('type "KDATA" 5 0409', "KDATA", 5, 5, 0x09),
    ('dialog "NAMED" 0409', 5, "NAMED", 12, 0xC1),          # DS_ABSALIGN into the style
    ('icon-group "PICTURES" 0409', 14, "PICTURES", 8, 0x10),  # entry 1's colour count
    ("menu 30 0409", 4, 30, 6, ord("X")),                  # "&File" to "XFile"
    ("menu 31 0409", 4, 31, 4, 8),                         # the extended menu's help id
    ("accelerators 40 0409", 9, 40, 2, ord("M")),
    ("messagetable 50 0409", 11, 50, 28 + 4, ord("f")),     # "First message" to "first message"
    ("manifest 1 0409", 24, 1, 1, ord("!")),
    ("html 60 0409", 23, 60, 1, ord("H")),
    ("dlginclude 70 0409", 17, 70, 0, ord("F")),
    ("rcdata 80 0409", 10, 80, 0, ord("r")),
    ("bitmap 4 0409", 2, 4, 8, bytes((2, 0, 0, 0))),       # height -2 to 2: stored from the bottom
    ("bitmap 9 0409", 2, 9, 55, 0x00),                     # the 124-byte header's alpha mask gone
]


def main():
    fixture = sys.argv[1]
    with open(fixture, "rb") as f:
        data = f.read()
    library = model.load(fixture)
    offsets = {(r.type, r.id): r.file_offset for r in library.resources}
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for item, rtype, rid, at, new in CASES:
            changed = bytearray(data)
            new = bytes((new,)) if isinstance(new, int) else new
            start = offsets[(rtype, rid)] + at
            changed[start:start + len(new)] = new
            path = os.path.join(tmp, "changed.dll")
            with open(path, "wb") as f:
                f.write(changed)
            got = [((old or new).name, state) for old, new, state, _ in
                   compare.changes(library.items(), model.load(path).items())]
            if got != [(item, "changed")]:
                failed += 1
                print("%s: expected it alone changed, got %r" % (item, got))
    print("%d of %d changes seen" % (len(CASES) - failed, len(CASES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
