#!/usr/bin/python3
"""Where the bytes of a 32-bit PE file go, read through the native readers
(tools/qorrcja/shared/model.py).

    pe_layout.py DLL    size, resource payload per type, overhead, sections

The payload is the sum of the resource data entries; everything else in the
file is overhead: headers, the resource directory (tables, entries, data
entries, names), the alignment between resource data items, code, export
and import tables, relocations, other data, and padding (of the headers and
of each section to the file alignment). Export and import tables and
relocations are counted where they lie, whichever section holds them, so a
layout that merges them into the code section adds up the same way.

A file that is no 32-bit PE image, or whose headers, sections or resource
directory are damaged (the readers refuse it, or a resource's data lies
outside the file, or the pieces do not add up), is refused in one line on
standard error, exit status 1; a usage error is exit status 2.
"""
import os
import sys

from qorrcja.shared import model

EXPORT, IMPORT, RESOURCE, BASERELOC = 0, 1, 2, 5   # data directory indexes


class Malformed(model.ModelError):
    """What is wrong with the file, in one line."""


def directory(image, index):
    """(rva, size) of a data directory, (0, 0) when the header has none."""
    d = image["directories"]
    return (d[index]["rva"], d[index]["size"]) if index < len(d) else (0, 0)


def resources(library):
    """(type, data entries, bytes) of every resource; Malformed when a
    resource's data lies outside the file."""
    for r in library.resources:
        if r.file_offset is None and r.state == "malformed":
            raise Malformed(r.reason)
    return [(r.type, r.entries, r.size) for r in library.resources]


def import_extent(image):
    """(first RVA, end RVA) of the import data: descriptors, lookup and
    address tables, hint/name entries and DLL names, with what lies between."""
    rva, size = directory(image, IMPORT)
    if not size:
        return None
    imports = image["imports"]
    starts, ends = [rva], [rva + 20 * (len(imports) + 1)]
    for entry in imports:
        n = len(entry["names"]) + 1
        for table in (entry["lookupRva"], entry["addressRva"]):
            if table:
                starts.append(table)
                ends.append(table + 4 * n)
        starts.append(entry["nameRva"])
        ends.append(entry["nameRva"] + len(entry["dll"]) + 1)
        for name, hint in zip(entry["names"], entry["hintNameRvas"]):
            if hint:
                starts.append(hint)
                ends.append(hint + 2 + len(name) + 1)
    return min(starts), max(ends)


def layout(path):
    library = model.load(path)
    image = library.image
    size = library.bytes
    res = resources(library)
    payload = sum(r[2] for r in res)
    alignment = image["fileAlignment"]

    # Pieces counted where they lie: (what, first RVA, end RVA).
    pieces = []
    exp = directory(image, EXPORT)
    if exp[1]:
        pieces.append(("export table", exp[0], exp[0] + exp[1]))
    imp = import_extent(image)
    if imp:
        pieces.append(("import tables", imp[0], imp[1]))
    rel = directory(image, BASERELOC)
    if rel[1]:
        pieces.append(("relocations", rel[0], rel[0] + rel[1]))
    rsrc = directory(image, RESOURCE)

    rows = {}

    def add(what, count):
        rows[what] = rows.get(what, 0) + count

    headers_used = image["ntHeaders"] + 4 + 20 + image["optionalHeaderSize"] + 40 * len(image["sections"])
    add("headers (DOS, PE, section table)", headers_used)
    add("padding to the file alignment (%d)" % alignment, image["sizeOfHeaders"] - headers_used)
    end = image["sizeOfHeaders"]
    table = []
    for s in image["sections"]:
        used = min(s["virtualSize"], s["rawSize"])
        start, stop = s["virtualAddress"], s["virtualAddress"] + used
        end = max(end, s["rawPointer"] + s["rawSize"])
        add("padding to the file alignment (%d)" % alignment, s["rawSize"] - used)
        table.append("  %-8s %#010x  raw %8d  used %8d  at %#09x" % (
            s["name"], s["characteristics"]["value"], s["rawSize"], used, s["rawPointer"]))
        rest = used
        for what, first, last in pieces:
            inside = max(0, min(last, stop) - max(first, start))
            if inside:
                add(what, inside)
                rest -= inside
        if rsrc[1] and start <= rsrc[0] < stop:
            add("resource directory (tables, entries)", library.directory_bytes)
            add("alignment between resource data", rest - payload - library.directory_bytes)
        elif library.flag(s["characteristics"], "section characteristics", "EXECUTE"):
            add("code and the read-only data merged into it" if rest != used else "code", rest)
        else:
            add("other data (.data, .rdata, ...)", rest)
    if size > end:
        add("data after the last section", size - end)
    overhead = size - payload
    negative = [(what, count) for what, count in rows.items() if count < 0]
    if negative:
        raise Malformed("%s come to %d bytes: the headers or the resource data overlap" % negative[0])
    if sum(rows.values()) != overhead:
        raise Malformed("the pieces add up to %d bytes, not the %d of the overhead" % (sum(rows.values()), overhead))

    print("file            %9d bytes  %s" % (size, path.rsplit("/", 1)[-1]))
    print("resource payload%9d bytes  (%d resources)" % (payload, sum(r[1] for r in res)))
    print("overhead        %9d bytes  (%.2f%% of the file)" % (overhead, 100.0 * overhead / size))
    print("size / payload  %9.4f" % (size / payload if payload else float("inf")))
    print()
    print("payload by type:")
    by_type = {}
    for rtype, entries, length in res:
        count, total = by_type.get(rtype, (0, 0))
        by_type[rtype] = (count + entries, total + length)
    for rtype in sorted(by_type, key=lambda t: (isinstance(t, str), t)):
        count, total = by_type[rtype]
        label = library.names.constant(rtype) if isinstance(rtype, int) else None
        label = label or str(rtype)
        print("  %-22s %4d  %9d bytes" % ("%s (%s)" % (label, rtype), count, total))
    print()
    print("overhead:")
    order = ["headers", "code", "export", "import", "resource directory", "alignment", "relocations", "other",
             "padding", "data after"]
    for what, count in sorted(rows.items(), key=lambda r: [r[0].startswith(o) for o in order].index(True)):
        print("  %-44s %7d bytes" % (what, count))
    print()
    print("sections (headers %d bytes):" % image["sizeOfHeaders"])
    print("\n".join(table))


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        layout(argv[1])
    except Malformed as e:
        raise model.ModelError("%s: malformed: %s" % (argv[1], e))
    return 0


if __name__ == "__main__":
    model.run(main)
