#!/usr/bin/env python3
"""The merge of a preview rendered in parts (qorrcja.preview.merge_parts) on
parts written here: the dialogs and failed templates of every part in the
library's order (numbered by number, then named by name, each in its
languages' order), the rest of the manifest from part 0, the pictures moved
beside it and the parts' own files left; a damaged part refused in one line
with nothing moved or written. Expectations written out by hand.

    test_merge_parts.py
"""
import json
import os
import shutil
import tempfile
import unittest

from qorrcja.preview import merge_parts
from qorrcja.shared import preview_manifest

GERMAN, ENGLISH = 0x0407, 0x0409


def dialog(number, lang):
    key = "dialog-%s-%04X" % (number, lang)
    return {"id": number, "lang": lang, "key": key, "label": key, "shown": True, "caption": "c", "kind": "dialog",
            "extended": False, "style": 0, "exStyle": 0, "du": [0, 0, 10, 10], "font": "MS Shell Dlg", "points": 8,
            "baseUnits": [6, 13], "client": [15, 16], "clientOrigin": [3, 22], "window": [0, 0, 21, 41],
            "picture": key + ".png", "controls": []}


def failed(number, lang):
    return {"id": number, "lang": lang, "key": "dialog-%s" % number, "label": "dialog %s" % number, "error": "e"}


def manifest(dialogs, fails=(), strings=()):
    return {"manifestVersion": preview_manifest.version(), "library": "Z:\\x.dll", "file": "x.dll", "codePage": 932,
            "dialogs": list(dialogs), "failed": list(fails), "strings": list(strings), "bitmaps": [], "icons": [],
            "cursors": []}


class Merge(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="merge-parts-")
        self.addCleanup(shutil.rmtree, self.out, ignore_errors=True)

    def part(self, k, m, files=()):
        folder = os.path.join(self.out, "part-%d" % k)
        os.makedirs(folder)
        with open(os.path.join(folder, "manifest.json"), "w", encoding="utf-8") as f:
            f.write(m if isinstance(m, str) else json.dumps(m))
        for name in list(files) + ["progress", "preview.err"]:
            with open(os.path.join(folder, name), "w") as f:
                f.write(name)

    def test_parts_merge_in_the_librarys_order(self):
        string = {"id": 1, "lang": GERMAN, "key": "string-1", "text": "t"}
        self.part(0, manifest([dialog(5, ENGLISH), dialog("B", ENGLISH), dialog(3, ENGLISH)],
                              [failed(9, GERMAN)], [string]), ["dialog-5-0409.png"])
        self.part(1, manifest([dialog("A", GERMAN), dialog(3, GERMAN), dialog(40, GERMAN)], [failed("N", ENGLISH),
                                                                                             failed(2, GERMAN)]),
                  ["dialog-3-0407.png"])
        merge_parts.main(self.out, 2)
        got = preview_manifest.load(self.out)
        self.assertEqual([(3, GERMAN), (3, ENGLISH), (5, ENGLISH), (40, GERMAN), ("A", GERMAN), ("B", ENGLISH)],
                         [(d["id"], d["lang"]) for d in got["dialogs"]])
        self.assertEqual([(2, GERMAN), (9, GERMAN), ("N", ENGLISH)], [(d["id"], d["lang"]) for d in got["failed"]])
        self.assertEqual([string], got["strings"])
        self.assertEqual(["dialog-3-0407.png", "dialog-5-0409.png", "manifest.json", "part-0", "part-1"],
                         sorted(os.listdir(self.out)))
        for k in (0, 1):
            self.assertEqual(["manifest.json", "preview.err", "progress"],
                             sorted(os.listdir(os.path.join(self.out, "part-%d" % k))))
        # One dialog a line, as preview.exe writes the manifest.
        with open(os.path.join(self.out, "manifest.json"), encoding="utf-8") as f:
            lines = f.read().split("\n")
        self.assertEqual(6, sum(1 for l in lines if l.startswith('{"id":') and '"kind":"dialog"' in l))

    def test_a_damaged_part_is_refused_and_nothing_moves(self):
        for what, text, words in (("not JSON", "{", "not JSON"),
                                  ("another version", json.dumps(dict(manifest([]), manifestVersion=0)),
                                   "a manifest of version 0"),
                                  ("no dialogs", json.dumps({k: v for k, v in manifest([]).items() if k != "dialogs"}),
                                   "not a preview manifest")):
            with self.subTest(what):
                shutil.rmtree(self.out)
                os.makedirs(self.out)
                self.part(0, manifest([dialog(5, ENGLISH)]), ["dialog-5-0409.png"])
                self.part(1, text, ["dialog-6-0409.png"])
                with self.assertRaises(preview_manifest.ManifestError) as raised:
                    merge_parts.main(self.out, 2)
                self.assertIn(words, str(raised.exception), msg=what)
                self.assertEqual(1, len(str(raised.exception).splitlines()), msg=what)
                self.assertEqual(["part-0", "part-1"], sorted(os.listdir(self.out)), msg=what)


if __name__ == "__main__":
    unittest.main(verbosity=2)
