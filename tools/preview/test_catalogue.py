#!/usr/bin/env python3
"""Renders the library's catalogue and opens the page in headless Chromium: the
page, once its script has run, lists every dialog, string, bitmap, icon image
and cursor image that the library holds (read here from the DLL's resource
section with Debian's python3-pefile), and its search finds strings by number
and by text.

    test_catalogue.py BUILD_DIR LIBRARY     (run on an X display)
"""
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import unicodedata
import urllib.parse

import pefile

HERE = os.path.dirname(os.path.abspath(__file__))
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


class Dom(html.parser.HTMLParser):
    """The elements of a dumped page that carry data-id, by their class."""

    def __init__(self):
        super().__init__()
        self.items = {}
        self.hidden = set()
        self.ready = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "body" and a.get("data-ready") == "yes":
            self.ready = True
        if "data-id" in a:
            kind = a.get("data-kind") or a.get("class")
            self.items.setdefault(kind, []).append(int(a["data-id"]))
            if kind == "string" and "hidden" in a:
                self.hidden.add(int(a["data-id"]))


def chromium_dom(url):
    profile = tempfile.mkdtemp(prefix="preview-chromium-")
    try:
        args = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        dump = subprocess.run(args + ["--dump-dom", url], check=True, capture_output=True, text=True,
                              timeout=120).stdout
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    dom = Dom()
    dom.feed(dump)
    return dom


class Catalogue(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        build, library = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
        cls.out = os.path.join(build, "preview-test", "catalogue")
        subprocess.run([os.path.join(HERE, "render.sh"), build, library, cls.out], check=True)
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

    def test_search_by_number_and_by_text(self):
        # The longest text, searched by its number and by a piece of it taken
        # from inside (it may start with a half-width voicing mark).
        some_id, some_text = max(self.strings.items(), key=lambda s: (len(s[1]), s[0]))
        for query, must_show in ((str(some_id), some_id), (some_text[1:6], some_id)):
            with self.subTest(query=query):
                dom = chromium_dom(self.page + "?q=" + urllib.parse.quote(query))
                shown = set(dom.items["string"]) - dom.hidden
                self.assertIn(must_show, shown)
                for sid in shown:
                    self.assertTrue(str(sid).startswith(query) or query in self.strings[sid]
                                    or fold(query) in fold(self.strings[sid]), sid)
                hidden = set(self.strings) - shown
                for sid in hidden:
                    self.assertNotIn(query, self.strings[sid])

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
