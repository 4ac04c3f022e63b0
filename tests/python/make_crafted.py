#!/usr/bin/python3
"""Writes crafted files that cost a reader work out of proportion to their
size, for measuring the dump's time and memory on them (never into the
tree: name a temporary folder).

    make_crafted.py imports OUT.dll [--descriptors N] [--names N] [--tables N]
        an image whose import descriptors (4096 by default) share lookup
        tables (one by default, taken in turn) of N names each (65536)
    make_crafted.py large LIBRARY OUT.dll [--size BYTES]
        LIBRARY followed by zeros up to BYTES (1.1 GB by default), written
        as a sparse file
"""
import argparse
import struct


def image(section_rva, payload, directories):
    """A 32-bit DLL of one section holding payload at section_rva."""
    file_align, section_align = 0x200, 0x1000
    raw = payload + bytes(-len(payload) % file_align)
    dos = b"MZ" + bytes(0x3A) + struct.pack("<I", 0x40)
    optional = struct.pack("<HBBIIIIIIIIIHHHHHHIIIIHHIIIIII",
                           0x10B, 14, 0, 0, len(raw), 0, 0, section_rva, 0, 0x10000000, section_align,
                           file_align, 6, 0, 0, 0, 6, 0, 0,
                           section_rva + (len(payload) + section_align - 1) // section_align * section_align,
                           0x200, 0, 2, 0x140, 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    dirs = [(0, 0)] * 16
    for index, rva, size in directories:
        dirs[index] = (rva, size)
    optional += b"".join(struct.pack("<II", *d) for d in dirs)
    header = struct.pack("<IHHIIIHH", 0x4550, 0x14C, 1, 0, 0, 0, len(optional), 0x2102)
    section = struct.pack("<8sIIIIIIHHI", b".idata", len(payload), section_rva, len(raw), 0x200, 0, 0, 0, 0,
                          0xC0000040)
    head = dos + header + optional + section
    return head + bytes(0x200 - len(head)) + raw


def imports(descriptors, names, tables=1):
    rva = 0x1000
    table_at = 20 * (descriptors + 1)
    table_size = 4 * (names + 1)
    dll_at = table_at + tables * table_size
    names_at = dll_at + 8
    hint_names = b""
    thunks = b""
    for i in range(names):
        thunks += struct.pack("<I", rva + names_at + len(hint_names))
        entry = struct.pack("<H", 0) + b"f%05d\0" % i
        hint_names += entry + bytes(len(entry) % 2)
    thunks += bytes(4)
    payload = b"".join(struct.pack("<IIIII", rva + table_at + (d % tables) * table_size, 0, 0, rva + dll_at,
                                   rva + table_at + (d % tables) * table_size) for d in range(descriptors))
    payload += bytes(20) + thunks * tables + b"a.dll\0\0\0" + hint_names
    return image(rva, payload, [(1, rva, 20 * (descriptors + 1))])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = ap.add_subparsers(dest="kind", required=True)
    i = sub.add_parser("imports")
    i.add_argument("out")
    i.add_argument("--descriptors", type=int, default=4096)
    i.add_argument("--names", type=int, default=65536)
    i.add_argument("--tables", type=int, default=1)
    large = sub.add_parser("large")
    large.add_argument("library")
    large.add_argument("out")
    large.add_argument("--size", type=int, default=1100 * 1000 * 1000)
    args = ap.parse_args()
    if args.kind == "imports":
        with open(args.out, "wb") as f:
            f.write(imports(args.descriptors, args.names, args.tables))
    else:
        with open(args.library, "rb") as f:
            data = f.read()
        with open(args.out, "wb") as f:
            f.write(data)
            f.truncate(max(args.size, len(data)))
    print(args.out)


if __name__ == "__main__":
    main()
