#!/usr/bin/env python3
"""Every page the tools write, on a library whose texts are written to break
it (hostile.rc: markup, the end of a script element, comment marks, a
javascript: address and attribute breakers with either quote, in strings,
a caption, control texts and version values): the catalogue, the review of
the pair, the catalogue of a file with such a name, the room report and the
fill guide, each opened in headless Chromium through chromium-driver; and
the kit's preview of a translation whose targets are such texts (in strings,
a caption, control texts, a value text the fill map fills and the version
block, the file's own name hostile too), built by tools/l10n.sh build
--preview: the translated library's catalogue and its room report. On
each, no text ran (the title is the page's, the canary global is unset, the
policy refused nothing), every text shows as the library holds it (read
here through the model) or as the translation's target says, the page is
whole, and a page with data carries it once.

    test_hostile_pages.py BUILD_DIR OLD.dll NEW.dll     (on an X display)
"""
import json
import os
import re
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
from qorrcja.l10n import rooms
from qorrcja.preview import catalogue
from qorrcja.shared import model, preview_manifest
from browser import Browser, file_url
import make_file

RT_STRING, RT_DIALOG, RT_VERSION = 6, 5, 16
# What the library's texts are made of, between them; the fixture must keep
# every one.
HOSTILE = ("<img src=x onerror=", "</script><script>", "-->", "<!--", "javascript:", '" onmouseover="',
           "' onfocus='")
# A string that the library holds once and that no other text repeats.
MARKER = "marker-hostile-strings-7q"
NAME = "<img src=x onerror=\"window.pwned=1\">--><!--' onfocus='window.pwned=1'.dll"
VERSION = "9.9 </script><script>window.pwned=1</script> --> \" onmouseover=\"window.pwned=1\""

# A translation's targets of the same kinds, by unit. The kit's checks let
# them through: the check box keeps its one access key, and the button that
# loses its key has the translator accept that rule (access-keys) in a note.
# Numbers and the glossary's terms differ from the source's, which are
# warnings. String 2027 is the value text the fill map puts into dialog
# 152's colour depth, where it does not fit, as the controls' texts do not.
TARGET_MARKER = "marker-hostile-target-7q"
TARGETS = {
    "string-2653": "<img src=x onerror=\"window.pwned=1;document.title='pwned'\">",
    "string-2654": "</script><script>window.pwned=1;document.title='pwned'</script>",
    "string-2655": "Web Downl--> </script>.lnk",
    "string-2656": "<!-- <script>window.pwned=1</script>",
    "string-2657": "javascript:window.pwned=1",
    "string-2658": "\" onmouseover=\"window.pwned=1\" x=\"",
    "string-2659": "' onfocus='window.pwned=1' autofocus x='",
    "string-2660": TARGET_MARKER,
    "string-2027": "--><img src=x onerror=\"window.pwned=1\"> 256 (8 bit) and a text much too long for its room",
    "dialog-152-caption": "--><img src=x onerror=\"window.pwned=1\"> <!--",
    "dialog-152-control-1162": "</script><script>window.pwned=1</script> and a caption too long for its box",
    "dialog-152-control-1190": "<!-- --> <b>bold</b> javascript:window.pwned=1 and a label much too long:",
    "dialog-152-control-1205": "&Quick <img src=x onerror=\"window.pwned=1\"> \" onmouseover=\"window.pwned=1\"",
    "dialog-152-control-1219": "javascript:window.pwned=1 ' onfocus='window.pwned=1' x='",
    "version-FileDescription": "' onfocus='window.pwned=1' x=' <!-- </script>",
}
ACCEPTS = {"dialog-152-control-1219": "access-keys"}
# No file name holds a slash.
FILE_NAME = "--><img src=x onerror=window.pwned=1>'\" onfocus='window.pwned=1'<!--.xlf"


