#!/usr/bin/env python3
"""How the review classifies what changed between two builds, as a table of
small pairs written out here (dumps, catalogues and pictures made up, no
Wine; the Changes section as Chromium shows it): a resource damaged in the new build is malformed, never changed; two
builds whose dumps are equal but whose pictures differ (a fill-map change)
never give "no changes"; a side without a picture of a resource says why;
each language of a dialog and a named dialog are entries of their own.

    test_classification.py
"""
import copy
import json
import os
import shutil
import sys
import tempfile
import unittest

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
from qorrcja.shared import preview_manifest
from qorrcja.review import review
from qorrcja.preview import catalogue
from browser import Browser, file_url

ENGLISH, GERMAN = 0x409, 0x407
GREY, WHITE = (128, 128, 128), (255, 255, 255)


def dialog_lines(number, lang, caption):
    name = "dialog %s %04X" % (json.dumps(number) if isinstance(number, str) else number, lang)
    return ["%s form: standard" % name, '%s caption: "%s"' % (name, caption), "%s controls: 0" % name]


def dialog_entry(number, lang, caption, several=False, filled=False):
    """A dialog as the preview's manifest gives it; its pictures are
    made by Pair from the colours it is given."""
    key = "dialog-" + ("name-%s" % number if isinstance(number, str) else str(number))
    label = "dialog " + (json.dumps(number) if isinstance(number, str) else str(number))
    if several:
        key, label = key + "-%04X" % lang, label + " %04X" % lang
    d = {"id": number, "lang": lang, "key": key, "label": label, "shown": True, "caption": caption,
         "kind": "dialog", "extended": False, "style": 0, "exStyle": 0, "du": [0, 0, 10, 10], "font": "MS Shell Dlg",
         "points": 8, "baseUnits": [6, 13], "client": [15, 16], "clientOrigin": [3, 22], "window": [0, 0, 21, 41],
         "picture": key + ".png", "controls": []}
    if filled:
        d["filled"] = {"picture": key + "-filled.png", "window": [0, 0, 21, 41], "open": [], "controls": []}
    return d


def bitmap_entry(number, picture=True):
    b = {"id": number, "lang": 0, "key": "bitmap-%d" % number, "label": "bitmap %d" % number, "bytes": 60}
    if picture:
        b.update(width=4, height=4, bits=24, file="bitmap-%d.png" % number)
    else:
        b["notPictured"] = "bitmap at 0x0: header size 108, not 40"
    return b


def manifest(dialogs=(), failed=(), bitmaps=()):
    return {"manifestVersion": preview_manifest.version(), "library": "Z:\\x.dll", "file": "x.dll", "codePage": 932,
            "dialogs": list(dialogs), "failed": list(failed), "strings": [], "bitmaps": list(bitmaps),
            "icons": [], "cursors": []}


