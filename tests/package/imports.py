#!/usr/bin/python3
"""Prints what Windows programs import, and checks that each calls the
library's export by its plain name.

    imports.py PROGRAM...

One line per imported DLL: "PROGRAM: DLL: function, function, ...". Exits 1
when a program does not import ZetDisplayComResLoadError by name from
qorrcja_.dll (by ordinal, or by a decorated name, does not count).
"""
import sys

import pefile

EXPORT = b"ZetDisplayComResLoadError"


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for path in argv[1:]:
        pe = pefile.PE(path, fast_load=True)
        pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
        program = path.rsplit("/", 1)[-1]
        calls_export = False
        for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
            dll = entry.dll.decode("ascii", "replace")
            names = [i.name.decode("ascii", "replace") if i.name else "#%d" % i.ordinal for i in entry.imports]
            print("%s: %s: %s" % (program, dll, ", ".join(names)))
            if dll.lower() == "qorrcja_.dll" and any(i.name == EXPORT for i in entry.imports):
                calls_export = True
        if not calls_export:
            print("FAIL %s does not import %s by name from qorrcja_.dll" % (program, EXPORT.decode()))
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