def texts(path):
    """The library's strings, its dialog's caption and control texts, and
    its version values, through the model."""
    library = model.load(path)
    strings = {s["id"]: s["text"] for r in library.of_type(RT_STRING) for s in r.fields["strings"]}
    dialog = library.of_type(RT_DIALOG)[0]
    controls = {c["id"]: c["text"]["text"] for c in dialog.fields["controls"] if "text" in c["text"]}
    values = {v["key"]: v["text"] for r in library.of_type(RT_VERSION) for n in r.fields["nodes"]
              for t in n.get("tables", []) for v in t.get("values", []) if "text" in v}
    return {"strings": strings, "caption": dialog.fields["caption"], "controls": controls, "version": values,
            "dialog": dialog.id}


class PageChecks(unittest.TestCase):
    """What every page must show in the browser."""
    maxDiff = None

    def open(self, path, ready=True):
        """Opens a page; checks that nothing of it ran and returns its
        source as written."""
        b = self.browser
        b.open(file_url(path), ready=ready)
        with open(path, encoding="utf-8") as f:
            source = f.read()
        title = re.search(r"<title>(.*?)</title>", source, re.S).group(1)
        self.assertEqual(title.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
                         .replace("&#x27;", "'").replace("&#39;", "'").replace("&amp;", "&"),
                         b.run("return document.title"), path)
        self.assertIsNone(b.run("return window.pwned === undefined ? null : String(window.pwned)"), path)
        self.assertEqual([], [m for m in b.read_console() if "Content Security Policy" in m], path)
        return source

    def text(self, selector):
        found = self.browser.run("return Array.from(document.querySelectorAll(arguments[0]), e => e.textContent)",
                                 selector)
        self.assertEqual(1, len(found), selector)
        return found[0]


