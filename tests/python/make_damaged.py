#!/usr/bin/python3
"""Writes damaged copies of a resource library, for trying the dump, --diff
and tools/qorrcja/devtools/pe_layout.py on input nobody built: cuts inside every header and
table, flipped counts, offsets and sizes in the resource directory, loops,
resources that run past their ends, absurd sizes, files that are no DLL.
The same seed gives the same files.

    make_damaged.py DLL OUT_DIR [--seed N]

OUT_DIR receives the files and manifest.json, one record per file:
  name     the file's name
  kind     what was done to it
  expect   "refuse"  the file is no readable image: refused in one line
           "malformed" one or more resources are damaged, the rest is intact
           "finding" the directory has an oddity that loses nothing
  must     resources (as the dump names them) that must be reported malformed
  may      resources whose lines may change as a consequence
  layout   "same" when the file's layout is unchanged (tools/qorrcja/devtools/pe_layout.py
           must print what it prints for the original), "sound" when it
           changed but is consistent (a layout with no negative figure is
           right), else "refuse"
tests/python/measure.py runs a tool over them and tabulates the outcomes.
"""
import argparse
import json
import os
import random
import struct

import sys

import pefile

from qorrcja.shared import model


class Library:
    """The original file and where its structures lie."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        # pefile reads the structures, as a reference written independently
        # of the readers; the dump's names come from the model.
        self.names = model.load(path).names
        pe = pefile.PE(data=self.data)
        self.pe = pe
        self.nt = pe.DOS_HEADER.e_lfanew
        self.opt = self.nt + 24
        self.sections_at = self.opt + pe.FILE_HEADER.SizeOfOptionalHeader
        self.sections = [(s.Name.rstrip(b"\0").decode(), s.PointerToRawData, s.SizeOfRawData, s.VirtualAddress)
                         for s in pe.sections]
        rsrc = pe.OPTIONAL_HEADER.DATA_DIRECTORY[2]
        self.rsrc_rva = rsrc.VirtualAddress
        self.rsrc = pe.get_offset_from_rva(rsrc.VirtualAddress)
        self.tables = []     # (file offset, level, type id)
        self.entries = []    # (file offset of the 8-byte entry, level, type id)
        self.leaves = []     # dicts: type, id, lang, entry (data entry offset), offset, size, name
        self.walk(self.rsrc, 0, None, None)

    def off(self, rva):
        return self.pe.get_offset_from_rva(rva)

    def walk(self, at, level, rtype, rid):
        self.tables.append((at, level, rtype))
        named, numbered = struct.unpack_from("<HH", self.data, at + 12)
        for i in range(named + numbered):
            e = at + 16 + 8 * i
            first, second = struct.unpack_from("<II", self.data, e)
            self.entries.append((e, level, rtype))
            key = first if not first & 0x80000000 else None
            if second & 0x80000000:
                self.walk(self.rsrc + (second & 0x7FFFFFFF), level + 1,
                          key if level == 0 else rtype, key if level == 1 else rid)
            else:
                d = self.rsrc + second
                rva, size = struct.unpack_from("<II", self.data, d)
                name = "%s %d %04X" % (self.names.word(rtype), rid, key)
                self.leaves.append({"type": rtype, "id": rid, "lang": key, "entry": d,
                                    "offset": self.off(rva), "size": size, "name": name})

    def of_type(self, t):
        return [l for l in self.leaves if l["type"] == t]


def put(data, at, fmt, *values):
    b = bytearray(data)
    struct.pack_into(fmt, b, at, *values)
    return bytes(b)


def string_names(leaf, first_entry):
    """The dump's names of the strings of a block from entry `first_entry` on."""
    base = (leaf["id"] - 1) * 16
    return ["string %d %04X" % (base + i, leaf["lang"]) for i in range(first_entry, 16)]


def names_of(leaf):
    """What the dump calls a resource: a string block by its strings."""
    if leaf["type"] == 6:
        return string_names(leaf, 0)
    return [leaf["name"]]


def consequences(lib, leaf):
    """Lines that change with a resource: a string block's strings, the
    groups that hash an image."""
    if leaf["type"] in (1, 3):
        return groups_using(lib, leaf)
    return names_of(leaf)


def groups_using(lib, leaf):
    """Group resources whose entries name an image."""
    gtype = 14 if leaf["type"] == 3 else 12
    out = []
    for g in lib.of_type(gtype):
        raw = lib.data[g["offset"]:g["offset"] + g["size"]]
        count = struct.unpack_from("<H", raw, 4)[0]
        for i in range(count):
            if struct.unpack_from("<H", raw, 6 + 14 * i + 12)[0] == leaf["id"]:
                out.append(g["name"])
    return out


