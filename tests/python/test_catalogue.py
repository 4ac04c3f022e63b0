#!/usr/bin/env python3
"""Renders the library's catalogue and opens the page in headless Chromium: the
page, once its script has run, lists every dialog, string, bitmap, icon image
and cursor image that the library holds (read here from the DLL's resource
section with Debian's python3-pefile), and its search finds strings by number
and by text; the findings, in findings.txt and on the page, are the library's
as they stand.

    test_catalogue.py BUILD_DIR LIBRARY     (run on an X display)
"""
import difflib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import unicodedata
import urllib.parse

import pefile

from qorrcja.preview import catalogue
from qorrcja.shared import preview_manifest
from qorrcja.preview.page_text import PageText
from support import chromium_dump

HERE = os.path.dirname(os.path.abspath(__file__))
CBS_DROPDOWN, CBS_DROPDOWNLIST = 2, 3
# The templates the fill map puts strings, headings or pictures into.
FILLED_DIALOGS = [104, 107, 147, 150, 151, 152, 156, 163, 164, 187, 188, 6002]
RT_CURSOR, RT_BITMAP, RT_ICON, RT_DIALOG = (pefile.RESOURCE_TYPE[name]
                                           for name in ("RT_CURSOR", "RT_BITMAP", "RT_ICON", "RT_DIALOG"))


