#!/usr/bin/env python3
"""The preview manifest's reader (tools/qorrcja/shared/preview_manifest.py) against its
schema: a manifest as the schema describes it is read, and each damaged one
is refused in one line naming the file and what is wrong, as written out
here.

    test_preview_manifest.py
"""
import copy
import json
import os
import sys
import tempfile
import unittest

from qorrcja.shared import preview_manifest

DIALOG = {"id": 100, "lang": 0x411, "locale": "ja-JP", "key": "dialog-100", "label": "dialog 100", "shown": True,
          "caption": "x", "kind": "dialog", "extended": False, "style": 0, "exStyle": 0, "du": [0, 0, 10, 10],
          "font": "MS Shell Dlg", "points": 9, "baseUnits": [6, 12], "client": [15, 16], "clientOrigin": [3, 22],
          "window": [0, 0, 21, 41], "picture": "dialog-100.png",
          "controls": [{"id": 1, "class": "Button", "style": 0, "exStyle": 0, "du": [0, 0, 1, 1], "hidden": False}]}
MANIFEST = {"manifestVersion": preview_manifest.version(), "library": "Z:\\x.dll", "file": "x.dll", "codePage": 932,
            "dialogs": [DIALOG], "failed": [], "strings": [], "icons": [], "cursors": [],
            "bitmaps": [{"id": 1, "lang": 0, "key": "bitmap-1", "label": "bitmap 1", "bytes": 2,
                         "notPictured": "bitmap at 0x0: needs 40 bytes, 2 left"}]}


def changed(change):
    m = copy.deepcopy(MANIFEST)
    change(m)
    return json.dumps(m)


# (what, the file's text, a piece of the one line that refuses it, or None)
CASES = [
    ("as the schema describes it", json.dumps(MANIFEST), None),
    ("not JSON", "{", "manifest.json: not JSON"),
    ("without a version", changed(lambda m: m.pop("manifestVersion")),
     "a manifest of version none, where this reader reads version %d" % preview_manifest.version()),
    ("of another version", changed(lambda m: m.update(manifestVersion=preview_manifest.version() + 1)),
     "a manifest of version %d" % (preview_manifest.version() + 1)),
    ("a dialog without its picture", changed(lambda m: m["dialogs"][0].pop("picture")),
     "at dialogs/0: 'picture' is a required property"),
    ("a member the schema does not know", changed(lambda m: m["dialogs"][0].update(colour=1)),
     "at dialogs/0: Additional properties are not allowed ('colour' was unexpected)"),
    ("a caption that is no text", changed(lambda m: m["dialogs"][0].update(caption=5)),
     "at dialogs/0/caption: 5 is not of type 'string'"),
    ("a bitmap with neither picture nor reason", changed(lambda m: m["bitmaps"][0].pop("notPictured")),
     "at bitmaps/0"),
    ("a picture outside the folder", changed(lambda m: m["dialogs"][0].update(picture="../x.png")),
     "at dialogs/0/picture"),
    ("a kind the schema does not list", changed(lambda m: m["dialogs"][0].update(kind="window")),
     "at dialogs/0/kind"),
    ("a rectangle of three numbers", changed(lambda m: m["dialogs"][0].update(du=[0, 0, 10])),
     "at dialogs/0/du"),
    ("a rectangle of five numbers", changed(lambda m: m["dialogs"][0]["controls"][0].update(du=[0, 0, 1, 1, 1])),
     "at dialogs/0/controls/0/du"),
    ("a bitmap with both a picture and a reason",
     changed(lambda m: m["bitmaps"][0].update(file="bitmap-1.png", width=1, height=1, bits=1)), "at bitmaps/0"),
    ("a truth value for a style", changed(lambda m: m["dialogs"][0].update(style=True)),
     "at dialogs/0/style: True is not of type 'integer'"),
    ("a member unknown in a string", changed(lambda m: m["strings"].append(
        {"id": 1, "lang": 0, "key": "string-1", "text": "", "colour": 1})), "at strings/0"),
    ("a key with a blank", changed(lambda m: m["dialogs"][0].update(key="dialog 100")), "at dialogs/0/key"),
    ("no missing glyph named as missing", changed(lambda m: m["dialogs"][0].update(captionGlyphsMissing="")),
     "at dialogs/0/captionGlyphsMissing"),
    # JSON Schema takes a number with no fraction for an integer.
    ("a style written as 1.0", changed(lambda m: m["dialogs"][0].update(style=1.0)), None),
]


class Reader(unittest.TestCase):
    def test_each_manifest_is_read_or_refused_in_one_line(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "manifest.json")
            for what, text, refusal in CASES:
                with self.subTest(what):
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                    if refusal is None:
                        self.assertEqual(json.loads(text), preview_manifest.load(work))
                        continue
                    with self.assertRaises(preview_manifest.ManifestError) as caught:
                        preview_manifest.load(path)
                    message = str(caught.exception)
                    self.assertTrue(message.startswith(path + ": "), "expected the file first, got " + message)
                    self.assertIn(refusal, message)
                    self.assertNotIn("\n", message)

    def test_the_whole_schema_has_its_quick_check(self):
        # A keyword the quick check does not know sends every manifest
        # through jsonschema, seconds for a large library's.
        self.assertIsNotNone(preview_manifest.compiled(), "the schema's plain checks")

    def test_a_folder_without_a_manifest(self):
        with tempfile.TemporaryDirectory() as work:
            with self.assertRaises(preview_manifest.ManifestError) as caught:
                preview_manifest.load(work)
            self.assertEqual(os.path.join(work, "manifest.json") + ": cannot be read (No such file or directory)",
                             str(caught.exception))


if __name__ == "__main__":
    unittest.main(verbosity=2)
