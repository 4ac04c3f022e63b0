#!/usr/bin/env python3
"""The tools that read the library through the model against Debian's
python3-pefile, a reader written independently of reader/: the record's
catalogue (counts and bytes per resource type, the string identifiers
present) and the layout's payload by type and resource directory bytes
come out as pefile reads them from the built library.

    test_against_pefile.py LIBRARY    (QORRCJA_DUMP: the dump program)
"""
import os
import subprocess
import sys
import unittest

import pefile

LIBRARY = None
RESOURCE = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]


def pefile_resources(path):
    """{type: (names, data entries, bytes)} of the numbered types, the string identifiers
    present, and the directory's own bytes (tables with their entries, data
    entries, each name once), as pefile reads them."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[RESOURCE])
    types, strings, names = {}, set(), set()
    own = [0]

    def walk(node):
        own[0] += 16 + 8 * len(node.entries)
        for e in node.entries:
            if e.name is not None:
                names.add((e.struct.Name & 0x7FFFFFFF, len(str(e.name))))
            if hasattr(e, "directory"):
                walk(e.directory)
            else:
                own[0] += 16

    walk(pe.DIRECTORY_ENTRY_RESOURCE)
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id is None:
            continue
        leaves = [lang.data.struct.Size for res in kind.directory.entries for lang in res.directory.entries]
        types[kind.id] = (len(kind.directory.entries), len(leaves), sum(leaves))
        if kind.id == pefile.RESOURCE_TYPE["RT_STRING"]:
            for res in kind.directory.entries:
                strings.update(res.directory.strings)
    return types, strings, own[0] + sum(2 + 2 * n for _, n in names)


def run(*args):
    p = subprocess.run([sys.executable] + list(args), capture_output=True, text=True, check=True)
    return p.stdout.splitlines()


def plural(n, noun):
    return "%d %s%s" % (n, noun, "" if n == 1 else "s")


class AgainstPefile(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.types, cls.strings, cls.directory = pefile_resources(LIBRARY)

    def constant(self, type_id):
        return next(k for k, v in pefile.RESOURCE_TYPE.items() if v == type_id)

    def test_record_catalogue_counts_as_pefile_does(self):
        lines = run("-m", "qorrcja.record.record", "catalogue", LIBRARY)
        want = ["%s: %s, %s" % (self.constant(t), plural(n, "resource"), plural(size, "byte"))
                for t, (n, _, size) in sorted(self.types.items())]
        self.assertEqual(want, [l for l in lines if l.startswith("RT_")])
        self.assertIn("strings: %d" % len(self.strings), lines)

    def test_layout_payload_and_directory_as_pefile_reads_them(self):
        lines = run("-m", "qorrcja.devtools.pe_layout", LIBRARY)
        for t, (_, n, size) in self.types.items():
            with self.subTest(type=t):
                want = "  %-22s %4d  %9d bytes" % ("%s (%d)" % (self.constant(t), t), n, size)
                self.assertIn(want, lines)
        self.assertIn("  %-44s %7d bytes" % ("resource directory (tables, entries)", self.directory), lines)
        payload = sum(size for _, _, size in self.types.values())
        self.assertTrue(lines[1].startswith("resource payload%9d bytes" % payload), lines[1])


if __name__ == "__main__":
    LIBRARY = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