class HostilePages(PageChecks):
    @classmethod
    def setUpClass(cls):
        cls.build, cls.old, cls.new = (os.path.abspath(a) for a in sys.argv[1:4])
        cls.work = os.path.join(cls.build, "hostile-test")
        shutil.rmtree(cls.work, ignore_errors=True)
        os.makedirs(cls.work)
        cls.before, cls.after = texts(cls.old), texts(cls.new)
        # The review of the pair: its page, and the old build's catalogue.
        cls.review = os.path.join(cls.work, "review")
        run = subprocess.run([os.path.join(ROOT, "tools", "review", "review.sh"), "--new", cls.new, "--out",
                              cls.review, cls.old, cls.build], capture_output=True, text=True)
        if run.returncode != 0:
            raise AssertionError("review failed:\n" + run.stdout + run.stderr)
        # The old build's catalogue again, as a file of a hostile name.
        cls.renamed = os.path.join(cls.work, "renamed")
        shutil.copytree(os.path.join(cls.review, "old"), cls.renamed)
        manifest = preview_manifest.load(cls.renamed)
        manifest["file"] = NAME
        catalogue.findings_text(manifest)
        catalogue.write_page(cls.renamed, manifest)
        # The room report of the new build, under a hostile title.
        cls.room_text, page, _ = rooms.report(NAME, None, os.path.join(cls.review, "manifest.json"), cls.review)
        with open(os.path.join(cls.review, "room-report.html"), "w", encoding="utf-8") as f:
            f.write(page)
        # The fill guide of the library with a hostile version.
        cls.guide = os.path.join(cls.work, "fill-guide.html")
        subprocess.run([os.path.join(cls.build, "native", "fill_guide"), cls.guide, os.path.join(ROOT, "include"),
                        VERSION, os.path.join(cls.build, "qorrcja_.dll")], check=True)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def check_catalogue(self, folder, t):
        source = self.open(os.path.join(folder, "index.html"))
        self.assertEqual(1, source.count(MARKER), "the data once")
        for number, text in t["strings"].items():
            with self.subTest(string=number):
                self.assertEqual(text, self.text('tr.string[data-id="%d"] td.text' % number))
        dialog = 'section.dialog[data-id="%d"]' % t["dialog"]
        self.assertEqual(t["caption"], self.text(dialog + " .caption"))
        self.assertEqual(t["caption"], self.text('tr.index-row td.caption'))
        for number, text in t["controls"].items():
            with self.subTest(control=number):
                self.assertEqual(text, self.text(dialog + ' tr.control[data-control="%d"] td.text' % number))
        findings = self.browser.run("return Array.from(document.querySelectorAll('li.finding'), e => e.textContent)")
        self.assertTrue(findings)
        for number in (13, 14):
            self.assertTrue(any('"%s"' % t["controls"][number] in f for f in findings), (number, findings))
        # The last part of the page is there.
        self.text("#findings-file")

    def test_the_fixture_holds_every_hostile_text(self):
        everything = " ".join([self.after["caption"]] + list(self.after["strings"].values()) +
                              list(self.after["controls"].values()) + list(self.after["version"].values()))
        for piece in HOSTILE:
            self.assertIn(piece, everything)

    def test_catalogue(self):
        self.check_catalogue(os.path.join(self.review, "old"), self.before)

    def test_catalogue_of_a_file_so_named(self):
        self.check_catalogue(self.renamed, self.before)
        self.assertEqual(NAME + " catalogue", self.text("#heading"))

    def test_review(self):
        self.check_catalogue(self.review, self.after)
        changed = [n for n in self.after["strings"] if self.after["strings"][n] != self.before["strings"][n]]
        self.assertTrue(changed)
        for number in changed:
            row = '#changes tr.change[data-kind="string"][data-id="%d"]' % number
            cells = self.browser.run("return Array.from(document.querySelectorAll(arguments[0] + ' td.text'), "
                                     "e => e.textContent)", row)
            self.assertEqual([self.before["strings"][number], self.after["strings"][number]], cells)
        link = self.text('#changes .change[data-kind="dialog"] h4 a')
        self.assertIn(self.after["caption"], link.replace('\\"', '"'))
        values = self.browser.run("return Array.from(document.querySelectorAll("
                                  "'#changes tr[data-kind=\"version-field\"]'), r => r.textContent)")
        for key in ("FileDescription",):
            self.assertTrue(any(self.before["version"][key] in v and self.after["version"][key] in v
                                for v in values), values)
        # The caption changed and the controls did not: the findings are
        # matched by what they are about, so none appeared or went away.
        self.assertNotEqual(self.before["caption"], self.after["caption"])
        self.assertEqual("Findings: 0 appeared, 0 went away", self.text("#changes-findings"))

    def test_room_report(self):
        self.open(os.path.join(self.review, "room-report.html"))
        lines = self.room_text.splitlines()
        self.assertEqual(lines[0], self.text("#summary"))
        self.assertIn(NAME, lines[0])
        shown = self.browser.run("return Array.from(document.querySelectorAll('li.finding'), e => e.textContent)")
        self.assertEqual([l.strip() for l in lines[3:] if l.strip()], shown)
        self.assertTrue(any(self.after["controls"][13] in l for l in shown), shown)

    def test_fill_guide(self):
        source = self.open(self.guide, ready=False)
        self.assertEqual("qorrcja_.dll %s: fill guide" % VERSION, self.text("h1"))
        # The guide ends with its last template's section.
        last = re.findall(r'<h2 id="(t\d+)"', source)[-1]
        self.assertTrue(self.browser.run("return document.getElementById(arguments[0]) !== null && "
                                         "document.body.lastElementChild !== null", last))


