#!/usr/bin/env python3
"""The catalogue of a library in more than one language: the test library
(languages.rc) has each template in English and German, a named template
with controls of the rich-edit and other common-control classes a host
registers, and a bitmap no reader decodes. Each template is pictured in each
language from that language's template, with its own caption, anchor and
findings, the named one too (created, not refused); the
page is headed with the file it shows and its element ids are unique; the
bitmap is listed with why it is not pictured. Where Wine's comctl32.dll is
installed (three templates in some forty languages), its page lists every
(template, language) pair that pefile finds, each once, and every bitmap
pefile finds, pictured or with the reason.

    test_languages.py BUILD_DIR FIXTURE_DLL     (run on an X display)
"""
import collections
import os
import subprocess
import sys
import unittest
import urllib.parse

import pefile
from PIL import Image, ImageChops

HERE = os.path.dirname(os.path.abspath(__file__))
from qorrcja.shared import model, preview_manifest
from qorrcja.preview.page_text import PageText
import support
from support import chromium_dump

ENGLISH, GERMAN = 0x409, 0x407
COMCTL32 = "/usr/lib/i386-linux-gnu/wine/i386-windows/comctl32.dll"

# What languages.rc holds, written out from the script: each template's
# anchor and heading on the page.
SECTIONS = [
    ("dialog-200-0407", "Dialog 200 0407: Einstellungen speichern"),
    ("dialog-200-0409", "Dialog 200 0409: Save settings"),
    ("dialog-201-0407", "Dialog 201 0407: Lage"),
    ("dialog-201-0409", "Dialog 201 0409: Position"),
    ("dialog-name-ABOUT", 'Dialog "ABOUT": About'),
    # Two names that would make one file name: each gets a hash of its own.
    ("dialog-name-ABOUT_US-", 'Dialog "ABOUT-US": About-us'),
    ("dialog-name-ABOUT_US-", 'Dialog "ABOUT.US": About.us'),
]
SHARED_KEY = ('dialog 201 0409 "Position": control 15 (Button) "&Reset" and control 16 (Button) "&Restore" '
              "mark the same access key (&R, &R)")


def render(build, library, out):
    subprocess.run([os.path.join(HERE, "..", "..", "tools", "preview", "render.sh"), build, library, out], check=True)
    page = PageText(chromium_dump("file://" + urllib.parse.quote(os.path.join(out, "index.html"))))
    return preview_manifest.load(out), page


def repeated(items):
    return sorted(i for i, n in collections.Counter(items).items() if n > 1)


