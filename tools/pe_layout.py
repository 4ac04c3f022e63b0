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

A file that is no 32-bit PE image, or whose headers, sections or resource
directory are damaged (pefile's warnings about a structure, data outside the
file, a count that does not add up; not its guesses about packing or the
entry point), is refused in one line on standard error, exit
status 1; a usage error is exit status 2.
"""
import os
import sys

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import model  # noqa: E402  (the platform's names of the resource types)

SCN_EXECUTE = 0x20000000


class Malformed(Exception):
    """What is wrong with the file, in one line."""


def section_name(s):
    return s.Name.rstrip(b"\0").decode("ascii", "replace")


def resources(pe):
    """(type, size) of every resource, and the bytes of the resource
    directory itself: tables, entries, data entries and names."""
    out = []
    directory = [0]
    names = set()

    def walk(node, rtype):
        # pefile leaves out the entries it cannot follow (a loop, a name or
        # a table outside the section) without a warning.
        listed = node.struct.NumberOfNamedEntries + node.struct.NumberOfIdEntries
        if len(node.entries) != listed:
            raise Malformed("resource table at %#x lists %d entries, %d of them readable" % (
                node.struct.get_file_offset(), listed, len(node.entries)))
        directory[0] += 16 + 8 * len(node.entries)
        for e in node.entries:
            if e.struct.Name & 0x80000000 and (e.struct.Name & 0x7FFFFFFF) + 2 > limit:
                raise Malformed("resource name at directory offset %#x lies outside the section" % (
                    e.struct.Name & 0x7FFFFFFF))
            if e.name is not None:
                names.add((e.struct.Name & 0x7FFFFFFF, len(str(e.name))))
            if hasattr(e, "directory"):
                walk(e.directory, rtype if rtype is not None else (e.id if e.id is not None else str(e.name)))
            else:
                directory[0] += 16
                rva, size = e.data.struct.OffsetToData, e.data.struct.Size
                section = pe.get_section_by_rva(rva)
                if section is None or rva + size > section.VirtualAddress + section.SizeOfRawData:
                    raise Malformed("resource data of %d bytes at RVA %#x (data entry at %#x) lies outside the "
                                    "file's sections" % (size, rva, e.data.struct.get_file_offset()))
                out.append((rtype, size))

    rva = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]].VirtualAddress
    section = pe.get_section_by_rva(rva) if rva else None
    limit = section.VirtualAddress + section.SizeOfRawData - rva if section else 0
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


def checked(path):
    """The parsed file and its size; Malformed when it is no sound 32-bit image."""
    with open(path, "rb") as f:
        size = len(f.read())
    try:
        pe = pefile.PE(path)
    except pefile.PEFormatError as e:
        raise Malformed(str(e.value if hasattr(e, "value") else e))
    if pe.OPTIONAL_HEADER.Magic != 0x10B:
        raise Malformed("optional header magic %#x, not a 32-bit image (0x10b)" % pe.OPTIONAL_HEADER.Magic)
    for s in pe.sections:
        if s.SizeOfRawData and s.PointerToRawData + s.SizeOfRawData > size:
            raise Malformed("section %s: %d bytes at %#x run past the end of the file (%d bytes)" % (
                section_name(s), s.SizeOfRawData, s.PointerToRawData, size))
    rsrc = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]]
    if rsrc.VirtualAddress and not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        raise Malformed("resource directory at RVA %#x is unreadable" % rsrc.VirtualAddress)
    # pefile reads on past damage and only warns: a warning about a structure
    # is a refusal here. Its other warnings are guesses about how a program
    # was made or would run (how many zero bytes a file holds, imports a
    # packer would leave, where the entry point lies, which a resource-only
    # DLL has none of), and the version block's contents do not change where
    # the bytes go: none of them is damage.
    advisory = ("makes up", "typical of packed executables", "AddressOfEntryPoint")
    version = ('"VS_VERSIONINFO"', '"VS_FIXEDFILEINFO"', '"StringFileInfo"', '"StringTable"', '"String"',
               '"VarFileInfo"', '"Var"', "version information", "StringFileInfo/VarFileInfo")
    warnings = [w for w in pe.get_warnings() if not any(a in w for a in advisory + version)]
    if warnings:
        raise Malformed(warnings[0].splitlines()[0])
    return pe, size


def layout(path):
    pe, size = checked(path)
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
    negative = [(what, count) for what, count in rows.items() if count < 0]
    if negative:
        raise Malformed("%s come to %d bytes: the headers or the resource data overlap" % negative[0])
    if sum(rows.values()) != overhead:
        raise Malformed("the pieces add up to %d bytes, not the %d of the overhead" % (sum(rows.values()), overhead))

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
        label = (model.names().constant(rtype) if isinstance(rtype, int) else None) or str(rtype)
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
        # Any failure to read is the file's: one line, never a traceback.
        try:
            layout(argv[1])
        except Malformed as e:
            print("pe_layout.py: %s: malformed: %s" % (argv[1], e), file=sys.stderr)
            return 1
        except model.ModelError as e:
            print("pe_layout.py: %s" % e, file=sys.stderr)
            return e.status
        except OSError as e:
            print("pe_layout.py: %s: %s" % (argv[1], e.strerror or e), file=sys.stderr)
            return 1
        except Exception as e:
            print("pe_layout.py: %s: malformed: %s: %s" % (argv[1], type(e).__name__, e), file=sys.stderr)
            return 1
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
