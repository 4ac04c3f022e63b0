#!/usr/bin/env python3
"""Runs the release review on the fixture pair (fixture.rc: the old library
and the new one) and reads the page in headless Chromium: its Changes section
shows each kind of entry the script's differences make, as written out here,
every link reaches its place in one of the two catalogues and every picture
is in the folder; the picture of a changed bitmap marks the pixels that
make_bitmaps.py changed, and those of a changed dialog only pixels inside the
controls that moved or changed. The text form gives the dump's comparison
and the findings that appeared and went away. A build against itself gives
"no changes", and an OLD that cannot be reviewed gets one line and nothing
is written.

    test_review.py BUILD_DIR OLD.dll NEW.dll     (on an X display)
"""
import html.parser
import os
import shutil
import subprocess
import sys
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
from support import chromium_dump
from qorrcja.shared import preview_manifest
import make_bitmaps
from PIL import Image  # noqa: E402

# What the fixture pair's differences make, written from fixture.rc.
COUNTS = {"bitmap": (1, 1, 0), "dialog": (1, 0, 1), "string": (1, 0, 0), "version": (1, 0, 0)}
ENTRIES = {("dialog", 100, "changed"), ("dialog", 101, "removed"), ("dialog", 164, "changed"),
           ("string", 1103, "changed"), ("bitmap", 300, "changed"), ("bitmap", 301, "added")}
DIALOG_100_FIELDS = [
    '- dialog 100 0411 control 1 (id 10) text: "名前:"',
    '+ dialog 100 0411 control 1 (id 10) text: "とても長い名前のﾗﾍﾞﾙ:"',
    "- dialog 100 0411 control 4 (id 2) rect: 80 38 50 14",
    "+ dialog 100 0411 control 4 (id 2) rect: 100 38 50 14",
]
VERSION_FIELDS = [("fixed file version", "1.0.0.1", "1.0.0.2"),
                  ("node 1 StringFileInfo 041104B0 FileVersion", '"1.0.0.1"', '"1.0.0.2"')]
TEXT_LINES = ["changed: bitmap 300 0411", "changed: dialog 100 0411", "removed: dialog 101 0411",
              "changed: string 1103 0411", "changed: version 1 0411", "added: bitmap 301 0411",
              '-string 1103 0411: "LCD"', '+string 1103 0411: "LCDのみ"']
VOID = {"img", "br", "hr", "input", "meta", "link", "source", "wbr", "col", "area", "base", "embed", "track"}


class Node:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent, self.children, self.pieces = tag, dict(attrs), parent, [], []

    def text(self):
        return "".join(p if isinstance(p, str) else p.text() for p in self.pieces)

    def all(self, tag=None, cls=None):
        for c in self.children:
            if (tag is None or c.tag == tag) and (cls is None or cls in c.attrs.get("class", "").split()):
                yield c
            yield from c.all(tag, cls)

    def first(self, tag=None, cls=None):
        return next(self.all(tag, cls), None)


class Tree(html.parser.HTMLParser):
    """A page as headless Chromium leaves it, as a tree of elements."""

    def __init__(self, dump):
        super().__init__()
        self.root = self.at = Node("document", {}, None)
        self.feed(dump)
        self.close()

    def handle_starttag(self, tag, attrs):
        node = Node(tag, attrs, self.at)
        self.at.children.append(node)
        self.at.pieces.append(node)
        if tag not in VOID:
            self.at = node

    def handle_endtag(self, tag):
        node = self.at
        while node.parent is not None and node.tag != tag:
            node = node.parent
        if node.parent is not None:
            self.at = node.parent

    def handle_data(self, data):
        self.at.pieces.append(data)

    def ids(self):
        return {n.attrs["id"] for n in self.root.all() if "id" in n.attrs}


def page(folder):
    return Tree(chromium_dump("file://" + urllib.parse.quote(os.path.join(folder, "index.html"))))


def pictures(node):
    """The pictures of an entry, without the copies its comparison stacks."""
    return [i for i in node.all("img") if not i.attrs.get("class", "").startswith("stack-")]


