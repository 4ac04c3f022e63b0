#!/usr/bin/python3
"""Where the bytes of a 32-bit PE file go, read with pefile.

    pe_layout.py DLL    size, resource payload per type, overhead, sections

The payload is the sum of the resource data entries; everything else in the
file is overhead: headers, the resource directory (tables, entries, data
entries, names), the alignment between resource data items, code, export
and import tables, relocations, other data, and padding (of the headers and
of each section to the file alignment). Export and import tables and
relocations are counted where they lie, whichever section holds them, so a
layout that merges them into the code section adds up the same way.
"""
import sys

import pefile

TYPE_NAMES = {1: "RT_CURSOR", 2: "RT_BITMAP", 3: "RT_ICON", 4: "RT_MENU", 5: "RT_DIALOG",
              6: "RT_STRING", 9: "RT_ACCELERATOR", 10: "RT_RCDATA", 12: "RT_GROUP_CURSOR",
              14: "RT_GROUP_ICON", 16: "RT_VERSION", 24: "RT_MANIFEST"}
SCN_EXECUTE = 0x20000000


def section_name(s):
    return s.Name.rstrip(b"\0").decode("ascii", "replace")


def resources(pe):
    """(type, size) of every resource, and the bytes of the resource
    directory itself: tables, entries, data entries and names."""
    out = []
    directory = [0]
    names = set()

    def walk(node, rtype):
        directory[0] += 16 + 8 * len(node.entries)
        for e in node.entries:
            if e.name is not None:
                names.add((e.struct.Name & 0x7FFFFFFF, len(str(e.name))))
            if hasattr(e, "directory"):
                walk(e.directory, rtype if rtype is not None else (e.id if e.id is not None else str(e.name)))
            else:
                directory[0] += 16
                out.append((rtype, e.data.struct.Size))

    if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        walk(pe.DIRECTORY_ENTRY_RESOURCE, None)
    directory[0] += sum(2 + 2 * length for _, length in names)
    return out, directory[0]


def import_extent(pe):
    """(first RVA, end RVA) of the import data: descriptors, lookup and
    address tables, hint/name entries and DLL names, with what lies between."""
    starts, ends = [], []
    d = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]]
    if not d.Size:
        return None
    starts.append(d.VirtualAddress)
    ends.append(d.VirtualAddress + 20 * (len(getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])) + 1))
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        desc = entry.struct
        n = len(entry.imports) + 1
        for table in (desc.OriginalFirstThunk, desc.FirstThunk):
            if table:
                starts.append(table)
                ends.append(table + 4 * n)
        starts.append(desc.Name)
        ends.append(desc.Name + len(entry.dll) + 1)
        for imp in entry.imports:
            if imp.name:
                starts.append(imp.hint_name_table_rva)
                ends.append(imp.hint_name_table_rva + 2 + len(imp.name) + 1)
    return min(starts), max(ends)


def layout(path):
    pe = pefile.PE(path)
    with open(path, "rb") as f:
        size = len(f.read())
    opt = pe.OPTIONAL_HEADER
    res, directory = resources(pe)
    payload = sum(r[1] for r in res)

    # Pieces counted where they lie: (what, first RVA, end RVA).
    pieces = []
    exp = opt.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"]]
    if exp.Size:
        pieces.append(("export table", exp.VirtualAddress, exp.VirtualAddress + exp.Size))
    imp = import_extent(pe)
    if imp:
        pieces.append(("import tables", imp[0], imp[1]))
    rel = opt.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
    if rel.Size:
        pieces.append(("relocations", rel.VirtualAddress, rel.VirtualAddress + rel.Size))
    rsrc = opt.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]]

    rows = {}

    def add(what, count):
        rows[what] = rows.get(what, 0) + count

    headers_used = (pe.DOS_HEADER.e_lfanew + 4 + 20 + pe.FILE_HEADER.SizeOfOptionalHeader +
                    40 * pe.FILE_HEADER.NumberOfSections)
    add("headers (DOS, PE, section table)", headers_used)
    add("padding to the file alignment (%d)" % opt.FileAlignment, opt.SizeOfHeaders - headers_used)
    end = opt.SizeOfHeaders
    table = []
    for s in pe.sections:
        used = min(s.Misc_VirtualSize, s.SizeOfRawData)
        start, stop = s.VirtualAddress, s.VirtualAddress + used
        end = max(end, s.PointerToRawData + s.SizeOfRawData)
        add("padding to the file alignment (%d)" % opt.FileAlignment, s.SizeOfRawData - used)
        table.append("  %-8s %#010x  raw %8d  used %8d  at %#09x" % (
            section_name(s), s.Characteristics, s.SizeOfRawData, used, s.PointerToRawData))
        rest = used
        for what, first, last in pieces:
            inside = max(0, min(last, stop) - max(first, start))
            if inside:
                add(what, inside)
                rest -= inside
        if rsrc.Size and start <= rsrc.VirtualAddress < stop:
            add("resource directory (tables, entries)", directory)
            add("alignment between resource data", rest - payload - directory)
        elif s.Characteristics & SCN_EXECUTE:
            add("code and the read-only data merged into it" if rest != used else "code", rest)
        else:
            add("other data (.data, .rdata, ...)", rest)
    if size > end:
        add("data after the last section", size - end)
    overhead = size - payload
    assert sum(rows.values()) == overhead, (rows, overhead)

    print("file            %9d bytes  %s" % (size, path.rsplit("/", 1)[-1]))
    print("resource payload%9d bytes  (%d resources)" % (payload, len(res)))
    print("overhead        %9d bytes  (%.2f%% of the file)" % (overhead, 100.0 * overhead / size))
    print("size / payload  %9.4f" % (size / payload if payload else float("inf")))
    print()
    print("payload by type:")
    by_type = {}
    for rtype, length in res:
        count, total = by_type.get(rtype, (0, 0))
        by_type[rtype] = (count + 1, total + length)
    for rtype in sorted(by_type, key=lambda t: (isinstance(t, str), t)):
        count, total = by_type[rtype]
        label = TYPE_NAMES.get(rtype, str(rtype))
        print("  %-22s %4d  %9d bytes" % ("%s (%s)" % (label, rtype), count, total))
    print()
    print("overhead:")
    order = ["headers", "code", "export", "import", "resource directory", "alignment", "relocations", "other",
             "padding", "data after"]
    for what, count in sorted(rows.items(), key=lambda r: [r[0].startswith(o) for o in order].index(True)):
        print("  %-44s %7d bytes" % (what, count))
    print()
    print("sections (headers %d bytes):" % opt.SizeOfHeaders)
    print("\n".join(table))


def main(argv):
    if len(argv) == 2:
        layout(argv[1])
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
