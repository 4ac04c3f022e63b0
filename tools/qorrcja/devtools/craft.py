#!/usr/bin/env python3
"""Crafted inputs for the dump's benchmarks, made from a library:

    craft.py large LIBRARY OUT MIB      the library followed by zeros up to MIB mebibytes
                                        (data after the last section, as an installer's
                                        payload is)
    craft.py imports LIBRARY OUT COUNT  the library with COUNT import descriptors that all
                                        share the first one's tables, at the end of its last
                                        section

The PE headers are read and written here with struct: the benchmark needs
files no tool writes, and only a few of their fields.
"""
import shutil
import struct

from qorrcja.shared import model
from qorrcja.shared.tool_error import ToolError


def large(library, out, mib):
    shutil.copyfile(library, out)
    with open(out, "r+b") as f:
        f.truncate(mib * 1024 * 1024)


def imports(library, out, count):
    data = bytearray(open(library, "rb").read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, = struct.unpack_from("<H", data, pe + 6)
    optional_size, = struct.unpack_from("<H", data, pe + 20)
    optional = pe + 24
    section_alignment, file_alignment = struct.unpack_from("<II", data, optional + 32)
    table = optional + optional_size
    import_rva, = struct.unpack_from("<I", data, optional + 104)
    # The file offset of the first descriptor, through the section that holds it.
    first = None
    for k in range(sections):
        size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + k * 40 + 8)
        if rva <= import_rva < rva + max(size, raw_size):
            first = raw + import_rva - rva
    if first is None:
        raise ToolError("%s has no import table" % library)
    descriptor = bytes(data[first:first + 20])
    # The new descriptors go at the end of the last section, which grows.
    last = table + (sections - 1) * 40
    size, rva, raw_size, raw = struct.unpack_from("<IIII", data, last + 8)
    if raw + raw_size < len(data):
        raise ToolError("%s has data after its last section" % library)
    body = descriptor * count + b"\0" * 20
    start = raw + ((max(size, raw_size) + 3) & ~3)
    data += b"\0" * (start - len(data)) + body
    grown = len(data) - raw
    data += b"\0" * (-len(data) % file_alignment)
    struct.pack_into("<II", data, last + 8, grown, rva)
    struct.pack_into("<I", data, last + 16, len(data) - raw)
    struct.pack_into("<I", data, optional + 56, -(-(rva + grown) // section_alignment) * section_alignment)
    struct.pack_into("<II", data, optional + 104, rva + start - raw, len(body))
    open(out, "wb").write(data)


def main(argv):
    if len(argv) != 5 or argv[1] not in ("large", "imports"):
        raise ToolError(__doc__.strip(), status=2)
    (large if argv[1] == "large" else imports)(argv[2], argv[3], int(argv[4]))
    return 0


if __name__ == "__main__":
    model.run(main)