class TwoLanguages(unittest.TestCase):
    maxDiff = None  # a failure shows the whole difference

    @classmethod
    def setUpClass(cls):
        cls.out = os.path.join(os.path.abspath(sys.argv[1]), "preview-test", "languages")
        cls.manifest, cls.page = render(sys.argv[1], os.path.abspath(sys.argv[2]), cls.out)

    def test_the_catalogue_lists_what_the_readers_list(self):
        self.assertEqual(support.model_listing(model.load(sys.argv[2])), support.catalogue_listing(self.manifest),
                         "the model's resources, then the catalogue's")

    def test_each_template_in_each_language_has_its_place_and_caption(self):
        with open(os.path.join(self.out, "index.html"), encoding="utf-8") as f:
            page = f.read()
        for heading in ("<title>preview_languages.dll catalogue</title>", "<h1 id=\"heading\">preview_languages.dll catalogue</h1>"):
            self.assertIn(heading, page)
        places = self.page.places["dialog"]
        self.assertEqual(len(SECTIONS), len(places), places)
        for (key, heading), place in zip(SECTIONS, places):
            with self.subTest(heading):
                self.assertTrue(place == key or key.endswith("-") and place.startswith(key),
                                "expected the anchor %s, got %s" % (key, place))
                self.assertTrue(self.page.by_id[place].startswith(heading),
                                "expected the section to start with %r, got %r" % (heading, self.page.by_id[place][:80]))
        self.assertEqual([], repeated(self.page.ids), "element ids used more than once")

    def test_each_language_is_pictured_from_its_own_template(self):
        pictures = {d["key"]: d["picture"] for d in self.manifest["dialogs"]}
        for english, german in (("dialog-200-0409", "dialog-200-0407"), ("dialog-201-0409", "dialog-201-0407")):
            with self.subTest(english), Image.open(os.path.join(self.out, pictures[english])) as a, \
                    Image.open(os.path.join(self.out, pictures[german])) as b:
                self.assertEqual(a.size, b.size, "two languages of one template, of one size")
                self.assertIsNotNone(ImageChops.difference(a.convert("RGB"), b.convert("RGB")).getbbox(),
                                     "the pictures of %s and %s are the same" % (english, german))

    def test_findings_name_the_language_they_are_found_in(self):
        with open(os.path.join(self.out, "findings.txt"), encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertIn(SHARED_KEY, lines)
        self.assertEqual([], [l for l in lines if "dialog 201 0407" in l and "access key" in l])
        self.assertEqual([], repeated(lines), "findings listed more than once")

    def test_strings_of_each_language_and_a_bitmap_not_pictured(self):
        self.assertEqual(["string-1-0407", "string-1-0409"], self.page.places["string"])
        (bitmap,) = self.manifest["bitmaps"]
        self.assertNotIn("file", bitmap)
        self.assertIn("bitmap-300", self.page.places["bitmap"])
        text = self.page.by_id["bitmap-300"]
        # The fixture's bitmap is two bytes: too short for even the header's size field.
        self.assertTrue(text.startswith("Bitmap 300: not pictured: bitmap") and "header size: needs 4 bytes" in text,
                        text)


@unittest.skipUnless(os.path.exists(COMCTL32), "Wine's comctl32.dll is not installed")
class WinesCommonControls(unittest.TestCase):
    maxDiff = None  # a failure shows the whole difference

    @classmethod
    def setUpClass(cls):
        cls.out = os.path.join(os.path.abspath(sys.argv[1]), "preview-test", "comctl32")
        cls.manifest, cls.page = render(sys.argv[1], COMCTL32, cls.out)
        pe = pefile.PE(COMCTL32, fast_load=True)
        pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
        cls.pairs = collections.defaultdict(list)
        for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
            for res in kind.directory.entries:
                for lang in res.directory.entries:
                    cls.pairs[kind.id].append((res.id if res.id is not None else str(res.name), lang.id))

    def test_the_catalogue_lists_what_the_readers_list(self):
        self.assertEqual(support.model_listing(model.load(COMCTL32)), support.catalogue_listing(self.manifest),
                         "the model's resources, then the catalogue's")

    def test_every_template_in_every_language_once(self):
        dialogs = sorted(self.pairs[pefile.RESOURCE_TYPE["RT_DIALOG"]])
        listed = sorted((d["id"], d["lang"]) for d in self.manifest["dialogs"] + self.manifest["failed"])
        self.assertEqual(dialogs, listed)
        self.assertEqual(len(dialogs), len(self.page.places["dialog"]))
        self.assertEqual([], repeated(self.page.ids), "element ids used more than once")
        self.assertEqual(len(dialogs), len({d["picture"] for d in self.manifest["dialogs"]}) +
                         len(self.manifest["failed"]), "pictures shared by two languages")

    def test_every_bitmap_is_listed_pictured_or_with_why_not(self):
        bitmaps = sorted(i for i, _ in self.pairs[pefile.RESOURCE_TYPE["RT_BITMAP"]])
        self.assertEqual(bitmaps, sorted(self.page.items["bitmap"]))
        for b in self.manifest["bitmaps"]:
            with self.subTest(bitmap=b["id"]):
                self.assertTrue("file" in b or b.get("notPictured"), b)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
