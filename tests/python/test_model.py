#!/usr/bin/env python3
"""The model's JSON against expectations written by hand: the small fixture
library (tests/fixtures/dump_fixture.rc) against dump_fixture.expected.json
and its items' lines, as the dump program renders them, against
dump_fixture.expected.txt; and the same library with one
resource damaged, which takes the malformed state with its reason in place
while the rest reads as before. Fields that depend on the linker's layout
(sizes, offsets) and the PE facts are left out, as the text test leaves out
the PE lines.

    test_model.py FIXTURE_DLL EXPECTED_JSON EXPECTED_TXT    (QORRCJA_DUMP: the dump program)
"""
import copy
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

from qorrcja.shared import model

FIXTURE = EXPECTED_JSON = EXPECTED_TXT = None
LAYOUT = ("size", "fileOffset", "dataEntry")


def native_json(path):
    p = subprocess.run([model.dump_program(), "--json", path], capture_output=True, check=True)
    return json.loads(p.stdout)


def without_layout(resources):
    """The resources without the fields the layout decides."""
    out = copy.deepcopy(resources)
    for r in out:
        for key in LAYOUT:
            r.pop(key)
    return out


class Fixture(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        with open(EXPECTED_JSON, encoding="utf-8") as f:
            self.expected = json.load(f)
        with open(EXPECTED_TXT, encoding="utf-8") as f:
            self.expected_lines = f.read().splitlines()
        self.got = native_json(FIXTURE)

    def test_json_holds_the_fixture_as_written_by_hand(self):
        for key in ("schema", "version"):
            self.assertEqual(self.expected[key], self.got[key], key)
        self.assertEqual(self.expected["directory"], {k: self.got["directory"][k] for k in ("findings", "items")})
        self.assertEqual(self.expected["names"]["types"], self.got["names"]["types"])
        self.assertEqual(self.expected["names"]["classes"], self.got["names"]["classes"])
        self.assertEqual(self.expected["resources"], without_layout(self.got["resources"]))
        # The model's JSON holds no lines: each fact is a field once. The
        # items, rendered, are the text's resource lines in order.
        self.assertEqual([], [i for r in self.got["resources"] for i in r["items"] if "lines" in i])
        items = [i for i in model.items(FIXTURE) if i.kind not in ("pe header", "exports", "imports")]
        self.assertEqual([i["name"] for r in self.got["resources"] for i in r["items"]], [i.name for i in items])
        self.assertEqual(self.expected_lines, [line for i in items for line in i.lines])

    def test_python_module_gives_the_same_resources_typed(self):
        library = model.load(FIXTURE)
        self.assertEqual([(r["typeName"], r["id"], r["lang"], r["fields"]) for r in self.expected["resources"]],
                         [(r.type_name, r.id, r.lang, r.fields) for r in library.resources])
        self.assertEqual("RT_DIALOG", library.names.constant(5))
        self.assertEqual("fontdir", library.names.word(7))
        self.assertEqual("type-13", library.names.word(13))

    def test_damaged_resource_is_malformed_in_its_place(self):
        with open(FIXTURE, "rb") as f:
            data = bytearray(f.read())
        entries = {(r["type"], r["id"]): r["dataEntry"] for r in self.got["resources"]}
        # Dialog 200's data past the end of the file; string block 1 cut
        # inside string 2 (count 0, then "one": 2 + 2 + 6 bytes, then 4 of
        # the second string's).
        struct.pack_into("<I", data, entries[(5, 200)] + 4, 0xFFFFFFF0)
        struct.pack_into("<I", data, entries[(6, 1)] + 4, 14)
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "damaged.dll")
            with open(path, "wb") as f:
                f.write(data)
            got = {(r["type"], r["id"]): r for r in native_json(path)["resources"]}
            rendered = {i.name: i for i in model.items(path)}
        dialog = got[(5, 200)]
        self.assertEqual(("malformed", {}), (dialog["state"], dialog["fields"]))
        self.assertIn("data of 4294967280 bytes", dialog["reason"])
        self.assertEqual([{"name": "dialog 200 0409", "kind": "dialog", "first": 200, "last": 200, "named": None, "lang": 1033,
                           "malformed": True}], dialog["items"])
        self.assertEqual(["dialog 200 0409: malformed: " + dialog["reason"]], rendered["dialog 200 0409"].lines)
        block = got[(6, 1)]
        self.assertEqual(("malformed", {"strings": [{"id": 1, "text": "one"}], "firstUnread": 2}),
                         (block["state"], block["fields"]))
        self.assertEqual([("string 1 0409", False, 1, 1), ("string 2-15 0409", True, 2, 15)],
                         [(i["name"], i["malformed"], i["first"], i["last"]) for i in block["items"]])
        # The rest reads as before.
        for key in ((5, 100), (6, 2)):
            self.assertEqual("read", got[key]["state"], key)


if __name__ == "__main__":
    FIXTURE, EXPECTED_JSON, EXPECTED_TXT = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1])