def review(build, old, new, out):
    return subprocess.run([os.path.join(ROOT, "tools", "review", "review.sh"), "--new", new, "--out", out, old, build],
                          capture_output=True, text=True)


def red_pixels(path, scale=1):
    with Image.open(path) as im:
        rgba = im.convert("RGBA")
    return {(x // scale, y // scale) for y in range(rgba.height) for x in range(rgba.width)
            if rgba.getpixel((x, y)) == (230, 0, 0, 255)}


class FixturePair(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.build, cls.old, cls.new = (os.path.abspath(a) for a in sys.argv[1:4])
        cls.out = os.path.join(cls.build, "review-test", "pair")
        run = review(cls.build, cls.old, cls.new, cls.out)
        if run.returncode != 0:
            raise AssertionError("review failed:\n" + run.stdout + run.stderr)
        cls.stdout = run.stdout
        cls.page = page(cls.out)
        cls.section = cls.page.root.first("section")
        assert cls.section is not None and cls.section.attrs.get("id") == "changes"
        cls.entries = {(n.attrs["data-kind"], int(n.attrs["data-id"]), n.attrs["data-change"]): n
                       for n in cls.section.all(cls="change") if "data-id" in n.attrs}

    def manifest(self, folder):
        return {d["id"]: d for d in preview_manifest.load(folder)["dialogs"]}

    def test_counts_by_type(self):
        counts = {row.attrs["data-kind"]: tuple(int(row.first("td", c).text()) for c in ("changed", "added", "removed"))
                  for row in self.section.all("tr", "count")}
        self.assertEqual(COUNTS, counts)

    def test_each_changed_resource_has_one_entry(self):
        self.assertEqual(ENTRIES, set(self.entries))

    def test_changed_dialog_shows_before_after_marks_and_fields(self):
        d = self.entries[("dialog", 100, "changed")]
        fields = d.first("pre", "fields").text().splitlines()
        self.assertEqual(DIALOG_100_FIELDS, fields)
        row = next(r for r in d.all("div", "pictures") if r.attrs["data-picture"] == "empty")
        self.assertEqual(["old", "new", "mark"], [i.attrs["class"] for i in pictures(row)])
        # The marked pixels lie inside the label and the two places of the
        # cancel button, and each of them has some.
        old, new = self.manifest(os.path.join(self.out, "old"))[100], self.manifest(self.out)[100]
        ox, oy = new["clientOrigin"]
        boxes = [c["px"] for c in new["controls"] if c["id"] in (10, 2)] + \
                [c["px"] for c in old["controls"] if c["id"] == 2]
        marked = red_pixels(os.path.join(self.out, row.first("img", "mark").attrs["src"]))
        self.assertTrue(marked)
        inside = lambda p, b: b[0] + ox <= p[0] < b[0] + b[2] + ox and b[1] + oy <= p[1] < b[1] + b[3] + oy
        self.assertEqual([], sorted(p for p in marked if not any(inside(p, b) for b in boxes))[:5])
        for b in boxes:
            self.assertTrue(any(inside(p, b) for p in marked), b)

    def test_removed_dialog_shows_its_old_picture_and_links_the_old_catalogue(self):
        d = self.entries[("dialog", 101, "removed")]
        self.assertEqual(["old"], [i.attrs["class"] for i in pictures(d)])
        self.assertEqual("old/index.html#dialog-101", d.first("a").attrs["href"])

    def test_changed_string_shows_both_texts_and_its_dialog(self):
        s = self.entries[("string", 1103, "changed")]
        self.assertEqual(["LCD", "LCDのみ"], [t.text() for t in s.all("td", "text")])
        where = s.first("td", "where")
        self.assertEqual(["#dialog-164"], [a.attrs["href"] for a in where.all("a")])
        self.assertIn("control 1148", where.text())
        # The page that shows it looks different where its list is open, and
        # nowhere else.
        d = self.entries[("dialog", 164, "changed")]
        self.assertIn("string 1103", d.first("p", "why").text())
        self.assertEqual(["open-1148"], [r.attrs["data-picture"] for r in d.all("div", "pictures")])
        self.assertIsNone(d.first("pre", "fields"))

    def test_changed_bitmap_marks_exactly_the_changed_pixels(self):
        b = self.entries[("bitmap", 300, "changed")]
        images = {i.attrs["class"]: i for i in pictures(b)}
        self.assertEqual({"old big", "new big", "mark big"}, set(images))
        self.assertEqual(make_bitmaps.RED_SQUARE, red_pixels(os.path.join(self.out, images["mark big"].attrs["src"])))
        added = self.entries[("bitmap", 301, "added")]
        self.assertEqual(["new big"], [i.attrs["class"] for i in pictures(added)])

    def test_version_fields(self):
        rows = [tuple(td.text() for td in r.all("td") if "verdict-cell" not in td.attrs.get("class", ""))[1:]
                for r in self.section.all("tr", "change")
                if r.attrs.get("data-kind") == "version-field"]
        for field in VERSION_FIELDS:
            self.assertIn(field, rows)

    def test_findings_that_appeared_and_went_away(self):
        appeared = list(self.section.all("li", "appeared"))
        gone = list(self.section.all("li", "gone"))
        self.assertEqual(1, len(appeared), [l.text() for l in appeared])
        self.assertEqual(1, len(gone), [l.text() for l in gone])
        self.assertIn('control 10 (Static) "とても長い名前のﾗﾍﾞﾙ:": text does not fit', appeared[0].text())
        self.assertEqual("#dialog-100", appeared[0].first("a").attrs["href"])
        self.assertIn('control 1 (Button) "OK" and control 2 (Button) "取消" overlap', gone[0].text())
        self.assertEqual("old/index.html#dialog-100", gone[0].first("a").attrs["href"])

    def test_links_and_pictures_resolve_in_the_folder(self):
        old_ids = page(os.path.join(self.out, "old")).ids()
        new_ids = self.page.ids()
        for a in self.section.all("a"):
            href = a.attrs["href"]
            with self.subTest(href=href):
                target, _, anchor = href.partition("#")
                self.assertTrue(os.path.isfile(os.path.join(self.out, target or "index.html")), href)
                if anchor:
                    self.assertIn(anchor, old_ids if target == "old/index.html" else new_ids)
        for img in self.section.all("img"):
            self.assertTrue(os.path.isfile(os.path.join(self.out, img.attrs["src"])), img.attrs["src"])

    def test_text_form(self):
        with open(os.path.join(self.out, "changes.txt"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn(text, self.stdout)
        lines = text.splitlines()
        for line in TEXT_LINES:
            self.assertIn(line, lines)
        self.assertIn('  dialog 164 "LCD" (shows changed string 1103): filled, with the list of control 1148 open',
                      lines)
        appeared = lines.index("findings that appeared (1):")
        gone = lines.index("findings that went away (1):")
        self.assertIn("text does not fit", lines[appeared + 1])
        self.assertIn("overlap", lines[gone + 1])


class NoChanges(unittest.TestCase):
    def test_a_build_against_itself(self):
        build, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[3])
        out = os.path.join(build, "review-test", "same")
        run = review(build, new, new, out)
        self.assertEqual(0, run.returncode, run.stderr)
        with open(os.path.join(out, "changes.txt"), encoding="utf-8") as f:
            self.assertEqual("no changes from %s to %s\n" % (new, new), f.read())
        section = page(out).root.first("section")
        self.assertEqual("No changes.", section.first("p", "no-changes").text())
        self.assertEqual([], list(section.all(cls="change")))


COMCTL32 = "/usr/lib/i386-linux-gnu/wine/i386-windows/comctl32.dll"


class ForeignLibraries(unittest.TestCase):
    """Libraries built elsewhere: the two-language test library of the
    preview (a named template, a bitmap that cannot be pictured) against
    Wine's comctl32 (some forty languages, PNG icons) where it is
    installed, or against the fixture pair's new library."""

    @classmethod
    def setUpClass(cls):
        cls.build = os.path.abspath(sys.argv[1])
        cls.old = os.path.join(cls.build, "fixtures", "preview_languages.dll")
        cls.new = COMCTL32 if os.path.exists(COMCTL32) else os.path.abspath(sys.argv[3])
        cls.out = os.path.join(cls.build, "review-test", "foreign")
        cls.reviewed = review(cls.build, cls.old, cls.new, cls.out)

    def test_a_review_without_a_traceback(self):
        self.assertEqual(0, self.reviewed.returncode, self.reviewed.stderr)
        self.assertNotIn("Traceback", self.reviewed.stderr)
        tree = page(self.out)
        section = tree.root.first("section")
        entries = {(n.attrs["data-kind"], n.attrs["data-id"], n.attrs.get("data-lang", "")): n.attrs["data-change"]
                   for n in section.all(cls="change") if "data-id" in n.attrs}
        # The named template of the old library, gone in the new one; each
        # language of dialog 200 an entry of its own.
        self.assertEqual("removed", entries.get(("dialog", "ABOUT", "1033")), sorted(entries)[:10])
        self.assertIn(("dialog", "200", "1031"), entries)
        self.assertIn(("dialog", "200", "1033"), entries)
        ids = [n.attrs["id"] for n in tree.root.all() if "id" in n.attrs]
        self.assertEqual([], sorted({i for i in ids if ids.count(i) > 1}), "element ids used more than once")
        # The old library's bitmap that cannot be pictured says so.
        bitmap = next(n for n in section.all(cls="change") if n.attrs.get("data-kind") == "bitmap"
                      and n.attrs.get("data-id") == "300")
        self.assertIn("Before: not pictured: bitmap", bitmap.text())

    def test_a_review_that_fails_keeps_the_last_one(self):
        # A copy of the new library whose entry point refuses to load: it is
        # a DLL, but the preview cannot render it.
        refusing = os.path.join(self.build, "review-test", "refusing.dll")
        with open(self.old, "rb") as f:
            data = bytearray(f.read())
        entry = data.index(bytes.fromhex("b801000000c20c00"))  # mov eax, 1; ret 12: TRUE
        data[entry + 1] = 0
        with open(refusing, "wb") as f:
            f.write(data)
        self.assertEqual(0, self.reviewed.returncode, self.reviewed.stderr)
        with open(os.path.join(self.out, "changes.txt"), encoding="utf-8") as f:
            before = f.read()
        run = review(self.build, self.old, refusing, self.out)
        self.assertEqual(1, run.returncode, run.stdout + run.stderr)
        self.assertIn("could not render", run.stderr)
        with open(os.path.join(self.out, "changes.txt"), encoding="utf-8") as f:
            self.assertEqual(before, f.read(), "the last review was changed")
        parent = os.path.dirname(self.out)
        self.assertEqual([], [n for n in os.listdir(parent) if n.startswith("foreign.")], "a folder was left aside")


class BadOld(unittest.TestCase):
    def test_one_line_and_nothing_written(self):
        build = os.path.abspath(sys.argv[1])
        scratch = os.path.join(build, "review-test", "bad")
        shutil.rmtree(scratch, ignore_errors=True)
        os.makedirs(scratch)
        text = os.path.join(scratch, "notes.dll")
        with open(text, "w") as f:
            f.write("not a library\n")
        out = os.path.join(scratch, "out")
        for old, expected in ((os.path.join(scratch, "missing.dll"), "no such file, and no revision"),
                              (text, "not a Windows DLL"),
                              (scratch, "a folder, not a DLL"),
                              ("no-such-branch~3", "no such file, and no revision")):
            with self.subTest(old=old):
                run = subprocess.run([os.path.join(ROOT, "tools", "preview.sh"), "--against", "--out", out, old,
                                      build], capture_output=True, text=True)
                self.assertEqual(1, run.returncode, run.stdout + run.stderr)
                self.assertEqual(1, len(run.stderr.splitlines()), run.stderr)
                self.assertIn(old, run.stderr)
                self.assertIn(expected, run.stderr)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