def write_catalogue(folder, m, colours):
    """A catalogue folder: the manifest, no findings, and each picture it
    names in one colour (colours: file name -> colour, grey by default)."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(m, f)
    with open(os.path.join(folder, "findings.txt"), "w", encoding="utf-8") as f:
        f.write("no findings\n")
    files = [d[k] for d in m["dialogs"] for k in ("picture",) if k in d]
    files += [d["filled"]["picture"] for d in m["dialogs"] if "filled" in d]
    files += [b["file"] for b in m["bitmaps"] if "file" in b]
    for name in files:
        Image.new("RGBA", (4, 4), colours.get(name, GREY) + (255,)).save(os.path.join(folder, name))


BITMAP_200 = "bitmap 200 0000: 4x4 24bpp bytes 60 sha256 %s"
DIALOG_100 = dialog_lines(100, ENGLISH, "Save")
DIALOG_100_MALFORMED = ["dialog 100 0409: malformed: dialog template at 0x10: controls: needs 18 bytes, 4 left"]
PLAIN = manifest([dialog_entry(100, ENGLISH, "Save", filled=True)])

# (what, old dump, new dump, old manifest, new manifest, new pictures' colours,
#  expected {(kind, number, lang): state}, expected "no changes", expected
#  phrases of the Changes section)
CASES = [
    ("equal builds", DIALOG_100, DIALOG_100, PLAIN, PLAIN, {}, {}, True, ["No changes."]),
    ("equal dumps, a filled picture differs", DIALOG_100, DIALOG_100, PLAIN, PLAIN,
     {"dialog-100-filled.png": WHITE}, {("dialog", 100, ENGLISH): "changed"}, False,
     ["looks different", "After: Filled as its component fills it"]),
    ("equal dumps, one change that both pictures show, shown once", DIALOG_100, DIALOG_100, PLAIN, PLAIN,
     {"dialog-100.png": WHITE, "dialog-100-filled.png": WHITE}, {("dialog", 100, ENGLISH): "changed"}, False,
     ['data-picture="empty"', "The same change in: filled as its component fills it."]),
    ("equal dumps, the empty picture differs", DIALOG_100, DIALOG_100, PLAIN, PLAIN,
     {"dialog-100.png": WHITE}, {("dialog", 100, ENGLISH): "changed"}, False, ["looks different"]),
    ("a template damaged in the new build", DIALOG_100, DIALOG_100_MALFORMED, PLAIN,
     manifest(failed=[{"id": 100, "lang": ENGLISH, "key": "dialog-100", "label": "dialog 100",
                       "error": "dialog template at 0x10: controls: needs 18 bytes, 4 left"}]),
     {}, {("dialog", 100, ENGLISH): "malformed"}, False,
     ["template malformed", "After: not pictured: dialog template at 0x10"]),
    ("a damaged template the new catalogue does not list", DIALOG_100, DIALOG_100_MALFORMED, PLAIN, manifest(),
     {}, {("dialog", 100, ENGLISH): "malformed"}, False, ["After: not pictured: its template is malformed"]),
    ("one language of two changed",
     dialog_lines(200, ENGLISH, "Save") + dialog_lines(200, GERMAN, "Sichern"),
     dialog_lines(200, ENGLISH, "Save") + dialog_lines(200, GERMAN, "Speichern"),
     manifest([dialog_entry(200, GERMAN, "Sichern", True), dialog_entry(200, ENGLISH, "Save", True)]),
     manifest([dialog_entry(200, GERMAN, "Speichern", True), dialog_entry(200, ENGLISH, "Save", True)]),
     {"dialog-200-0407.png": WHITE}, {("dialog", 200, GERMAN): "changed"}, False,
     ['href="#dialog-200-0407"', 'dialog 200 0407 "Speichern"']),
    ("a named template changed", dialog_lines("ABOUT", ENGLISH, "About"), dialog_lines("ABOUT", ENGLISH, "Info"),
     manifest([dialog_entry("ABOUT", ENGLISH, "About")]), manifest([dialog_entry("ABOUT", ENGLISH, "Info")]),
     {"dialog-name-ABOUT.png": WHITE}, {("dialog", "ABOUT", ENGLISH): "changed"}, False,
     ['href="#dialog-name-ABOUT"']),
    ("a bitmap the new catalogue cannot picture", [BITMAP_200 % "aa"], [BITMAP_200 % "bb"],
     manifest(bitmaps=[bitmap_entry(200)]), manifest(bitmaps=[bitmap_entry(200, picture=False)]),
     {}, {("bitmap", 200, 0): "changed"}, False,
     ["Before: 4 x 4", "After: not pictured: bitmap at 0x0: header size 108, not 40"]),
    ("a bitmap neither catalogue pictures", [BITMAP_200 % "aa"], [BITMAP_200 % "bb"],
     manifest(bitmaps=[bitmap_entry(200, picture=False)]), manifest(bitmaps=[bitmap_entry(200, picture=False)]),
     {}, {("bitmap", 200, 0): "changed"}, False, ["Before: not pictured", "After: not pictured"]),
    ("a bitmap added that the catalogue cannot picture", [], [BITMAP_200 % "bb"],
     manifest(), manifest(bitmaps=[bitmap_entry(200, picture=False)]),
     {}, {("bitmap", 200, 0): "added"}, False, ["After: not pictured"]),
]


class Classification(unittest.TestCase):
    maxDiff = None  # a failure shows the whole difference

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="review-classification-")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def review(self, old_lines, new_lines, old_manifest, new_manifest, colours, fill=None):
        out = os.path.join(self.work, "out")
        shutil.rmtree(out, ignore_errors=True)
        write_catalogue(os.path.join(out, "old"), copy.deepcopy(old_manifest), {})
        write_catalogue(out, copy.deepcopy(new_manifest), colours)
        paths = {}
        for name, lines in (("old.txt", old_lines), ("new.txt", new_lines)):
            paths[name] = os.path.join(self.work, name)
            with open(paths[name], "w", encoding="utf-8") as f:
                f.write("".join(l + "\n" for l in lines))
        fill_map = os.path.join(self.work, "fill_map.json")
        with open(fill_map, "w", encoding="utf-8") as f:
            json.dump(fill or {"entries": [], "headings": [], "pictures": []}, f)
        r = review.Review(out, paths["old.txt"], paths["new.txt"], fill_map, "old", "new")
        r.run()
        # The Changes section as the page shows it.
        with open(os.path.join(out, "changes", "changes.json"), encoding="utf-8") as f:
            changes = json.load(f)
        m = preview_manifest.load(out)
        catalogue.findings_text(m)
        catalogue.write_page(out, m, changes)
        self.browser.open(file_url(os.path.join(out, "index.html")))
        return r, self.browser.run("return document.getElementById('changes').outerHTML")

    def test_each_pair_is_classified_as_written_here(self):
        for what, old_lines, new_lines, old_m, new_m, colours, states, none, phrases in CASES:
            with self.subTest(what):
                r, section = self.review(old_lines, new_lines, old_m, new_m, colours)
                got = {(d["kind"] if "kind" in d else "dialog", d["id"], d["lang"]): d["state"]
                       for d in r.dialog_entries}
                got.update({(i["kind"], i["number"], i["lang"]): i["state"] for i in r.image_entries})
                self.assertEqual(states, got, "the entries of the review")
                self.assertEqual(none, r.none, 'whether the review says "no changes"')
                for phrase in phrases:
                    self.assertIn(phrase, section, "the Changes section")
                if not none:
                    self.assertNotIn("No changes.", section)

    def test_each_kind_of_change_in_the_text_report(self):
        # Two strings the fill map puts into dialog 100 (an item and a second
        # column) change, so the dialog looks different with an unchanged
        # template; a string goes, one comes, a version field changes and
        # one goes, a data resource changes, and of two buttons the first's
        # text now fits and the second's no longer does.
        old = DIALOG_100 + ['string 3000 0409: "Low"', 'string 3001 0409: "Gone"', 'string 3003 0409: "Col"',
                            "version 1 0409: bytes 100 sha256 aa", 'version 1 0409 node 2 FileVersion: "1.0"',
                            'version 1 0409 node 3 Comments: "x"', "rcdata 80 0409: bytes 4 sha256 aa"]
        new = DIALOG_100 + ['string 3000 0409: "Lower"', 'string 3003 0409: "Column"',
                            "version 1 0409: bytes 100 sha256 bb", 'version 1 0409 node 2 FileVersion: "1.1"',
                            "rcdata 80 0409: bytes 4 sha256 bb", 'string 3002 0409: "New"']
        fill = {"entries": [{"dialog": 100, "control": 5, "form": "list-view items", "strings": [3000],
                             "details": [3003]}], "headings": [], "pictures": []}
        def buttons(a_needs, b_needs):
            m = copy.deepcopy(PLAIN)
            m["dialogs"][0]["controls"] = [
                {"id": 2, "class": "Button", "text": "A", "px": [1, 1, 5, 4], "need": [a_needs, 4], "room": [5, 4],
                 "hidden": False, "style": 0, "exStyle": 0, "du": [1, 1, 3, 2]},
                {"id": 3, "class": "Button", "text": "B", "px": [8, 1, 5, 4], "need": [b_needs, 4], "room": [5, 4],
                 "hidden": False, "style": 0, "exStyle": 0, "du": [5, 1, 3, 2]}]
            return m
        a = 'dialog 100 "Save": control 2 (Button) "A": text does not fit: needs 9 x 4 px, has 5 x 4'
        b = 'dialog 100 "Save": control 3 (Button) "B": text does not fit: needs 9 x 4 px, has 5 x 4'
        r, _ = self.review(old, new, buttons(9, 5), buttons(5, 9), {"dialog-100-filled.png": WHITE}, fill)
        text = r.text().split("\n")
        self.assertEqual(["changes from old to new", "",
                          "changed: string 3000 0409", "removed: string 3001 0409", "changed: string 3003 0409",
                          "changed: version 1 0409", "changed: rcdata 80 0409", "added: string 3002 0409", "",
                          "--- old", "+++ new"], text[:11])
        looks = "dialogs that look different though their templates did not change:"
        self.assertEqual([looks, '  dialog 100 "Save" (shows changed string 3000, changed string 3003): '
                          "filled as its component fills it", "",
                          "findings that appeared (1):", "  " + b, "findings that went away (1):", "  " + a, ""],
                         text[text.index(looks):])
        self.assertEqual([("version 1 0409", "size and hash", "bytes 100 sha256 aa", "bytes 100 sha256 bb"),
                          ("version 1 0409", "node 2 FileVersion", '"1.0"', '"1.1"'),
                          ("version 1 0409", "node 3 Comments", '"x"', None)], r.version_rows)
        self.assertEqual([("rcdata 80 0409", "changed")], [(e["name"], e["state"]) for e in r.other_entries])
        self.assertEqual([(3000, "changed", [(100, 5, "list-view items")]), (3001, "removed", []),
                          (3003, "changed", [(100, 5, "list-view items, second column")]), (3002, "added", [])],
                         [(e["number"], e["state"], e["places"]) for e in r.string_entries])

if __name__ == "__main__":
    unittest.main(verbosity=2)