def resource_directory(path):
    """The PE file's resource directory, read with pefile."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    return pe, getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)


def resources(path):
    """{type: {id: [raw bytes per language]}} of every numbered resource."""
    pe, root = resource_directory(path)
    found = {}
    for kind in root.entries if root else []:
        for res in kind.directory.entries:
            for lang in res.directory.entries:
                data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
                found.setdefault(kind.id, {}).setdefault(res.id, []).append(data)
    return found


def string_ids(path):
    """{id: text} of every present string (an entry of count 0 is absent)."""
    _, root = resource_directory(path)
    ids = {}
    for kind in root.entries if root else []:
        if kind.id == pefile.RESOURCE_TYPE["RT_STRING"]:
            for block in kind.directory.entries:
                ids.update(block.directory.strings)
    return ids


def fold(text):
    return unicodedata.normalize("NFKC", text).lower()


def chromium_dom(url):
    return PageText(chromium_dump(url))


class Catalogue(unittest.TestCase):
    maxDiff = None  # a failure shows the whole difference

    @classmethod
    def setUpClass(cls):
        build, library = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
        cls.out = os.path.join(build, "preview-test", "catalogue")
        subprocess.run([os.path.join(HERE, "..", "..", "tools", "preview", "render.sh"), build, library, cls.out], check=True)
        cls.page = "file://" + urllib.parse.quote(os.path.join(cls.out, "index.html"))
        cls.res = resources(library)
        cls.strings = string_ids(library)
        cls.dom = chromium_dom(cls.page)

    def test_page_lists_everything_the_library_holds(self):
        self.assertTrue(self.dom.ready)
        icon_images = sorted(self.res.get(RT_ICON, {}))
        cursor_images = sorted(self.res.get(RT_CURSOR, {}))
        for kind, expected in (("dialog", sorted(self.res.get(RT_DIALOG, {}))),
                               ("string", sorted(self.strings)),
                               ("bitmap", sorted(self.res.get(RT_BITMAP, {}))),
                               ("icon", icon_images),
                               ("cursor", cursor_images)):
            with self.subTest(kind=kind):
                self.assertEqual(sorted(self.dom.items.get(kind, [])), expected)
        self.assertTrue(self.dom.items["dialog"])
        self.assertTrue(self.dom.items["string"])

    def test_every_listed_picture_exists(self):
        for f in os.listdir(self.out):
            if f.endswith(".bmp"):
                self.fail("unconverted picture " + f)
        names = [d for d in os.listdir(self.out) if d.startswith("dialog-") and d.endswith(".png")]
        for dialog in self.dom.items["dialog"]:
            self.assertIn("dialog-%d.png" % dialog, names)

    def test_filled_templates_are_shown_filled(self):
        dialogs = {d["id"]: d for d in preview_manifest.load(self.out)["dialogs"]}
        filled = {i: d["filled"] for i, d in dialogs.items() if "filled" in d}
        self.assertEqual(FILLED_DIALOGS, sorted(filled))
        self.assertEqual({f["picture"] for f in filled.values()}, self.dom.pictures["filled"])
        self.assertEqual({o["picture"] for f in filled.values() for o in f["open"]}, self.dom.pictures["open"])
        for picture in self.dom.pictures["filled"] | self.dom.pictures["open"]:
            self.assertTrue(os.path.exists(os.path.join(self.out, picture)), picture)
        for i, f in filled.items():
            styles = {c["id"]: c["style"] for c in dialogs[i]["controls"]}
            for c in f["controls"]:
                with self.subTest(dialog=i, control=c["id"]):
                    # Every control of the map is in its template and shows
                    # what the map puts into it.
                    self.assertNotIn("missing", c)
                    self.assertTrue(c["items"])
                    if c["form"] == "combo" and styles[c["id"]] & 3 in (CBS_DROPDOWN, CBS_DROPDOWNLIST):
                        self.assertIn(c["id"], [o["control"] for o in f["open"]])

    def test_search_by_number_and_by_text(self):
        # The longest text, searched by its number and by a piece of it taken
        # from inside (it may start with a half-width voicing mark).
        some_id, some_text = max(self.strings.items(), key=lambda s: (len(s[1]), s[0]))
        for query, must_show in ((str(some_id), some_id), (some_text[1:6], some_id)):
            with self.subTest(query=query):
                dom = chromium_dom(self.page + "?q=" + urllib.parse.quote(query))
                shown = dom.shown_strings()
                self.assertIn(must_show, shown)
                for sid in shown:
                    self.assertTrue(str(sid).startswith(query) or query in self.strings[sid]
                                    or fold(query) in fold(self.strings[sid]), sid)
                hidden = set(self.strings) - shown
                for sid in hidden:
                    self.assertNotIn(query, self.strings[sid])

# The library's findings as they stand, line by line and counted by kind, are
# the accepted record's (tests/snapshot/findings.txt and finding-kinds.txt,
# written by tools/record.sh --accept): a change to a template that adds or
# removes one fails here with the difference until it is accepted.
RECORD = os.path.join(HERE, "..", "..", "tests", "snapshot")
ADVICE = "If the change is meant, accept it with tools/record.sh --accept and commit the record."


def record_lines(name):
    """The lines of a record file, without its comment lines."""
    with open(os.path.join(RECORD, name), encoding="utf-8") as f:
        return [l for l in f.read().splitlines() if not l.startswith("#")]


def record_difference(name, got, label):
    """A unified diff of a record file against what the test found, or None."""
    expected = record_lines(name)
    if expected == got:
        return None
    diff = difflib.unified_diff(expected, got, "tests/snapshot/" + name, label, n=1, lineterm="")
    return "\n".join(["the record and %s differ:" % label] + list(diff) + [ADVICE])


class LibraryFindings(unittest.TestCase):
    """The findings of the library's catalogue, as Catalogue renders it."""

    maxDiff = None  # a failure shows the whole difference

    @classmethod
    def setUpClass(cls):
        if not hasattr(Catalogue, "page"):
            Catalogue.setUpClass()

    def test_findings_txt_lists_the_library_findings(self):
        with open(os.path.join(Catalogue.out, "findings.txt"), encoding="utf-8") as f:
            difference = record_difference("findings.txt", f.read().splitlines(), "findings.txt")
        if difference:
            self.fail(difference)

    def test_page_lists_the_findings_and_counts_them_by_kind(self):
        page = PageText(chromium_dump(Catalogue.page))
        counts = ["%s: %d" % (kind, page.kind_counts.get(kind, 0)) for kind in catalogue.KINDS]
        difference = record_difference("finding-kinds.txt", counts, "the page's counts by kind")
        if difference:
            self.fail(difference)
        self.assertEqual(str(sum(page.kind_counts.values())), page.by_id["finding-count"])
        captions = {d["id"]: d["caption"] for d in preview_manifest.load(Catalogue.out)["dialogs"]}
        shown = ["dialog %d %s: %s" % (d, json.dumps(captions[d], ensure_ascii=False), text)
                 for d, _, text in page.findings]
        # The page lists what findings.txt lists, but the dialogs no component shows.
        listed = [l for l in record_lines("findings.txt") if l and "shown by no component" not in l]
        if listed != shown:
            diff = difflib.unified_diff(listed, shown, "tests/snapshot/findings.txt, as the page lists it",
                                        "the page's findings", n=1, lineterm="")
            self.fail("\n".join(["the record and the page's findings differ:"] + list(diff) + [ADVICE]))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
