#!/usr/bin/env python3
"""Where the bytes of a 32-bit PE file go.

    pe_layout.py DLL    size, resource payload per type, overhead

The payload is the sum of the resource data entries; everything else in the
file is overhead: headers, the resource directory (tables, entries, data
entries), the alignment between resource data items, code, import table,
exports, relocations, other data, and the padding of each section to the
file alignment.
"""
import struct
import sys

TYPE_NAMES = {1: "RT_CURSOR", 2: "RT_BITMAP", 3: "RT_ICON", 4: "RT_MENU", 5: "RT_DIALOG",
              6: "RT_STRING", 9: "RT_ACCELERATOR", 10: "RT_RCDATA", 12: "RT_GROUP_CURSOR",
              14: "RT_GROUP_ICON", 16: "RT_VERSION", 24: "RT_MANIFEST"}


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ file")
        self.nt = struct.unpack_from("<I", data, 0x3C)[0]
        if data[self.nt:self.nt + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        coff = self.nt + 4
        (self.machine, nsect, _, _, _, opt_size, _) = struct.unpack_from("<HHIIIHH", data, coff)
        opt = coff + 20
        if struct.unpack_from("<H", data, opt)[0] != 0x10B:
            raise ValueError("not a PE32 file")
        self.file_alignment = struct.unpack_from("<I", data, opt + 36)[0]
        self.size_of_headers = struct.unpack_from("<I", data, opt + 60)[0]
        count = struct.unpack_from("<I", data, opt + 92)[0]
        self.dirs = [struct.unpack_from("<II", data, opt + 96 + 8 * i) for i in range(min(count, 16))]
        self.headers_used = opt + opt_size + 40 * nsect
        self.sections = []
        for i in range(nsect):
            off = opt + opt_size + 40 * i
            name = data[off:off + 8].rstrip(b"\0").decode("ascii", "replace")
            vsize, rva, rawsize, rawptr = struct.unpack_from("<IIII", data, off + 8)
            self.sections.append((name, vsize, rva, rawsize, rawptr))

    def offset(self, rva):
        for _, vsize, start, rawsize, rawptr in self.sections:
            if start <= rva < start + max(vsize, rawsize):
                return rawptr + rva - start
        raise ValueError("RVA %#x outside every section" % rva)

    def directory(self, index):
        return self.dirs[index] if index < len(self.dirs) else (0, 0)

    def resources(self):
        """(type, name, language, size) of every resource, and the bytes of the
        directory itself (tables, entries, data entries and names)."""
        rva, size = self.directory(2)
        if not rva:
            return [], 0
        base = self.offset(rva)
        out = []
        directory = [0]
        names = set()

        def walk(off, path):
            named, ids = struct.unpack_from("<HH", self.data, base + off + 12)
            directory[0] += 16 + 8 * (named + ids)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + off + 16 + 8 * i)
                key = name
                if name & 0x80000000:
                    key = "name@%#x" % (name & 0x7FFFFFFF)
                    names.add(name & 0x7FFFFFFF)
                if target & 0x80000000:
                    walk(target & 0x7FFFFFFF, path + [key])
                else:
                    directory[0] += 16
                    _, length, _, _ = struct.unpack_from("<IIII", self.data, base + target)
                    out.append((path[0], path[1], key, length))

        walk(0, [])
        for at in names:
            directory[0] += 2 + 2 * struct.unpack_from("<H", self.data, base + at)[0]
        return out, directory[0]


def layout(path):
    with open(path, "rb") as f:
        data = f.read()
    pe = Pe(data)
    resources, directory = pe.resources()
    payload = sum(r[3] for r in resources)

    by_type = {}
    for rtype, _, _, length in resources:
        count, total = by_type.get(rtype, (0, 0))
        by_type[rtype] = (count + 1, total + length)

    rows = []  # (what, bytes)
    padding = pe.size_of_headers - pe.headers_used
    rows.append(("headers (DOS, PE, section table)", pe.headers_used))
    groups = {".text": "code", ".idata": "import table", ".edata": "export table", ".reloc": "relocations",
              ".rsrc": "resource directory"}
    other = 0
    end = pe.size_of_headers
    for name, vsize, _, rawsize, rawptr in pe.sections:
        used = min(vsize, rawsize)
        padding += rawsize - used
        end = max(end, rawptr + rawsize)
        what = groups.get(name)
        if what == "resource directory":
            rows.append(("resource directory (tables, entries)", directory))
            rows.append(("alignment between resource data", used - payload - directory))
        elif what:
            rows.append((what, used))
        else:
            other += used
    rows.append(("other data (.data, .rdata, ...)", other))
    rows.append(("padding to the file alignment (%d)" % pe.file_alignment, padding))
    if len(data) > end:
        rows.append(("data after the last section", len(data) - end))
    overhead = len(data) - payload
    assert sum(b for _, b in rows) == overhead, (rows, overhead)

    print("file            %9d bytes  %s" % (len(data), path.rsplit("/", 1)[-1]))
    print("resource payload%9d bytes  (%d resources)" % (payload, len(resources)))
    print("overhead        %9d bytes  (%.2f%% of the file)" % (overhead, 100.0 * overhead / len(data)))
    print("size / payload  %9.4f" % (len(data) / payload if payload else float("inf")))
    print()
    print("payload by type:")
    for rtype in sorted(by_type, key=lambda t: (isinstance(t, str), t)):
        count, total = by_type[rtype]
        label = TYPE_NAMES.get(rtype, str(rtype))
        print("  %-22s %4d  %9d bytes" % ("%s (%s)" % (label, rtype), count, total))
    print()
    print("overhead:")
    for what, count in rows:
        print("  %-38s %7d bytes" % (what, count))


def main(argv):
    if len(argv) == 2:
        layout(argv[1])
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
