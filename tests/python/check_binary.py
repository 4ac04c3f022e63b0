#!/usr/bin/python3
"""Checks how the shipped library is linked, on the built file, with pefile.

    check_binary.py DLL OBJDUMP OBJECT...

OBJECT... are the objects the library is linked from, OBJDUMP the mingw-w64
objdump that lists their sections. Prints one line per check and exits 1
when any fails.
"""
import subprocess
import sys

import pefile

SCN_CODE = 0x00000020
SCN_EXECUTE = 0x20000000
SCN_READ = 0x40000000
SCN_WRITE = 0x80000000
# Compiler identification strings (GCC's .ident, clang's) that must not be in
# the file.
IDENT_MARKERS = [b"GCC: (", b"clang version", b"GNU C"]


def object_sections(objdump, path):
    """(name, size) of each section of a COFF object."""
    out = subprocess.run([objdump, "-h", path], check=True, capture_output=True, text=True).stdout
    sections = []
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[0].isdigit():
            sections.append((fields[1], int(fields[2], 16)))
    return sections


def section_of(pe, rva):
    for s in pe.sections:
        if s.VirtualAddress <= rva < s.VirtualAddress + max(s.Misc_VirtualSize, s.SizeOfRawData):
            return s
    return None


def name(section):
    return section.Name.rstrip(b"\0").decode("ascii", "replace") if section else "(none)"


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    dll, objdump, objects = argv[1], argv[2], argv[3:]
    with open(dll, "rb") as f:
        data = f.read()
    pe = pefile.PE(data=data)
    opt = pe.OPTIONAL_HEADER
    failures = []

    def check(what, ok, detail=""):
        print("%-4s %s%s" % ("ok" if ok else "FAIL", what, (": " + detail) if detail else ""))
        if not ok:
            failures.append(what)

    check("32-bit x86 DLL", pe.FILE_HEADER.Machine == 0x14C and pe.is_dll() and opt.Magic == 0x10B)
    check("GUI subsystem", opt.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "subsystem %d" % opt.Subsystem)
    check("ASLR (dynamic base)", opt.IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE)
    check("DEP (NX compatible)", opt.IMAGE_DLLCHARACTERISTICS_NX_COMPAT)
    check("no structured exception handlers (NO_SEH)", opt.IMAGE_DLLCHARACTERISTICS_NO_SEH)
    relocs = opt.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
    check("base relocations", relocs.Size > 0 and not pe.FILE_HEADER.IMAGE_FILE_RELOCS_STRIPPED,
          "%d bytes" % relocs.Size)

    # Headers: DOS header and stub, PE header, section table, in one 512-byte
    # block of the file.
    end = pe.DOS_HEADER.e_lfanew + 4 + 20 + pe.FILE_HEADER.SizeOfOptionalHeader + 40 * pe.FILE_HEADER.NumberOfSections
    check("headers in 512 bytes", opt.SizeOfHeaders == 512 and end <= 512 and opt.FileAlignment == 512,
          "SizeOfHeaders %d, used %d, file alignment %d" % (opt.SizeOfHeaders, end, opt.FileAlignment))

    table = ", ".join("%s %#010x" % (name(s), s.Characteristics) for s in pe.sections)
    writable = [name(s) for s in pe.sections if s.Characteristics & SCN_WRITE]
    check("no writable section", not writable, table)
    rsrc_rva = opt.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]].VirtualAddress
    rsrc = section_of(pe, rsrc_rva)
    check("resources in a read-only data section of their own",
          rsrc is not None and rsrc.Characteristics & SCN_READ and
          not rsrc.Characteristics & (SCN_WRITE | SCN_EXECUTE | SCN_CODE) and
          rsrc.VirtualAddress == rsrc_rva, name(rsrc))

    # Read-only data, exports, imports and the import address table merged
    # into the code section.
    text = [s for s in pe.sections if s.Characteristics & SCN_EXECUTE]
    where = {}
    for entry in ("EXPORT", "IMPORT", "IAT"):
        d = opt.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_" + entry]]
        where[entry] = name(section_of(pe, d.VirtualAddress)) if d.Size else "(none)"
    check("exports, imports and import addresses in the code section",
          len(text) == 1 and set(where.values()) == {name(text[0])},
          ", ".join("%s in %s" % kv for kv in sorted(where.items())))
    check("three sections: code, resources, relocations", len(pe.sections) == 3, table)

    found = [m.decode() for m in IDENT_MARKERS if m in data]
    check("no compiler identification string", not found, ", ".join(found))

    # .data and .bss go into the read-only code section too: they must stay
    # empty, or a write to them would fault.
    filled = []
    for path in objects:
        for section, size in object_sections(objdump, path):
            if size and (section == ".bss" or section.startswith(".data") or section.startswith(".bss")):
                filled.append("%s %s (%d bytes)" % (path.rsplit("/", 1)[-1], section, size))
    check("no writable data in the library's objects", not filled, "; ".join(filled))

    print("%d checks failed" % len(failures) if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
