#!/usr/bin/python3
"""Prints what Windows programs import, and checks that none imports from
the resource library: a component that loads it through the header's helper
calls the export through GetProcAddress, so that it starts without it.

    imports.py PROGRAM...

One line per imported DLL: "PROGRAM: DLL: function, function, ...". Exits 1
when a program imports anything from qorrcja_.dll.
"""
import sys

import pefile


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for path in argv[1:]:
        pe = pefile.PE(path, fast_load=True)
        pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
        program = path.rsplit("/", 1)[-1]
        for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
            dll = entry.dll.decode("ascii", "replace")
            names = [i.name.decode("ascii", "replace") if i.name else "#%d" % i.ordinal for i in entry.imports]
            print("%s: %s: %s" % (program, dll, ", ".join(names)))
            if dll.lower() == "qorrcja_.dll":
                print("FAIL %s: expected no import from qorrcja_.dll, got %s" % (path, ", ".join(names)))
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
