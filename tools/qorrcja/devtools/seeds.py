#!/usr/bin/python3
"""Writes fuzz seeds from a resource library: one input per reader for a
few resources of each kind the library has, each behind the selector byte
that tools/fuzz/fuzz_dump.cpp reads, and small whole files for the dump.

    seeds.py DLL OUT_DIR [WHOLE.dll ...]
"""
import os
import sys

from qorrcja.shared import model

# Resource type -> selector byte of fuzz_dump.cpp (bit 7: with a mask / cursor layout).
SELECTORS = {"CURSOR": [4], "BITMAP": [3], "ICON": [3 | 0x80], "DIALOG": [2], "STRING": [7],
             "GROUP_CURSOR": [5 | 0x80], "GROUP_ICON": [5], "VERSION": [6]}
PER_TYPE = 4


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = argv[2]
    os.makedirs(out, exist_ok=True)
    library = model.load(argv[1])
    with open(argv[1], "rb") as f:
        data = f.read()
    for constant, selectors in SELECTORS.items():
        rtype = getattr(model.types(), constant)
        # The smallest few: fuzzing is fastest on short inputs.
        leaves = sorted((r.size, r.id, r.lang, r.file_offset) for r in library.of_type(rtype)
                        if r.file_offset is not None and isinstance(r.id, int))
        for size, nid, lid, at in leaves[:PER_TYPE]:
            for sel in selectors:
                with open(os.path.join(out, "t%d-%s-%04x-%d" % (rtype, nid, lid, sel)), "wb") as f:
                    f.write(bytes([sel]) + data[at:at + size])
    for whole in argv[3:]:
        with open(whole, "rb") as f:
            body = f.read()
        with open(os.path.join(out, "dll-" + os.path.basename(whole)), "wb") as f:
            f.write(b"\0" + body)
    return 0


if __name__ == "__main__":
    model.run(main)