def cases(lib, rng):
    d = lib.data
    out = []

    def add(kind, data, expect, must=(), may=(), layout="refuse"):
        out.append({"kind": kind, "data": data, "expect": expect, "must": list(must), "may": list(may),
                    "layout": layout})

    # Cuts inside every header and table, and inside the sections.
    for n in [0, 1, 2, 30, 0x3B, 0x3E, lib.nt + 2, lib.nt + 10, lib.opt + 1, lib.opt + 50, lib.opt + 95,
              lib.opt + 120, lib.sections_at + 5, lib.sections_at + 45, lib.sections_at + 100]:
        add("cut in the headers at %d" % n, d[:n], "refuse")
    # The section last in the file is read as far as the cut, and named as
    # a fault; a cut inside any other loses more than one section.
    last = max(lib.sections, key=lambda s: s[1])[0]
    for name, raw, size, _ in lib.sections:
        for frac in (0.01, 0.5, 0.99):
            add("cut inside section %s" % name, d[:raw + int(size * frac)], "malformed" if name == last else "refuse")
    for at, level, _ in rng.sample(lib.tables, 12):
        add("cut inside a level-%d table" % level, d[:at + 10], "refuse")
    for leaf in rng.sample(lib.leaves, 12):
        add("cut inside %s" % leaf["name"], d[:leaf["offset"] + leaf["size"] // 2], "refuse")

    # Flipped counts in the resource directory: a table whose entries run
    # past the section, most of all a 65,535-entry language table.
    for at, level, _ in rng.sample([t for t in lib.tables if t[1] == 2], 7) + rng.sample(lib.tables, 7):
        add("count 65535 in a level-%d table" % level, put(d, at + 14, "<H", 0xFFFF), "refuse")
    for at, level, _ in rng.sample(lib.tables, 4):
        add("named count 40000 in a level-%d table" % level, put(d, at + 12, "<H", 40000), "refuse")
    # Offsets: a subdirectory outside the section, a loop back to the root
    # or to the table itself, a data entry where a table should be.
    subdirs = [(e, lvl, t) for e, lvl, t in lib.entries if lvl < 2]
    for e, lvl, _ in rng.sample(subdirs, 5):
        add("subdirectory offset outside the section (level %d)" % lvl,
            put(d, e + 4, "<I", 0x80000000 | 0x7FFFFFF0), "refuse")
    for e, lvl, _ in rng.sample(subdirs, 5):
        add("subdirectory loops back to the root (level %d)" % lvl, put(d, e + 4, "<I", 0x80000000), "refuse")
    for e, lvl, _ in rng.sample(subdirs, 3):
        add("level-%d entry points at data" % lvl, put(d, e + 4, "<I", 16), "refuse")
    langs = [(e, lvl, t) for e, lvl, t in lib.entries if lvl == 2]
    for e, _, _ in rng.sample(langs, 3):
        add("language entry points at a table (a loop)", put(d, e + 4, "<I", 0x80000000), "refuse")
    for e, _, _ in rng.sample(langs, 3):
        add("data entry offset outside the section", put(d, e + 4, "<I", 0x7FFFFFF0), "refuse")
    for e, lvl, _ in rng.sample(lib.entries, 4):
        add("name offset outside the section (level %d)" % lvl,
            put(d, e, "<I", 0x80000000 | 0x7FFFFFF0), "refuse")

    # Data entries: bytes outside the file, sizes past the section or absurd.
    for leaf in rng.sample(lib.leaves, 12):
        add("data RVA of %s outside the image" % leaf["name"], put(d, leaf["entry"], "<I", 0x7FF00000),
            "malformed", names_of(leaf)[:1], consequences(lib, leaf), "refuse")
    for leaf in rng.sample(lib.leaves, 10):
        add("data size of %s 0xFFFFFFF0" % leaf["name"], put(d, leaf["entry"] + 4, "<I", 0xFFFFFFF0),
            "malformed", names_of(leaf)[:1], consequences(lib, leaf), "refuse")

    # Resources that run past their ends: their size cut short.
    for t, n in ((5, 10), (6, 8), (2, 6), (3, 5), (14, 4), (12, 1), (1, 1), (16, 1)):
        for leaf in rng.sample(lib.of_type(t), min(n, len(lib.of_type(t)))):
            size = max(1, int(leaf["size"] * rng.uniform(0.1, 0.9)))
            if t == 6:
                # Cut inside a string, so that its count runs past the end.
                raw = d[leaf["offset"]:leaf["offset"] + leaf["size"]]
                pos, entry = 0, 0
                starts = []
                while entry < 16:
                    count = struct.unpack_from("<H", raw, pos)[0]
                    starts.append((pos, count, entry))
                    pos += 2 + 2 * count
                    entry += 1
                pos, count, entry = rng.choice([s for s in starts if s[1] > 0])
                size = pos + 2 + 2 * count - 2
                must = [string_names(leaf, entry)[0]]
                may = string_names(leaf, entry)
            else:
                must = [leaf["name"]]
                may = groups_using(lib, leaf) if t in (1, 3) else []
            # The layout of such a file is sound: its data entries only say less.
            add("%s cut to %d of %d bytes" % (leaf["name"], size, leaf["size"]),
                put(d, leaf["entry"] + 4, "<I", size), "malformed", must, may, "sound")

    # Counts and lengths inside resources that run past their ends.
    for leaf in rng.sample(lib.of_type(5), 12):
        ext = d[leaf["offset"] + 2:leaf["offset"] + 4] == b"\xff\xff"
        add("control count 65535 in %s" % leaf["name"],
            put(d, leaf["offset"] + (16 if ext else 8), "<H", 0xFFFF), "malformed", [leaf["name"]], consequences(lib, leaf), "same")
    for leaf in rng.sample(lib.of_type(6), 12):
        raw = d[leaf["offset"]:leaf["offset"] + leaf["size"]]
        pos = 0
        entry = rng.randrange(16)
        for _ in range(entry):
            pos += 2 + 2 * struct.unpack_from("<H", raw, pos)[0]
        add("string count 65535 in %s entry %d" % (leaf["name"], entry),
            put(d, leaf["offset"] + pos, "<H", 0xFFFF), "malformed", [string_names(leaf, entry)[0]],
            string_names(leaf, entry), "same")
    for leaf in rng.sample(lib.of_type(14), 4) + rng.sample(lib.of_type(12), 1):
        add("entry count 300 in %s" % leaf["name"], put(d, leaf["offset"] + 4, "<H", 300), "malformed",
            [leaf["name"]], consequences(lib, leaf), "same")
    for leaf in lib.of_type(16):
        # The first child's length, the root's value length, and the root length.
        add("version child longer than its parent", put(d, leaf["offset"] + 92, "<H", 0xFFF0), "malformed",
            [leaf["name"]], consequences(lib, leaf), "same")
        add("version root longer than the block", put(d, leaf["offset"], "<H", 0xFFF0), "malformed",
            [leaf["name"]], consequences(lib, leaf), "same")
        add("version value longer than its node", put(d, leaf["offset"] + 2, "<H", 0x7FFF), "malformed",
            [leaf["name"]], consequences(lib, leaf), "same")
        add("version node of length 0", put(d, leaf["offset"] + 92, "<H", 0), "malformed",
            [leaf["name"]], consequences(lib, leaf), "same")

    # Absurd sizes in bitmaps and icons: colour tables whose 40 + 4 * n
    # wraps, depths no bitmap has, huge pictures.
    bitmaps = lib.of_type(2)
    icons = lib.of_type(3)
    # (what, the resources, the field's offset in the header, its format, the value)
    absurd = [
        ("clrUsed 0x40000001", lambda: rng.sample(bitmaps, 4), 32, "<I", 0x40000001),
        ("32768 bits a pixel", lambda: rng.sample(bitmaps, 3) + rng.sample(icons, 2), 14, "<H", 32768),
        ("width 0x7FFFFFFF", lambda: rng.sample(bitmaps, 3), 4, "<I", 0x7FFFFFFF),
        ("height 4000", lambda: rng.sample(bitmaps, 2) + rng.sample(icons, 2), 8, "<i", 4000),
        ("clrUsed 0xFFFFFFFF", lambda: rng.sample(icons, 2), 32, "<I", 0xFFFFFFFF),
    ]
    for what, leaves, at, fmt, value in absurd:
        for leaf in leaves():
            add("%s in %s" % (what, leaf["name"]), put(d, leaf["offset"] + at, fmt, value), "malformed",
                [leaf["name"]], consequences(lib, leaf), "same")
    for leaf in rng.sample(lib.of_type(5), 4):
        add("extended template of version 7: %s" % leaf["name"],
            put(d, leaf["offset"], "<HH", 7, 0xFFFF), "malformed", [leaf["name"]], consequences(lib, leaf), "same")

    # Absurd sizes in the headers.
    add("e_lfanew 0xFFFFFFF0", put(d, 0x3C, "<I", 0xFFFFFFF0), "refuse")
    add("e_lfanew at the end", put(d, 0x3C, "<I", len(d) - 2), "refuse")
    add("65535 sections", put(d, lib.nt + 6, "<H", 0xFFFF), "refuse")
    add("optional header of 65535 bytes", put(d, lib.nt + 20, "<H", 0xFFFF), "refuse")
    add("optional header of 8 bytes", put(d, lib.nt + 20, "<H", 8), "refuse")
    # As for a cut, the section last in the file is read as far as the file
    # goes, with a fault; any other refuses the file.
    last = max(range(len(lib.sections)), key=lambda i: lib.sections[i][1])
    for i in range(len(lib.sections)):
        at = lib.sections_at + 40 * i
        add("section %d raw size 0x7FFFFFFF" % i, put(d, at + 16, "<I", 0x7FFFFFFF),
            "malformed" if i == last else "refuse")
        add("section %d raw pointer past the file" % i, put(d, at + 20, "<I", len(d) + 4096), "refuse")
    add("resource directory RVA outside the image", put(d, lib.opt + 96 + 16, "<I", 0x7FFF0000), "refuse")
    add("import directory RVA outside the image", put(d, lib.opt + 96 + 8, "<I", 0x7FFF0000), "refuse")
    add("export directory RVA outside the image", put(d, lib.opt + 96, "<I", 0x7FFF0000), "refuse")

    # Directory oddities that lose nothing: ids out of order, a named count
    # that disagrees. (A duplicate id hides the resource it replaced.)
    tables = [t for t in lib.tables if struct.unpack_from("<H", d, t[0] + 14)[0] >= 2]
    for at, level, _ in rng.sample(tables, min(7, len(tables))):
        count = struct.unpack_from("<H", d, at + 14)[0]
        i = rng.randrange(count - 1)
        a, b = at + 16 + 8 * i, at + 24 + 8 * i
        swapped = bytearray(d)
        swapped[a:a + 8], swapped[b:b + 8] = d[b:b + 8], d[a:a + 8]
        add("two ids swapped in a level-%d table" % level, bytes(swapped), "finding", [], [], "same")
    for at, level, _ in rng.sample([t for t in tables if t[1] == 1], 5):
        count = struct.unpack_from("<H", d, at + 14)[0]
        i = rng.randrange(1, count)
        e = at + 16 + 8 * i
        prev_id = struct.unpack_from("<I", d, e - 8)[0]
        rtype = [t for t in lib.tables if t[0] == at][0][2]
        old_id = struct.unpack_from("<I", d, e)[0]
        lost = [l["name"] for l in lib.leaves if l["type"] == rtype and l["id"] == old_id]
        dup = [l["name"] for l in lib.leaves if l["type"] == rtype and l["id"] == prev_id]
        if rtype == 6:
            lost = sum((string_names(l, 0) for l in lib.leaves if l["type"] == 6 and l["id"] == old_id), [])
            dup = sum((string_names(l, 0) for l in lib.leaves if l["type"] == 6 and l["id"] == prev_id), [])
        hashing = sum((groups_using(lib, l) for l in lib.leaves
                       if l["type"] == rtype and l["id"] == old_id and rtype in (1, 3)), [])
        add("duplicate id in a name table", put(d, e, "<I", prev_id), "finding", dup[:1], lost + dup + hashing,
            "same")

    # Files that are no DLL at all.
    add("empty file", b"", "refuse")
    add("a text file", b"This is not a library.\n" * 40, "refuse")
    add("random bytes", bytes(rng.randrange(256) for _ in range(4096)), "refuse")
    add("MZ and nothing else", b"MZ", "refuse")
    add("MZ header only", d[:0x40], "refuse")
    add("a 64-bit optional header magic", put(d, lib.opt, "<H", 0x20B), "refuse")
    add("a ROM image magic", put(d, lib.opt, "<H", 0x107), "refuse")
    add("no PE signature", put(d, lib.nt, "<I", 0x00004C45), "refuse")
    add("an ELF file", b"\x7fELF\x01\x01\x01" + bytes(2041), "refuse")
    add("a zip archive", b"PK\x03\x04" + bytes(600), "refuse")
    add("a bitmap file", b"BM" + d[lib.of_type(2)[0]["offset"]:lib.of_type(2)[0]["offset"] + 2000], "refuse")
    add("NE header", put(d, lib.nt, "<H", 0x454E), "refuse")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("dll")
    ap.add_argument("out")
    ap.add_argument("--seed", type=int, default=21)
    args = ap.parse_args()
    lib = Library(args.dll)
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    manifest = []
    for i, c in enumerate(cases(lib, rng)):
        name = "damaged-%03d.dll" % i
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(c.pop("data"))
        manifest.append(dict(name=name, **c))
    with open(os.path.join(args.out, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)
    print("%d damaged files in %s" % (len(manifest), args.out))


if __name__ == "__main__":
    main()