class HostileTranslation(PageChecks):
    """The kit's preview of a translation whose targets are hostile."""

    @classmethod
    def setUpClass(cls):
        from lxml import etree
        cls.build = os.path.abspath(sys.argv[1])
        cls.work = os.path.join(cls.build, "hostile-translation")
        shutil.rmtree(cls.work, ignore_errors=True)
        os.makedirs(cls.work)
        env = dict(os.environ, QORRCJA_L10N_TEST_BUILD=cls.build)
        kit = os.path.join(ROOT, "tools", "l10n.sh")
        base = os.path.join(cls.work, "export.xlf")
        subprocess.run([kit, "export", "--manifest", "none", "--copy-source", "--target-language", "de-DE",
                        "-o", base], env=env, check=True, stdout=subprocess.DEVNULL)
        path = os.path.join(cls.work, FILE_NAME)
        make_file.make(base, path, "de-DE", TARGETS)
        tree = etree.parse(path)
        for tu in tree.getroot().iter(make_file.NS + "trans-unit"):
            if tu.get("id") in ACCEPTS:
                note = etree.SubElement(tu, make_file.NS + "note", {"from": "check"})
                note.text = "accept: " + ACCEPTS[tu.get("id")]
        tree.write(path, encoding="UTF-8", xml_declaration=True)
        cls.out = os.path.join(cls.work, "kit")
        run = subprocess.run([kit, "build", path, "--out", cls.out, "--preview", "--manifest", "none"], env=env,
                             capture_output=True, text=True)
        if run.returncode != 0:
            raise AssertionError("the kit's build failed:\n" + run.stdout + run.stderr)
        cls.preview = os.path.join(cls.out, "preview")
        cls.manifest = preview_manifest.load(cls.preview)
        with open(os.path.join(cls.out, "room-report.txt"), encoding="utf-8") as f:
            cls.room_text = f.read()
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def of(self, kind):
        """The targets of one kind of unit: {number: text}."""
        prefix = {"string": "string-", "control": "dialog-152-control-"}[kind]
        return {int(uid[len(prefix):]): text for uid, text in TARGETS.items() if uid.startswith(prefix)}

    def test_translated_catalogue(self):
        source = self.open(os.path.join(self.preview, "index.html"))
        self.assertEqual(1, source.count(TARGET_MARKER), "the data once")
        for text in TARGETS.values():
            if "<" in text:
                self.assertNotIn(text, source, "a target as markup")
        for number, text in self.of("string").items():
            with self.subTest(string=number):
                self.assertEqual(text, self.text('tr.string[data-id="%d"] td.text' % number))
        caption = TARGETS["dialog-152-caption"]
        dialog = 'section.dialog[data-id="152"]'
        self.assertEqual(caption, self.text(dialog + " .caption"))
        key = self.browser.run("return document.querySelector(arguments[0]).id", dialog)
        self.assertEqual(caption, self.text('tr.index-row[data-key="%s"] td.caption' % key))
        for number, text in self.of("control").items():
            with self.subTest(control=number):
                self.assertEqual(text, self.text(dialog + ' tr.control[data-control="%d"] td.text' % number))
        findings = self.browser.run("return Array.from(document.querySelectorAll(arguments[0] + ' li.finding'), "
                                    "e => e.textContent)", dialog)
        for text in list(self.of("control").values()) + [TARGETS["string-2027"]]:
            self.assertTrue(any('"%s"' % text in f for f in findings), (text, findings))
        # Whole: every dialog has its place, and the page's last part is there.
        self.assertEqual(len(self.manifest["dialogs"]) + len(self.manifest.get("failed", [])),
                         self.browser.run("return document.querySelectorAll('section.dialog').length"))
        self.text("#findings-file")

    def test_room_report(self):
        source = self.open(os.path.join(self.preview, "room-report.html"))
        lines = self.room_text.splitlines()
        self.assertEqual(lines[0], self.text("#summary"))
        head = 'dialog 152 "%s"' % TARGETS["dialog-152-caption"]
        heads = self.browser.run("return Array.from(document.querySelectorAll('section.dialog h2'), "
                                 "e => e.textContent)")
        self.assertIn(head, heads)
        self.assertEqual(len([l for l in lines[2:] if l and not l.startswith(" ")]), len(heads), "every dialog")
        shown = self.browser.run("return Array.from(document.querySelectorAll('li.finding'), e => e.textContent)")
        # The text puts a finding's marks before its colon, the page after.
        self.assertEqual(len([l for l in lines[2:] if l.startswith(" ")]), len(shown), "every finding")
        for text in list(self.of("control").values()) + [TARGETS["string-2027"]]:
            with self.subTest(text=text):
                self.assertTrue(any('"%s"' % text in f for f in shown), text)
                self.assertEqual(1, source.count(json.dumps(text, ensure_ascii=False)[1:-1].replace(
                    "<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026")), "the data once")
                if "<" in text:
                    self.assertNotIn(text, source, "a target as markup")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
