"""Tests of the localisation kit (tools/l10n.sh): the round trip of an
untouched export, one translated build, and the refusals of faulty files.
Usage: test_l10n.py ROOT BUILD_DIR [unittest arguments]; the build tree's
Wine prefix must be running (the suite's fixture)."""
import contextlib
import glob
import io
import json
import os
import re
import shutil
import subprocess
import sys
import unittest

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
import make_file
import support
from qorrcja.shared import model
from qorrcja.shared import preview_manifest

ROOT = BUILD = WORK = None
NS = "{urn:oasis:names:tc:xliff:document:1.2}"

# A dozen units in German: strings of the four blocks that two scripts share
# (2004 and 2019 with 2018 beside them, 2507, 2653), a load-error text read
# through LoadStringA, a text with a format specifier and a line feed, a
# dialog's caption and three of its controls' texts, and a version value.
DOZEN = {
    "string-2004": "{RESOLUTION_X} mal {RESOLUTION_Y}",
    "string-2019": "Windows wechselt jetzt die Bildwiederholrate des Desktops.\\nDas dauert einige Sekunden, und "
                   "der Bildschirm kann flackern.\\nZeigt Windows nicht richtig an, warten Sie 10 Sekunden,\\n"
                   "dann kehrt die vorige Einstellung zurück.",
    "string-2024": "Die Seite {KXSCRN_TAB_NAME} wurde geändert, die Änderungen sind noch nicht übernommen.\\n"
                   "Klicken Sie auf OK, um sie zu übernehmen, oder auf Abbrechen, um sie zu verwerfen.",
    "string-2653": "Gamma",
    "string-2507": "Gamma, Bildposition und Bildgröße zurücksetzen?",
    "string-101": "Fehler - ungueltige Ressourcenversion in der DLL:",
    "string-20": "Bitte installieren Sie Internet Explorer 3 oder neuer.\\nEine passende Version liegt auf Ihrer %s-CD.",
    "dialog-208-caption": "Bildschirmeigenschaften zurücksetzen",
    "dialog-208-control-1010": "&Gammakorrektur",
    "dialog-208-control-2": "Abbre&chen",
    "dialog-152-control-1162": "Bildsteuerung",
    "version-FileDescription": "Gemeinsame DLL-Ressourcen",
}

# Lines the translated library's dump must hold, written out by hand: the
# translations in German (0407), the untranslated strings of a moved block
# (2018 comes from support.rc, 2019 from display.rc) in German too, and an
# untouched dialog and block still in Japanese. "@KEY" stands for the value
# of line KEY of the accepted record (the library's own text).
DOZEN_LINES = [
    'string 2019 0407: "Windows wechselt jetzt die Bildwiederholrate des Desktops.\\nDas dauert einige Sekunden, '
    'und der Bildschirm kann flackern.\\nZeigt Windows nicht richtig an, warten Sie 10 Sekunden,\\ndann kehrt die '
    'vorige Einstellung zurück."',
    'string 2018 0407: @string 2018 0411',
    'string 2016 0407: @string 2016 0411',
    'string 20 0407: "Bitte installieren Sie Internet Explorer 3 oder neuer.\\nEine passende Version liegt auf Ihrer %s-CD."',
    'string 101 0407: "Fehler - ungueltige Ressourcenversion in der DLL:"',
    'dialog 208 0407 caption: "Bildschirmeigenschaften zurücksetzen"',
    'dialog 208 0407 control 4 (id 1010) text: "&Gammakorrektur"',
    'dialog 208 0407 control 3 (id 1009) text: @dialog 208 0411 control 3 (id 1009) text',
    'version 1 0407 node 2 StringFileInfo 080904B0 FileDescription: "Gemeinsame DLL-Ressourcen"',
    'version 1 0407 node 22 StringFileInfo 041203B5 FileDescription: "Gemeinsame DLL-Ressourcen"',
    'dialog 159 0411 caption: @dialog 159 0411 caption',
    'string 3501 0411: @string 3501 0411',
]


_catalogue = None


def library_text(number):
    """String `number` of the built library in its source language, through
    the model: the tests take the library's texts from it, not by hand."""
    os.environ.setdefault("QORRCJA_DUMP", os.path.join(BUILD, "native", "qorrcja-dump"))
    return support.strings_of(os.path.join(BUILD, "qorrcja_.dll"))[number]


def dump_of(dll):
    """The lines of a library's dump, from the build tree's native dump
    program through the model (tools/qorrcja/shared/model.py)."""
    os.environ.setdefault("QORRCJA_DUMP", os.path.join(BUILD, "native", "qorrcja-dump"))
    return model.load(dll).lines()


def catalogue():
    """The kit's catalogue of the tree's units, read once."""
    global _catalogue
    if _catalogue is None:
        from qorrcja.l10n import units
        _catalogue = units.Catalogue(ROOT)
    return _catalogue


class Run:
    def __init__(self, returncode, stdout, stderr):
        self.returncode, self.stdout, self.stderr = returncode, stdout, stderr


def kit(*args):
    """The kit's command line (tools/l10n.sh), run in this process: a
    process of its own would add nothing but its start."""
    from qorrcja.l10n import l10n
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        try:
            code = l10n.main(list(args))
        except SystemExit as e:
            code = e.code
    return Run(code, out.getvalue(), err.getvalue())


def export(name, *options):
    path = os.path.join(WORK, name)
    r = kit("export", "--manifest", "none", "-o", path, *options)
    assert r.returncode == 0, r.stderr
    return path


def scratch_tree(name):
    """A copy of what the kit reads, for apply to write into."""
    tree = os.path.join(WORK, name)
    shutil.rmtree(tree, ignore_errors=True)
    for part in ("resources", "include", "components"):
        shutil.copytree(os.path.join(ROOT, part), os.path.join(tree, part))
    return tree


def same_tree(a, b):
    return subprocess.run(["diff", "-r", a, b], capture_output=True).returncode == 0


class RoundTrip(unittest.TestCase):
    def test_targets_equal_to_sources_build_the_snapshot_and_apply_changes_nothing(self):
        same = export("same.xlf", "--copy-source", "--target-language", "ja-JP")
        r = kit("build", same, "--out", os.path.join(WORK, "same"), "--compare", "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        with open(os.path.join(ROOT, "tests", "snapshot", "qorrcja_.dump.txt"), encoding="utf-8") as f:
            snapshot = f.read()
        self.assertEqual(snapshot, "\n".join(dump_of(os.path.join(WORK, "same", "build", "qorrcja_.dll"))) + "\n",
                         "the dump of the untouched build against the snapshot")
        for name, path in (("export without targets", export("plain.xlf")), ("export with targets", same)):
            tree = scratch_tree("apply-same")
            r = kit("--root", tree, "apply", path, "--manifest", "none", "--language", "ja-JP")
            self.assertEqual(0, r.returncode, name + ": " + r.stderr)
            self.assertTrue(same_tree(os.path.join(ROOT, "resources"), os.path.join(tree, "resources")),
                            name + ": applying left a script changed")


# A string literal of a script, with its quotes.
LITERAL = re.compile(r'"(?:[^"\n]|"")*"')


class EveryUnit(unittest.TestCase):
    """Every text changed at once: the pseudo-translation."""

    def test_every_text_is_read_as_the_library_holds_it(self):
        # The export's texts against the built library's model, which the
        # dump reads from the compiled file (and the snapshot holds).
        from qorrcja.l10n import dumpcmp
        from qorrcja.shared import model
        from qorrcja.l10n import units
        os.environ.setdefault("QORRCJA_DUMP", os.path.join(BUILD, "native", "qorrcja-dump"))
        library = model.load(os.path.join(BUILD, "qorrcja_.dll"))
        cat = units.Catalogue(ROOT)
        for u in cat.units:
            got = dumpcmp.library_texts(library, u.text)
            self.assertTrue(got, "unit %s in the library" % u.id)
            self.assertEqual([u.source] * len(got), got, "unit %s in the library" % u.id)

    def test_pseudo_translation_builds_and_applies_every_text_in_place(self):
        out = os.path.join(WORK, "pseudo")
        r = kit("pseudo", "--out", out, "--compare", "--no-preview", "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        # Every text but the kept and the blank ones.
        changed = sum(1 for u in catalogue().units if not u.keep and u.source.strip())
        self.assertIn("exactly the %d translated texts" % changed, r.stdout)
        tree = scratch_tree("apply-pseudo")
        r = kit("--root", tree, "apply", os.path.join(out, "pseudo.xlf"), "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertIn("%d units changed" % changed, r.stdout)
        for script in sorted(glob.glob(os.path.join(ROOT, "resources", "**", "*.rc"), recursive=True)):
            rel = os.path.relpath(script, ROOT)
            with open(script, encoding="utf-8", newline="") as f:
                before = f.read()
            with open(os.path.join(tree, rel), encoding="utf-8", newline="") as f:
                after = f.read()
            self.assertEqual(LITERAL.sub('""', before), LITERAL.sub('""', after),
                             "%s outside its string literals" % rel)
            self.assertEqual(oct(os.stat(script).st_mode), oct(os.stat(os.path.join(tree, rel)).st_mode),
                             "%s keeps its mode" % rel)
        # Read back from the rewritten scripts, every text is its pseudo-translation.
        again = os.path.join(WORK, "pseudo-again.xlf")
        r = kit("--root", tree, "export", "--manifest", "none", "-o", again)
        self.assertEqual(0, r.returncode, r.stderr)
        sources = lambda path: {tu.get("id"): "".join(tu.find(NS + "source").itertext())
                                for tu in etree.parse(path).getroot().iter(NS + "trans-unit")}
        targets = {tu.get("id"): "".join(tu.find(NS + "target").itertext())
                   for tu in etree.parse(os.path.join(out, "pseudo.xlf")).getroot().iter(NS + "trans-unit")}
        self.assertEqual(targets, sources(again))


class TranslatedBuild(unittest.TestCase):
    def test_a_dozen_units_in_german_change_exactly_their_texts_and_languages(self):
        path = os.path.join(WORK, "dozen.xlf")
        make_file.make(export("dozen-base.xlf", "--copy-source"), path, "de-DE", DOZEN)
        r = kit("build", path, "--out", os.path.join(WORK, "dozen"), "--compare", "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        self.assertIn("exactly the 12 translated texts", r.stdout)
        dump = dump_of(os.path.join(WORK, "dozen", "build", "qorrcja_.dll"))
        for line in DOZEN_LINES:
            key, _, value = line.partition(": ")
            if value.startswith("@"):
                line = "%s: %s" % (key, support.recorded(value[1:]))
            self.assertIn(line, dump, "expected this line in the translated library's dump")
        tree = scratch_tree("apply-dozen")
        r = kit("--root", tree, "apply", path, "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stderr)
        with open(os.path.join(tree, "resources", "display", "display.rc"), encoding="utf-8", newline="") as f:
            applied = f.read()
        self.assertIn('    AUTOCHECKBOX    "&Gammakorrektur", IDC_RESET_ITEM_GAMMA, 30, 38, 100, 10, '
                      'BS_AUTOCHECKBOX | WS_TABSTOP\n', applied)


# Texts whose characters the scripts must escape or the reading of a dump
# must not split: DEL before a hex digit, a tab, quotes and backslashes, and
# the separators that str.splitlines takes for line ends.
ESCAPES = {
    "string-2653": "Gam\x7fAma",
    "string-2654": "Kon\ttrast \"\"\\x41\\",
    "string-2655": "Hellig\u2028keit\x85",
}


class Escapes(unittest.TestCase):
    def test_every_character_survives_the_build_and_apply(self):
        path = os.path.join(WORK, "escapes.xlf")
        make_file.make(export("escapes-base.xlf", "--copy-source", "--target-language", "de-DE"), path, "de-DE",
                       ESCAPES)
        # "\\x41" is no number the translation made up.
        accept_in(path, "string-2654", "numbers")
        r = kit("build", path, "--out", os.path.join(WORK, "escapes"), "--compare", "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        tree = scratch_tree("apply-escapes")
        r = kit("--root", tree, "apply", path, "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stderr)
        from qorrcja.l10n import units
        again = units.Catalogue(tree)
        for uid, text in ESCAPES.items():
            self.assertEqual(text, again.by_id[uid].source, "%s read back from the applied scripts" % uid)

    def test_a_failed_build_leaves_no_library_behind(self):
        path = os.path.join(WORK, "fails.xlf")
        base = export("fails-base.xlf", "--copy-source", "--target-language", "de-DE")
        make_file.make(base, path, "de-DE", {"string-2653": "Gamma"})
        out = os.path.join(WORK, "fails")
        dll = os.path.join(out, "build", "qorrcja_.dll")
        # Refused by the check, or by a final build: the earlier build's
        # library is gone too.
        refused = os.path.join(WORK, "fails-refused.xlf")
        make_file.make(base, refused, "de-DE", {"string-2004": "{RESOLUTION_X} mal"})
        for name, file, options in (("a check error", refused, ()), ("a final build", path, ("--final",))):
            with self.subTest(name):
                r = kit("build", path, "--out", out, "--manifest", "none")
                self.assertEqual(0, r.returncode, r.stderr)
                self.assertTrue(os.path.exists(dll))
                r = kit("build", file, "--out", out, "--manifest", "none", *options)
                self.assertEqual(1, r.returncode, "exit status of the refused build")
                self.assertFalse(os.path.exists(dll), "a library at the output path after %s" % name)
        r = kit("build", path, "--out", out, "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertTrue(os.path.exists(dll))
        from qorrcja.l10n import l10n
        real = l10n.subprocess.run

        def failing(cmd, *a, **k):
            # The compiler stops half-way, after writing part of its output.
            # Only the library's own build fails: the programs the kit
            # brings up to date first (the host tree's artwork, the fill
            # map's writer) build as usual, whatever their time stamps.
            if "--build" in cmd and "qorrcja_" in cmd:
                with open(dll, "wb") as f:
                    f.write(b"MZ")
                raise subprocess.CalledProcessError(1, cmd)
            return real(cmd, *a, **k)
        l10n.subprocess.run = failing
        try:
            r = kit("build", path, "--out", out, "--manifest", "none")
        finally:
            l10n.subprocess.run = real
        self.assertEqual(1, r.returncode, "exit status of the failed build")
        self.assertFalse(os.path.exists(dll), "a library at the output path after a failed build")


class TranslateToolkit(unittest.TestCase):
    """The export through translate-toolkit, as a localiser uses it."""

    def run_tool(self, *args):
        r = subprocess.run(args, capture_output=True, text=True)
        self.assertEqual(0, r.returncode, "%s: %s" % (args[0], r.stderr))

    def test_xliff2po_then_po2xliff_builds_the_dozen(self):
        from translate.storage import factory
        plain = export("tt.xlf")
        po = os.path.join(WORK, "tt.po")
        self.run_tool("xliff2po", plain, po)
        store = factory.getobject(po)
        done = set()
        for unit in store.units:
            for where in unit.getlocations():
                if where == "string-20":
                    self.assertIn("Web Download.\n", unit.source, "xliff2po kept the line feed")
                if where in DOZEN:
                    unit.target = DOZEN[where].replace("\\n", "\n")
                    done.add(where)
        self.assertEqual(set(DOZEN), done, "every unit of the dozen found in the PO file by its location")
        store.updateheader(add=True, Language="de")
        store.savefile(po)
        back = os.path.join(WORK, "tt-back.xlf")
        self.run_tool("po2xliff", po, back)
        r = kit("build", back, "--out", os.path.join(WORK, "tt"), "--compare", "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        self.assertIn("(12 units translated, language de-DE)", r.stdout)
        self.assertIn("exactly the 12 translated texts", r.stdout)

    def test_pomerge_against_the_kits_po_template_keeps_each_units_translation(self):
        # Texts that stand in several places, each place translated its own
        # way: every entry has its unit's id as its context, so pomerge
        # matches each one to its own unit.
        wanted = {"dialog-152-control-1162": "Bildsteuerung", "string-3002": "Bildregler",
                  "dialog-107-control-1111": "Bild", "dialog-104-control-1": "&Ja", "dialog-159-control-6": "J&a",
                  "dialog-209-control-1": "&Jawohl", "dialog-200-control-1": "Ja&wohl"}
        template = os.path.join(WORK, "merge-template.po")
        r = kit("po", "--target-language", "de-DE", "--manifest", "none", "-o", template)
        self.assertEqual(0, r.returncode, r.stderr)
        from translate.storage import factory
        store = factory.getobject(template)
        contexts = [u.getcontext() for u in store.units if not u.isheader()]
        self.assertEqual(len(catalogue().units), len(set(contexts)), "one context per unit")
        for unit in store.units:
            if unit.getcontext() in wanted:
                unit.target = wanted[unit.getcontext()]
        translated = os.path.join(WORK, "merge-translated.po")
        store.savefile(translated)
        merged, back = os.path.join(WORK, "merge-merged.po"), os.path.join(WORK, "merge-back.xlf")
        self.run_tool("pomerge", "-t", template, "-i", translated, "-o", merged)
        self.run_tool("po2xliff", merged, back)
        from qorrcja.l10n import xliff
        tr, problems = xliff.read(back, catalogue())
        self.assertEqual([], [p.format(back) for p in problems if p.error])
        self.assertEqual("de-DE", tr.lang.tag)
        self.assertEqual(wanted, {uid: tr.targets[uid] for uid in wanted})

    def test_podebug_rewrites_build(self):
        # A pseudo-translation: the ANSI strings keep their Japanese, which
        # only the source's code page carries.
        plain = export("podebug.xlf", "--target-language", "x-pseudo")
        rewritten = os.path.join(WORK, "podebug-xxx.xlf")
        self.run_tool("podebug", "--rewrite=xxx", plain, rewritten)
        # "xxx" outside each text's leading and trailing blanks: the check
        # refuses every unit whose source has one, and here they are
        # accepted.
        from qorrcja.l10n import xliff
        _, problems = xliff.read(rewritten, catalogue())
        found = {p.unit for p in problems if p.error and "blanks, the source has" in p.text}
        ends = {u.id for u in catalogue().units if not u.keep and u.shown.strip(" \u3000") != u.shown}
        self.assertEqual(ends, found, "the units whose end blanks podebug moved")
        for uid in found:
            accept_in(rewritten, uid, "blanks-at-ends")
        r = kit("build", rewritten, "--out", os.path.join(WORK, "podebug"), "--compare", "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        # Every unit that is not kept is rewritten; the kept ones stay.
        rewritten = sum(1 for u in catalogue().units if not u.keep)
        self.assertIn("(%d units translated, language x-pseudo)" % rewritten, r.stdout)


# XLIFF 1.2 states: a unit's target, its state and approval, and the text a
# draft build takes (None: the source) and whether a final build refuses it.
STATES = [
    ("translated", dict(state="translated"), "Gamma", False),
    ("a target without a state", dict(), "Gamma", False),
    ("signed off", dict(state="signed-off"), "Gamma", False),
    ("final", dict(state="final", approved="yes"), "Gamma", False),
    ("translated and approved", dict(state="translated", approved="yes"), "Gamma", False),
    ("new", dict(state="new"), None, True),
    ("needs translation", dict(state="needs-translation"), None, True),
    ("needs l10n", dict(state="needs-l10n"), None, True),
    ("needs review", dict(state="needs-review-translation"), None, True),
    ("needs review, though approved", dict(state="needs-review-adaptation", approved="yes"), None, True),
    # Only what is not text waits for review (the layout fit proposed): a
    # draft shows the text in it.
    ("its layout waits for review", dict(state="needs-review-l10n"), "Gamma", True),
    ("translated, not approved", dict(state="translated", approved="no"), None, True),
    ("an empty target", dict(state="translated", text=""), None, True),
]


class States(unittest.TestCase):
    def test_only_translated_approved_units_are_built_and_a_final_build_refuses_the_rest(self):
        from qorrcja.l10n import xliff
        base = export("states-base.xlf", "--target-language", "de-DE")
        for name, attrs, built, refused in STATES:
            with self.subTest(name):
                t = etree.parse(base)
                tu = find(t, "string-2653")
                tgt = etree.SubElement(tu, NS + "target")
                tu.find(NS + "source").addnext(tgt)
                tgt.text = attrs.get("text", "Gamma")
                if "state" in attrs:
                    tgt.set("state", attrs["state"])
                if "approved" in attrs:
                    tu.set("approved", attrs["approved"])
                path = os.path.join(WORK, "states.xlf")
                t.write(path, encoding="UTF-8", xml_declaration=True)
                tr, problems = xliff.read(path, catalogue())
                self.assertEqual([], [p.format(path) for p in problems if p.error], "errors of a draft")
                self.assertEqual(built or library_text(2653), tr.targets["string-2653"],
                                 "the text a draft build takes")
                tr, problems = xliff.read(path, catalogue(), final=True)
                errors = [p.text for p in problems if p.error and p.unit == "string-2653"]
                self.assertEqual(refused, bool(errors), "refused by a final build: %s" % errors)

    def test_an_approved_translation_survives_xliff2po_and_po2xliff(self):
        # Exported with its translation, a unit is approved, so xliff2po
        # writes it as a translation, not as a fuzzy one, and it comes back
        # as one that a final build takes.
        from qorrcja.l10n import xliff
        cat = catalogue()
        path = os.path.join(WORK, "approved.xlf")
        with open(path, "w", encoding="utf-8") as f:
            f.write(xliff.export(cat, {u.id: ("Gamma" if u.id == "string-2653" else u.source) for u in cat.units},
                                 "de-DE"))
        po = os.path.join(WORK, "approved.po")
        subprocess.run(["xliff2po", path, po], check=True, capture_output=True)
        from translate.storage import factory
        store = factory.getobject(po)
        unit = next(u for u in store.units if u.getlocations() == ["string-2653"])
        self.assertEqual(("Gamma", False), (unit.target, unit.isfuzzy()), "the unit in the PO file")
        back = os.path.join(WORK, "approved-back.xlf")
        subprocess.run(["po2xliff", po, back], check=True, capture_output=True)
        tr, problems = xliff.read(back, cat, "de-DE")
        self.assertEqual("Gamma", tr.targets["string-2653"], "the target read back")
        self.assertNotIn("string-2653", tr.pending, "the unit is built")


# (state, approved) pairs, each on a unit of its own, and what each route
# gives back, written out by hand: carry-forward (export --previous) as the
# carried file writes them; the kit's PO file and the plain xliff2po route,
# both back through po2xliff, as the check reads them, and whether the unit
# is built. None: no attribute.
ROUTES = [
    # unit, pair, carried, through the kit's PO, through xliff2po
    ("string-2653", ("translated", None), ("translated", None), (("translated", None), True),
     (("needs-translation", "no"), False)),
    ("string-2654", ("translated", "yes"), ("translated", "yes"), (("translated", "yes"), True),
     (("translated", "yes"), True)),
    ("string-2655", ("translated", "no"), ("translated", "no"), (("translated", "no"), False),
     (("needs-translation", "no"), False)),
    ("string-2656", ("signed-off", None), ("signed-off", None), (("signed-off", None), True),
     (("needs-translation", "no"), False)),
    ("string-2657", ("final", "yes"), ("final", "yes"), (("final", "yes"), True),
     (("translated", "yes"), True)),
    ("string-2658", ("needs-review-translation", None), ("needs-review-translation", None),
     (("needs-review-translation", None), False), (("needs-translation", "no"), False)),
    ("string-2652", (None, None), (None, None), ((None, None), True), (("needs-translation", "no"), False)),
]


class Routes(unittest.TestCase):
    def test_state_and_approval_survive_carry_forward_and_the_kits_po_and_plain_xliff2po_treats_them_its_way(self):
        from qorrcja.l10n import xliff
        t = etree.parse(export("routes-base.xlf", "--copy-source", "--target-language", "de-DE"))
        words = {}
        for (uid, (state, approved), *_), word in zip(ROUTES, ("Alfa", "Bravo", "Charlie", "Delta", "Echo",
                                                                "Foxtrot", "Golf")):
            tu, words[uid] = find(t, uid), word
            tgt = tu.find(NS + "target")
            tgt.text = word
            tgt.attrib.pop("state")
            if state:
                tgt.set("state", state)
            if approved:
                tu.set("approved", approved)
        path = os.path.join(WORK, "routes.xlf")
        t.write(path, encoding="UTF-8", xml_declaration=True)
        carried = os.path.join(WORK, "routes-carried.xlf")
        r = kit("export", "--manifest", "none", "--previous", path, "-o", carried)
        self.assertEqual(0, r.returncode, r.stderr)
        kit_po, plain_po = os.path.join(WORK, "routes-kit.po"), os.path.join(WORK, "routes-plain.po")
        r = kit("po", path, "--manifest", "none", "-o", kit_po)
        self.assertEqual(0, r.returncode, r.stderr)
        subprocess.run(["xliff2po", path, plain_po], check=True, capture_output=True)
        back = {}
        for name, po in (("kit", kit_po), ("plain", plain_po)):
            xlf = os.path.join(WORK, "routes-%s-back.xlf" % name)
            subprocess.run(["po2xliff", po, xlf], check=True, capture_output=True)
            tr, problems = xliff.read(xlf, catalogue(), "de-DE")
            self.assertEqual([], [p.format(xlf) for p in problems if p.error], name)
            back[name] = tr
        t = etree.parse(carried)
        for uid, pair, want_carried, want_kit, want_plain in ROUTES:
            with self.subTest(uid=uid, pair=pair):
                tu = find(t, uid)
                self.assertEqual(want_carried, (tu.find(NS + "target").get("state"), tu.get("approved")),
                                 "carried forward")
                for name, want in (("kit", want_kit), ("plain", want_plain)):
                    tr = back[name]
                    self.assertEqual(want, (tr.pairs[uid], tr.targets[uid] == words[uid]),
                                     "through the %s route: (state, approved), built" % name)


class Memory(unittest.TestCase):
    def test_repeated_sources_are_filled_for_review_and_gone_units_are_offered_through_tmx(self):
        from qorrcja.l10n import xliff
        base = export("memory-base.xlf", "--copy-source", "--target-language", "de-DE")
        # The sources the export repeats, from the export itself.
        groups = {}
        for tu in etree.parse(base).getroot().iter(NS + "trans-unit"):
            source = xliff.flatten(tu.find(NS + "source"))[0]
            if tu.get("translate") != "no" and source.strip():
                groups.setdefault(source, []).append(tu.get("id"))
        repeated = {source: ids for source, ids in groups.items() if len(ids) > 1}
        self.assertTrue(repeated)
        # The first unit of each translated; one unit the library no longer
        # has, with a source like string 2662's, which no other unit has.
        words = {ids[0]: "Eintrag %s" % (chr(0x41 + i % 26) * (1 + i // 26)) for i, ids in enumerate(repeated.values())}
        old = os.path.join(WORK, "memory-old.xlf")
        self.assertEqual([["string-2662"]], [ids for ids in groups.values() if "string-2662" in ids])
        make_file.make(base, old, "de-DE", dict(words, **{"string-2662": None}))
        t = etree.parse(old)
        gone = [tu for tu in t.getroot().iter(NS + "trans-unit") if tu.get("id") == "string-2662"][1]
        gone.set("id", "string-99998")
        gone.find(NS + "source").text = catalogue().by_id["string-2662"].source + "先"
        gone.find(NS + "target").text = "Linkziel"
        gone.find(NS + "target").set("state", "translated")
        t.write(old, encoding="UTF-8", xml_declaration=True)
        # Carried forward, and through a TMX memory of the earlier file.
        tmx = os.path.join(WORK, "memory.tmx")
        r = kit("memory", old, "-o", tmx)
        self.assertEqual(0, r.returncode, r.stderr)
        tus = etree.parse(tmx).getroot().findall("body/tu")
        self.assertEqual(len(words) + 1, len(tus), "one TMX entry per translated unit, the gone one too")
        for name, options in (("carried", ("--previous", old)), ("tmx", ("--target-language", "de-DE", "--memory", tmx))):
            with self.subTest(name):
                new = os.path.join(WORK, "memory-%s.xlf" % name)
                r = kit("export", "--manifest", "none", "-o", new, *options)
                self.assertEqual(0, r.returncode, r.stderr)
                # Carried forward, the translated unit keeps its own; from a
                # memory alone, it is filled for review too.
                first = 1 if name == "carried" else 0
                filled = sum(len(ids) - first for ids in repeated.values())
                self.assertIn("units filled for review from an identical source (%d sources)" % len(repeated),
                              r.stdout)
                self.assertIn("; %d units filled" % filled, r.stdout)
                t = etree.parse(new)
                for source, ids in repeated.items():
                    for uid in ids[first:]:
                        tu = find(t, uid)
                        tgt = tu.find(NS + "target")
                        offers = [(a.get("match-quality"), "".join(a.find(NS + "target").itertext()))
                                  for a in tu.findall(NS + "alt-trans") if a.get("match-quality")]
                        self.assertEqual((words[ids[0]], "needs-review-translation", None),
                                         ("".join(tgt.itertext()), tgt.get("state"), tu.get("approved")), uid)
                        self.assertIn(("100", words[ids[0]]), offers, uid)
                # The gone unit's source is string 2662's and one character
                # more: 2 * n matching of 2 * n + 1, in whole per cent.
                n = len(catalogue().by_id["string-2662"].source)
                tu = find(t, "string-2662")
                offers = [(a.get("match-quality"), "".join(a.find(NS + "target").itertext()))
                          for a in tu.findall(NS + "alt-trans")]
                self.assertIn((str(200 * n // (2 * n + 1)), "Linkziel"), offers, "the gone unit offered")


class CarryForward(unittest.TestCase):
    def test_an_earlier_translation_keeps_its_unchanged_units_and_marks_the_changed_for_review(self):
        old = os.path.join(WORK, "earlier.xlf")
        make_file.make(export("earlier-base.xlf", "--copy-source", "--target-language", "de-DE"), old, "de-DE",
                       {"string-2653": "Gamma", "string-2654": "Kontrast", "dialog-208-control-1010": "&Gammakorrektur"})
        # A unit the library had then and has no longer.
        t = etree.parse(old)
        gone = find(t, "string-2655")
        gone.addnext(etree.fromstring(etree.tostring(gone)))
        gone = gone.getnext()
        gone.set("id", "string-99998")
        gone.find(NS + "target").text = "Helligkeit"
        gone.find(NS + "target").set("state", "translated")
        t.write(old, encoding="UTF-8", xml_declaration=True)
        # The library changes one of the translated texts.
        tree = scratch_tree("carried-tree")
        change = os.path.join(WORK, "carried-change.xlf")
        make_file.make(export("carried-change-base.xlf", "--copy-source", "--target-language", "ja-JP"), change,
                       "ja-JP", {"string-2654": library_text(2654) + "比"})
        r = kit("--root", tree, "apply", change, "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stderr)
        new = os.path.join(WORK, "carried.xlf")
        r = kit("--root", tree, "export", "--manifest", "none", "--previous", old, "-o", new)
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertIn("2 translations kept, 1 to review (their source changed), 1 units gone", r.stdout)
        self.assertIn("gone: unit string-99998", r.stdout)
        t = etree.parse(new)
        self.assertEqual("de-DE", next(t.getroot().iter(NS + "file")).get("target-language"))
        got = {}
        for uid in ("string-2653", "string-2654", "dialog-208-control-1010", "string-2656"):
            tu = find(t, uid)
            tgt = tu.find(NS + "target")
            alt = [a.find(NS + "source").text for a in tu.findall(NS + "alt-trans") if a.find(NS + "source") is not None]
            got[uid] = (tgt.text, tgt.get("state"), tu.get("approved"), alt)
        # Translated without approval, as the earlier file has them.
        self.assertEqual({
            "string-2653": ("Gamma", "translated", None, []),
            "string-2654": ("Kontrast", "needs-review-translation", None, [library_text(2654)]),
            "dialog-208-control-1010": ("&Gammakorrektur", "translated", None, []),
            "string-2656": (library_text(2656), "needs-translation", None, []),
        }, got)
        # The carried file builds: its unchanged translations, and the
        # changed unit's new source until it is reviewed.
        from qorrcja.l10n import units
        from qorrcja.l10n import xliff
        tr, problems = xliff.read(new, units.Catalogue(tree))
        self.assertEqual([], [p.format(new) for p in problems if p.error])
        self.assertEqual(("Gamma", library_text(2654) + "比"), (tr.targets["string-2653"], tr.targets["string-2654"]))


    def test_each_unit_carries_its_english_rendering_and_an_en_us_file_can_replace_it(self):
        from qorrcja.l10n import pivot
        renderings = pivot.load()
        path = export("pivot.xlf", "--target-language", "ko-KR")
        english = {}
        for tu in etree.parse(path).getroot().iter(NS + "trans-unit"):
            alts = [a for a in tu.findall(NS + "alt-trans") if a.get("{http://www.w3.org/XML/1998/namespace}lang")
                    == "en-US"]
            if alts:
                english[tu.get("id")] = "".join(alts[0].find(NS + "target").itertext())
        want = {u.id: renderings[u.id] for u in catalogue().units if not u.keep and u.id in renderings}
        self.assertEqual(want, english, "the en-US alternatives against the pivot")
        # An en-US translation stands in for the pivot where it has a unit.
        en = os.path.join(WORK, "pivot-en.xlf")
        make_file.make(export("pivot-en-base.xlf", "--copy-source", "--target-language", "en-US"), en, "en-US",
                       {"string-2653": "Gamma (reviewed)"})
        r = kit("export", "--manifest", "none", "--target-language", "ko-KR", "--pivot", en, "-o",
                os.path.join(WORK, "pivot-ko.xlf"))
        self.assertEqual(0, r.returncode, r.stderr)
        tu = find(etree.parse(os.path.join(WORK, "pivot-ko.xlf")), "string-2653")
        self.assertEqual(["Gamma (reviewed)"], [a.find(NS + "target").text for a in tu.findall(NS + "alt-trans")])


def fixture_control(cid, cls, text, px, style, need=None, room=None, **extra):
    """A control as the preview's manifest gives it
    (tools/qorrcja/shared/manifest.schema.json)."""
    c = dict({"id": cid, "class": cls, "style": style | 0x10000000, "exStyle": 0, "hidden": False, "px": list(px),
              "du": [v // 2 for v in px]}, **extra)
    if text is not None:
        c["text"] = text
    if need:
        c["need"], c["room"] = list(need), list(room)
    return c


def fixture_dialog(did, controls, **extra):
    return dict({"id": did, "lang": 0x411, "key": "dialog-%d" % did, "label": "dialog %d" % did, "shown": True,
                 "caption": "Fixture", "kind": "dialog", "extended": False, "style": 0, "exStyle": 0,
                 "du": [0, 0, 150, 100], "font": "", "points": 9, "baseUnits": [6, 13], "client": [300, 200],
                 "clientOrigin": [3, 22], "window": [0, 0, 306, 225], "picture": "dialog-%d.png" % did,
                 "controls": list(controls)}, **extra)


def fixture_manifest(path, *dialogs):
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"manifestVersion": preview_manifest.version(), "library": "", "file": "", "codePage": 932,
                   "dialogs": list(dialogs), "failed": [], "strings": [], "bitmaps": [], "icons": [], "cursors": []},
                  f)
    # The fixture is one the kit's reader takes.
    preview_manifest.load(path)
    return path


class Rooms(unittest.TestCase):
    """The room check against a fixture dialog whose cuts are known: a group
    box caption too long for its one line, a caption crossed by a slider in
    its box, a label under a neighbour, a value text with a line feed that
    needs two lines where there is one; and beside them texts that fit."""

    def manifest(self, path, caption, label, value):
        return fixture_manifest(path, fixture_dialog(300, [
            # Group box at (10, 10), 100 px wide: its caption has 86 px.
            fixture_control(1, "Button", caption[0], (10, 10, 100, 60), 0x7, caption[1], (86, 60)),
            # A slider inside the box, 40 px in, across the caption's line.
            fixture_control(2, "msctls_trackbar32", "Slider1", (50, 14, 50, 20), 0),
            # A label and, 60 px to its right, an edit field.
            fixture_control(3, "Static", label[0], (10, 80, 80, 13), 0x0, label[1], (80, 13)),
            fixture_control(4, "Edit", None, (70, 80, 60, 13), 0),
            fixture_control(5, "Button", "&OK", (200, 160, 60, 20), 0x0, (20, 13), (54, 18)),
            fixture_control(6, "Static", None, (10, 120, 90, 13), 0x0)],
            filled={"picture": "dialog-300-filled.png", "window": [0, 0, 306, 225], "open": [], "controls": [
                {"id": 6, "class": "Static", "form": "text", "hidden": False, "items": [
                    {"strings": [2002, 2034], "text": value[0], "need": value[1], "room": [90, 13],
                     "line": value[1][0]}]}]}))

    def test_a_fixture_dialogs_known_cuts_are_flagged_and_the_sources_own_are_marked(self):
        from qorrcja.l10n import rooms
        # The source: a short caption that ends before the slider, a label
        # whose box (not its text) the edit field overlaps, a value on one
        # line.
        source = self.manifest(os.path.join(WORK, "rooms-source.json"), ("位置", (30, 13)), ("ラベル", (40, 13)),
                               ("75 Hz", (40, 13)))
        translated = self.manifest(os.path.join(WORK, "rooms-translated.json"), ("Position adjustment", (95, 13)),
                                   ("Vertical offset", (78, 13)), ("75 Hz\n(72 Hz)", (40, 26)))
        text, page, counts = rooms.report("the fixture", source, translated, WORK)
        self.assertEqual([
            'text does not fit: control 1 (Button) "Position adjustment": text does not fit: needs 95 x 13 px, '
            'has 86 x 60',
            'overlap (also in the source): control 3 (Static) "Vertical offset" and control 4 (Edit) overlap by '
            '20 x 13 px',
            'value text does not fit: control 6 (Static), strings 2002, 2034 "75 Hz\\n(72 Hz)": value text does not '
            'fit: needs 40 x 26 px, has 90 x 13',
            'text covered by another control: control 1 (Button) "Position adjustment": its text lies under '
            'control 2 (msctls_trackbar32) "Slider1" by 50 x 9 px',
            'text covered by another control: control 3 (Static) "Vertical offset": its text lies under control 4 '
            '(Edit) by 18 x 13 px',
        ], [l.strip() for l in text.splitlines()[3:]])
        self.assertTrue(text.startswith("Room report of the fixture: "), text)
        self.assertIn("; 4 not in the source", text.splitlines()[0])
        # A file that translates the group box's caption and string 2002
        # but leaves the label: the label's findings are not its own.
        mine = rooms.Translated({300: {1}}, {300: {1, 3, 5}}, {2002}, {300})
        text, page, counts = rooms.report("the fixture", source, translated, WORK, mine)
        theirs = [l.strip().split(":")[0] for l in text.splitlines()[3:] if "not the translator's" in l]
        self.assertEqual(["overlap (also in the source) (not the translator's", "text covered by another control "
                          "(not the translator's"], theirs)
        self.assertIn("; 2 not the translator's (texts the file does not translate)", text.splitlines()[0])
        # A dialog the file leaves as it is: a control without a text that
        # reaches beyond it is not the translator's either; in a dialog it
        # moves, it is.
        for dialogs, want in (({300}, False), (set(), True)):
            self.assertEqual(want, not rooms.Translated({}, {300: {1}}, set(), dialogs).mine(300, ("control 2",)),
                             "a finding about a slider, dialogs moved: %s" % dialogs)

    def test_a_string_a_value_text_shows_in_another_state_has_that_texts_room(self):
        # The screen page's refresh rate and colour depth as the preview
        # measures them: each shown text, and the alternatives beside it.
        def value(cid, strings, text, need, room):
            return {"strings": strings, "text": text, "need": need, "room": room, "line": need[0]}
        statics = [fixture_control(cid, "Static", "", (200, 20 + 15 * i, 107, 13), 0) for i, cid in
                   enumerate((1163, 1164, 1165))]
        manifest = fixture_manifest(os.path.join(WORK, "alternative-rooms.json"), fixture_dialog(
            152, statics, baseUnits=[7, 13], filled={
                "picture": "dialog-152-filled.png", "window": [0, 0, 306, 225], "open": [], "controls": [
                    {"id": 1164, "class": "Static", "form": "text", "hidden": False,
                     "items": [value(1164, [2002, 2034], "75 Hz (ﾄﾞﾗｲﾊﾞ 72 Hz)", [99, 26], [107, 13])],
                     "alternatives": [value(1164, [2003, 2034], "75 Hz ｲﾝﾀｰﾚｰｽ方式 (ﾄﾞﾗｲﾊﾞ 72 Hz)", [106, 26],
                                            [105, 12])]},
                    {"id": 1165, "class": "Static", "form": "text", "hidden": False,
                     "items": [value(1165, [2030], "16.7 mio. (32ﾋﾞｯﾄ)", [104, 13], [107, 13])],
                     "alternatives": [value(1165, [2027], "256 (8ﾋﾞｯﾄ)", [67, 13], [101, 11]),
                                      value(1165, [2028], "65,536 (16ﾋﾞｯﾄ)", [94, 13], [102, 11])]}]}))
        path = os.path.join(WORK, "alternative-rooms.xlf")
        r = kit("export", "--manifest", manifest, "-o", path)
        self.assertEqual(0, r.returncode, r.stderr)
        tree = etree.parse(path)
        cases = [("string-2002", ("107", "13"), "75 Hz (ﾄﾞﾗｲﾊﾞ 72 Hz)"),
                 ("string-2003", ("105", "12"), "75 Hz ｲﾝﾀｰﾚｰｽ方式 (ﾄﾞﾗｲﾊﾞ 72 Hz)"),
                 ("string-2027", ("101", "11"), "256 (8ﾋﾞｯﾄ)"),
                 ("string-2030", ("107", "13"), "16.7 mio. (32ﾋﾞｯﾄ)")]
        for uid, room, shown in cases:
            with self.subTest(uid):
                tu = find(tree, uid)
                self.assertEqual(room, (tu.get("maxwidth"), tu.get("maxheight")))
                notes = [n.text for n in tu.findall(NS + "note")]
                self.assertTrue(any('shown as "%s"' % shown in n for n in notes), notes)
        # Where the map places an alternative, its note says so.
        notes = [n.text for n in find(tree, "string-2029").findall(NS + "note")]
        self.assertTrue(any("value text, in place of string 2030 in another state of dialog 152" in n for n in notes),
                        notes)

    def test_the_check_estimates_a_group_box_caption_on_one_line_and_counts_line_feeds(self):
        # Rooms as the preview measures them: group box 1090 of dialog 152
        # (control 10 of its template), and the reset dialog's check box.
        other = fixture_control(0, "Button", None, (0, 0, 5, 5), 0)
        manifest = fixture_manifest(
            os.path.join(WORK, "check-rooms.json"),
            # Measured in the Japanese font, whose dialog units are 7 px wide;
            # Tahoma's are 6, so the English box is 84 px, not 98.
            fixture_dialog(152, [other] * 9 + [fixture_control(1090, "Button", "", (0, 0, 112, 88), 7, (40, 13),
                                                               (98, 88))], baseUnits=[7, 13]),
            fixture_dialog(208, [other] * 3 + [fixture_control(1010, "Button", "", (0, 0, 170, 16), 3, (80, 13),
                                                               (158, 16))]))
        base = export("check-rooms-base.xlf", "--copy-source", "--target-language", "en-US")
        # The export gives the translator the room of the English layout.
        rooms_export = os.path.join(WORK, "check-rooms-export.xlf")
        r = kit("export", "--manifest", manifest, "--target-language", "en-US", "-o", rooms_export)
        self.assertEqual(0, r.returncode, r.stderr)
        tu = find(etree.parse(rooms_export), "dialog-152-control-1090")
        self.assertEqual(("84", "88"), (tu.get("maxwidth"), tu.get("maxheight")))
        cases = [
            ("dialog-152-control-1090", "Position adjustment", r"about \d+ px wide, the room is 84 px on one line"),
            ("dialog-152-control-1090", "Position", None),
            ("dialog-208-control-1010", "&Gamma correction of the whole screen", "the room is 158 px on one line"),
            ("dialog-208-control-1010", "&Gamma", None),
        ]
        for uid, target, warning in cases:
            with self.subTest(target):
                path = os.path.join(WORK, "check-rooms.xlf")
                make_file.make(base, path, "en-US", {uid: target})
                r = kit("check", path, "--manifest", manifest)
                self.assertEqual(0, r.returncode, r.stderr)
                got = [l for l in r.stdout.splitlines() if "unit %s: about" % uid in l]
                if warning is None:
                    self.assertEqual([], got)
                else:
                    self.assertEqual(1, len(got), r.stdout)
                    self.assertRegex(got[0], warning)


SATELLITES = os.path.join(HERE, "..", "l10n", "satellites")

# Lines each satellite's dump must hold, written out by hand: its texts in
# its language, and its dialog font.
SATELLITE_LINES = {
    "en-US": ['dialog 152 0409 font: 8 pt "MS Shell Dlg"', 'dialog 152 0409 caption: "Screen"',
              'string 101 0409: "Error - incorrect resource version in DLL:"'],
    "de-DE": ['dialog 152 0407 font: 8 pt "MS Shell Dlg"', 'dialog 152 0407 caption: "Bildschirm"',
              'string 101 0407: "Fehler - ungültige Ressourcenversion in der DLL:"',
              'dialog 208 0407 control 2 (id 2) text: "Abbre&chen"'],
    "fr-FR": ['dialog 152 040C font: 8 pt "MS Shell Dlg"', 'dialog 152 040C caption: "Écran"',
              'string 2034 040C: " (pilote %s)"'],
    "zh-CN": ['dialog 152 0804 font: 9 pt "宋体"', 'dialog 152 0804 caption: "屏幕"',
              'string 101 0804: "错误 - DLL 中的资源版本不正确:"'],
    "ko-KR": ['dialog 152 0412 font: 9 pt "굴림"', 'dialog 152 0412 caption: "화면"',
              'string 2034 0412: " (드라이버 %s)"'],
}
# The satellites translated whole, built final.
COMPLETE = ("en-US", "de-DE")
# The room report's kinds of a text cut.
CUT_KINDS = ("text does not fit", "value text does not fit", "text covered by another control",
             "list item cut off", "combo-box item wider than its list")


def satellite(tag):
    """A satellite's translation file (tests/l10n/satellites/TAG.xlf) and the
    number of its units whose target is not their source."""
    path = os.path.join(SATELLITES, tag + ".xlf")
    n = 0
    for tu in etree.parse(path).getroot().iter(NS + "trans-unit"):
        src, tgt = tu.find(NS + "source"), tu.find(NS + "target")
        if tgt is not None and "".join(tgt.itertext()) != "".join(src.itertext()) and \
                tgt.get("state") not in ("new", "needs-translation"):
            n += 1
    return path, n


def cuts_in(report):
    """The lines of a room report that name a text cut."""
    return [line for line in report.splitlines() if line.strip().split(":")[0].split(" (")[0] in CUT_KINDS]


class Satellites(unittest.TestCase):
    def test_each_satellite_checks_clean_and_builds_in_its_language_and_font(self):
        for tag, want in SATELLITE_LINES.items():
            with self.subTest(tag):
                path, n = satellite(tag)
                final = ("--final",) if tag in COMPLETE else ()
                r = kit("check", path, "--manifest", "none", *final)
                self.assertEqual(0, r.returncode, r.stderr)
                self.assertNotIn("preview draws with, has no glyph", r.stdout, "the preview font draws every translation")
                self.assertNotIn("cannot carry", r.stdout + r.stderr)
                # One build tree for all: each build rewrites only what differs.
                out = os.path.join(WORK, "satellites")
                r = kit("build", path, "--out", out, "--compare", "--manifest", "none", *final)
                self.assertEqual(0, r.returncode, r.stdout + r.stderr)
                self.assertIn("exactly the %d translated texts" % n, r.stdout)
                dump = dump_of(os.path.join(out, "build", "qorrcja_.dll"))
                for line in want:
                    self.assertIn(line, dump, "expected this line in the %s library's dump" % tag)


class EnglishRooms(unittest.TestCase):
    def test_the_complete_satellites_previews_show_no_text_cut(self):
        # The en-US and de-DE satellites, fitted, rendered in their own
        # fonts: the preview measures every text in the new layout.
        for tag in COMPLETE:
            with self.subTest(tag):
                path, _ = satellite(tag)
                out = os.path.join(WORK, "complete-rooms-" + tag)
                r = kit("build", path, "--out", out, "--preview", "--final", "--manifest", "none")
                self.assertEqual(0, r.returncode, r.stdout + r.stderr)
                with open(os.path.join(out, "room-report.txt"), encoding="utf-8") as f:
                    self.assertEqual([], cuts_in(f.read()), "no text cut in the %s preview" % tag)


    def test_a_partial_files_own_cuts_are_told_from_the_pages_it_leaves_untranslated(self):
        # The French satellite in the source's layout: its screen page's
        # buttons are cut; the pages it leaves in Japanese are cut on the
        # smaller Western sheet, and those findings are not the translator's.
        path, _ = satellite("fr-FR")
        tree = etree.parse(path)
        for el in tree.getroot().iter():
            el.attrib.pop("coord", None)
        path = os.path.join(WORK, "partial-rooms.xlf")
        tree.write(path, encoding="UTF-8", xml_declaration=True)
        out = os.path.join(WORK, "partial-rooms")
        r = kit("build", path, "--out", out, "--preview", "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        with open(os.path.join(out, "room-report.txt"), encoding="utf-8") as f:
            report = f.read()
        for expected in ('text does not fit: control 1087 (Button) "Gestionnaire de &bureau"',
                         'text does not fit: control 1083 (Button) "Centre d\'&assistance"'):
            line = next(l for l in report.splitlines() if expected in l)
            self.assertNotIn("not the translator's", line, "a finding of the satellite's own texts")
        moved = {catalogue().by_id[tu.get("id")].dialog for tu in tree.getroot().iter(NS + "trans-unit")
                 if tu.find(NS + "target") is not None and tu.find(NS + "target").get("state") == "translated"}
        beyond, dialog = [], None
        for line in report.splitlines():
            m = re.match(r"dialog (\d+) ", line)
            dialog = int(m.group(1)) if m else dialog
            # The summary line above the dialogs counts them.
            if "reaches beyond the dialog" in line and dialog is not None:
                beyond.append((dialog, "not the translator's" in line))
        self.assertTrue(beyond)
        self.assertEqual([(d, d not in moved) for d, _ in beyond], beyond,
                         "(dialog, marked not the translator's) of each control beyond its page")


def with_layout(name, texts, coords, language="de-DE"):
    """A translation file: an export with the texts of `texts` translated and
    the coord of each element of `coords` (a unit's id, a dialog's group
    "dialog-N", or "dialog-N control K" for a control without a text) set."""
    path = os.path.join(WORK, name)
    make_file.make(export(name + "-base.xlf", "--copy-source", "--target-language", language), path, language,
                   texts)
    tree = etree.parse(path)
    found = set()
    for el in tree.getroot().iter():
        key = el.get("id") if el.tag in (NS + "trans-unit", NS + "group") else None
        if el.tag == "{urn:x-kestrix:l10n}control":
            key = "%s control %s" % (el.getparent().get("id"), el.get("index"))
        if key in coords:
            el.set("coord", coords[key])
            found.add(key)
    assert found == set(coords), set(coords) - found
    tree.write(path, encoding="UTF-8", xml_declaration=True)
    return path


class Layout(unittest.TestCase):
    # Dialog 152, the screen page: its refresh-rate label 1191 (control 6 of
    # the template) at 113;34;53;9 has 6 dialog units of free space before
    # its value 1164 (control 7) at 172;34;61;8; the read-only edit 1102
    # (control 25, no text) sits at 174;150;23;14 beside button 1219 at 207.
    CASES = [
        ("widened into the free space", {"dialog-152-control-1191": "113;34;58;9"}, None),
        ("a modal dialog grown", {"dialog-208": "0;0;300;120"}, None),
        ("widened onto its value", {"dialog-152-control-1191": "113;34;62;9"},
         r"unit dialog-152-control-1191: coord 113;34;62;9 now lies on control 7 of the template \(id 1164\)"),
        ("moved out of its dialog", {"dialog-152-control-1090": "27;75;64;300"},
         r"unit dialog-152-control-1090: coord 27;75;64;300 leaves the \d+ x \d+ dialog"),
        ("a control without a text moved onto a button", {"dialog-152 control 25": "200;150;23;14"},
         r"unit dialog-152 control 25: coord 200;150;23;14 now lies on control 26"),
        # The "use" box 1159 (control 23, 17;152;48;10) reaches 2 units into
        # its slider (control 24) in the source already.
        ("a box moved further onto the slider it touches", {"dialog-152-control-1159": "17;152;52;10"},
         r"unit dialog-152-control-1159: coord 17;152;52;10 now lies on control 24 .* more than the source's"),
        ("a box moved along the slider it touches", {"dialog-152-control-1159": "17;151;48;10"}, None),
        ("a page grown beyond its sheet", {"dialog-152": "0;0;300;224"},
         r"unit dialog-152: the page grows to 300 x 224 dialog units, beyond its sheet's"),
        ("not four numbers", {"dialog-152-control-1191": "113;34;53"}, r"coord '113;34;53' is not x;y;cx;cy"),
    ]

    def test_a_changed_layout_is_checked_against_the_sources(self):
        for name, coords, error in self.CASES:
            with self.subTest(name):
                path = with_layout("layout-check.xlf", {"dialog-152-control-1191": "Bildfrequenz:"}, coords)
                r = kit("check", path, "--manifest", "none")
                if error is None:
                    self.assertEqual(0, r.returncode, r.stderr)
                    self.assertNotIn("error", r.stderr)
                else:
                    self.assertEqual(1, r.returncode, r.stdout)
                    self.assertRegex(r.stderr, error)

    def test_an_earlier_files_layout_is_carried_forward(self):
        path = with_layout("layout-earlier.xlf", {"dialog-152-control-1191": "Bildfrequenz:"},
                           {"dialog-152-control-1191": "113;34;58;9", "dialog-152 control 25": "174;150;25;14"})
        again = export("layout-again.xlf", "--previous", path)
        coords = {el.get("id") if el.get("index") is None else "control %s" % el.get("index"): el.get("coord")
                  for el in etree.parse(again).getroot().iter() if el.get("coord")}
        self.assertEqual("113;34;58;9", coords["dialog-152-control-1191"])
        self.assertEqual("174;150;25;14", coords["control 25"])
        self.assertEqual("0;0;264;224", coords["dialog-152"])

    def test_a_changed_layout_is_built_into_the_translations_templates_only(self):
        path = with_layout("layout-build.xlf", {"dialog-152-control-1191": "Bildfrequenz:"},
                           {"dialog-152-control-1191": "113;34;58;9", "dialog-208": "0;0;300;120"})
        out = os.path.join(WORK, "layout-build")
        r = kit("build", path, "--out", out, "--compare", "--manifest", "none")
        # The comparison holds every other line of the dump to the snapshot.
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        dump = dump_of(os.path.join(out, "build", "qorrcja_.dll"))
        for line in ('dialog 152 0407 control 6 (id 1191) rect: 113 34 58 9',
                     'dialog 208 0407 rect: 0 0 300 120', 'dialog 208 0407 font: 8 pt "MS Shell Dlg"'):
            self.assertIn(line, dump)
        # Apply writes texts into the repository's scripts, never a layout.
        tree = scratch_tree("layout-apply")
        r = kit("--root", tree, "apply", path, "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stderr)
        with open(os.path.join(tree, "resources", "display", "display.rc"), encoding="utf-8") as f:
            script = f.read()
        self.assertIn('"Bildfrequenz:", IDC_SCREEN_REFRESH_LABEL, 113, 34, 53, 9,', script)
        self.assertIn("IDD_RESET_ITEMS DIALOG 0, 0, 221, 105", script)


class Fit(unittest.TestCase):
    def test_a_widened_label_moves_its_value_along_and_grows_their_box(self):
        # The screen page's refresh-rate label (control 6, 113;34;53;9)
        # 13 units wider: its value (control 7, 172;34;61;8, 6 units after
        # it) keeps a gap of 2 and moves to 181, the values above and below
        # it (5 and 9) with it; their box (control 3, 105;13;132;46, 4
        # units beyond the values) keeps 3 and ends at 245; the page's
        # outer box and the page stay.
        from qorrcja.l10n import fit, layout
        lib = catalogue().lib
        p = fit.Proposal(lib, 152, layout.source(lib)[152])
        p.widen(6, 13)
        self.assertEqual({6: (113, 34, 66, 9), 5: (181, 23, 61, 8), 7: (181, 34, 61, 8), 9: (181, 45, 61, 8),
                          3: (105, 13, 140, 46)}, p.changes())

    def test_a_pushed_control_takes_its_column_along(self):
        # The colour controls' green label (control 8, 129;52;19;8) 3 units
        # wider: its slider (control 9, 147;45;86;19, on the label by 1
        # unit in the source) moves to 151, and so do the red and blue
        # sliders under and over it (5 and 13, also at 147); the values
        # after them (6, 10 and 14 at 233) move to 237, one column again.
        # Their box (control 2, 114;11;134;88, 1 unit beyond the red
        # value) ends at 252, and the dialog (255 wide, 4 units beyond
        # that) grows to 256.
        from qorrcja.l10n import fit, layout
        lib = catalogue().lib
        p = fit.Proposal(lib, 212, layout.source(lib)[212])
        p.widen(8, 3)
        self.assertEqual({8: (129, 52, 22, 8), 5: (151, 24, 86, 19), 9: (151, 45, 86, 19), 13: (151, 66, 86, 19),
                          6: (237, 28, 14, 8), 10: (237, 49, 12, 8), 14: (237, 70, 12, 8),
                          2: (114, 11, 138, 88), "dialog": (0, 0, 256, 192)}, p.changes())

    def test_fit_removes_the_cuts_of_the_screen_page_and_marks_its_layout_for_review(self):
        # German texts too long for the screen page: the refresh-rate
        # label, the two "use" boxes beside their sliders, the gamma box's
        # caption that its slider crosses.
        texts = {"dialog-152-caption": "Bildschirm", "dialog-152-control-1191": "Bildwiederholrate:",
                 "dialog-152-control-1159": "Ver&wenden", "dialog-152-control-1160": "Verwe&nden",
                 "dialog-152-control-1116": "&Gammakorrektur"}
        path = with_layout("fit.xlf", texts, {})
        out = os.path.join(WORK, "fit")
        r = kit("fit", path, "--out", out, "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        self.assertRegex(r.stdout, r"\d+ cuts before, 0 after; 1 dialogs laid out anew \(152\)")
        # The preview of the fitted build measures every text of the page.
        manifest = preview_manifest.load(os.path.join(out, "preview", "manifest.json"))
        page = next(d for d in manifest["dialogs"] if d["id"] == 152)
        for c in page["controls"]:
            if "need" in c:
                self.assertTrue(c["need"][0] <= c["room"][0] and c["need"][1] <= c["room"][1], c)
        units = {tu.get("id"): tu for tu in etree.parse(path).getroot().iter(NS + "trans-unit")}
        for uid in ("dialog-152-control-1191", "dialog-152-control-1159"):
            self.assertEqual("needs-review-l10n", units[uid].find(NS + "target").get("state"), uid)
            self.assertNotEqual(units[uid].get("coord"), catalogue().by_id[uid].text.info["control"]["rect"].values)
        before, after = (os.path.join(WORK, "fit-fit", "dialog-152-%s.png" % w) for w in ("before", "after"))
        with open(before, "rb") as a, open(after, "rb") as b:
            self.assertNotEqual(a.read(), b.read(), "the pictures before and after differ")
        # Waiting for review, the layout's units are counted so (a final
        # build refuses them); accepted, they take back their state.
        r = kit("check", path, "--manifest", "none")
        self.assertRegex(r.stdout, r"by state: .*\d+ needs-review-l10n")
        r = kit("fit", path, "--accept")
        self.assertEqual(0, r.returncode, r.stderr)
        units = {tu.get("id"): tu for tu in etree.parse(path).getroot().iter(NS + "trans-unit")}
        self.assertEqual("translated", units["dialog-152-control-1191"].find(NS + "target").get("state"))


class Pictures(unittest.TestCase):
    def test_each_unit_gets_its_dialogs_picture_with_its_control_framed(self):
        from PIL import Image
        # A preview of dialog 208: a grey window whose client area starts
        # at (3, 22), its fourth control (the gamma check box) at (10, 40).
        folder = os.path.join(WORK, "pictures-preview")
        os.makedirs(folder, exist_ok=True)
        # Dialog 101, a blue one, is pictured from its own picture, which
        # another process may draw.
        Image.new("RGBA", (200, 120), (200, 200, 200, 255)).save(os.path.join(folder, "dialog-208.png"))
        Image.new("RGBA", (200, 120), (0, 0, 200, 255)).save(os.path.join(folder, "dialog-101.png"))
        other = fixture_control(0, "Button", None, (0, 0, 5, 5), 0)
        fixture_manifest(os.path.join(folder, "manifest.json"), fixture_dialog(
            208, [other] * 3 + [fixture_control(1010, "Button", "", (10, 40, 60, 12), 3)], window=[0, 0, 200, 120]),
            fixture_dialog(101, [], window=[0, 0, 200, 120]))
        out = os.path.join(WORK, "pictures", "texts.xlf")
        shutil.rmtree(os.path.dirname(out), ignore_errors=True)
        os.makedirs(os.path.dirname(out))
        r = kit("export", "--manifest", os.path.join(folder, "manifest.json"), "--target-language", "de-DE",
                "-o", out)
        self.assertEqual(0, r.returncode, r.stderr)
        tu = find(etree.parse(out), "dialog-208-control-1010")
        named = [c.text for c in tu.iter(NS + "context") if c.get("context-type") == "x-picture"]
        self.assertEqual(["texts-pictures/dialog-208-control-1010.png"], named, "the unit's context")
        with Image.open(os.path.join(os.path.dirname(out), named[0])) as im:
            # The frame runs just outside the control: 13, 62 to 72, 73.
            for x, y, framed in ((11, 60, True), (74, 75, True), (40, 60, True), (13, 62, False), (100, 100, False)):
                self.assertEqual(framed, im.getpixel((x, y))[:3] == (230, 0, 0), "pixel %d, %d" % (x, y))
            self.assertEqual((200, 200, 200), im.getpixel((100, 0))[:3], "a control's picture leaves the title bar")
        # Each unit's frame alone on its picture, whichever unit of the
        # dialog was drawn first.
        for name, framed, plain in (("dialog-208-caption.png", (100, 0), (11, 60)),
                                    ("dialog-101-caption.png", (100, 0), (100, 100))):
            with Image.open(os.path.join(os.path.dirname(out), "texts-pictures", name)) as im:
                self.assertEqual((230, 0, 0), im.getpixel(framed)[:3], "%s frames the title bar" % name)
                self.assertNotEqual((230, 0, 0), im.getpixel(plain)[:3], "%s frames nothing else" % name)
        with Image.open(os.path.join(os.path.dirname(out), "texts-pictures", "dialog-101-caption.png")) as im:
            self.assertEqual((0, 0, 200), im.getpixel((100, 100))[:3], "dialog 101's caption from its own picture")


class LanguageTable(unittest.TestCase):
    """The table of the suite's languages (tools/qorrcja/shared/languages.toml) against
    the library's own version block, read with pefile, and the fonts it
    names against the installed files."""

    def test_the_table_holds_the_version_blocks_languages_with_their_code_pages(self):
        import pefile
        from qorrcja.shared import languages
        pe = pefile.PE(os.path.join(BUILD, "qorrcja_.dll"))
        translations = [tuple(int(x, 16) for x in v.entry[b"Translation"].split())
                        for group in pe.FileInfo for fi in group if getattr(fi, "Key", b"") == b"VarFileInfo"
                        for v in fi.Var]
        self.assertEqual([t[0] for t in translations], [l.langid for l in languages.suite()],
                         "the languages of the version block, in its order, against the table's")
        for langid, code_page in translations:
            l = languages.by_langid(langid)
            # A table is either Unicode or in the language's ANSI code page.
            self.assertIn(code_page, (1200, l.ansi_code_page), "code page of %s's table" % l.tag)
            self.assertEqual(l, languages.find(l.tag.upper().replace("-", "_")), "%s found by its tag" % l.tag)

    def test_each_language_has_a_dialog_font_that_its_preview_font_renders(self):
        from PIL import ImageFont
        from qorrcja.shared import languages
        from qorrcja.l10n import rcscript
        import collections
        faces = collections.Counter((d["font"][1].value, int(d["font"][0].text))
                                    for d in rcscript.read(ROOT).dialogs.values())
        self.assertEqual(languages.source().dialog_font, faces.most_common(1)[0][0],
                         "the source language's font is that of most templates")
        with open(os.path.join(ROOT, "tools", "require-packages.sh"), encoding="utf-8") as f:
            preview_packages = re.search(r'qorrcja_preview_packages="([^"]*)"', f.read()).group(1).split()
        # A word of each script the table's languages write.
        samples = {"en": "Display", "de": "Größe", "fr": "Écran", "it": "Luminosità", "es": "Contraseña",
                   "pt": "Configurações", "ja": "画面のプロパティ", "zh-CN": "显示属性", "zh-TW": "顯示內容",
                   "ko": "화면 등록 정보"}
        for l in languages.suite():
            with self.subTest(l.tag):
                self.assertIn(l.font_package, preview_packages, "the preview installs the font's package")
                font = ImageFont.truetype(l.font_file, 12)
                self.assertEqual(l.preview_font, font.getname()[0], "family of %s" % l.font_file)
                sample = samples.get(l.tag, samples.get(l.tag.split("-")[0]))
                self.assertEqual([], l.missing_glyphs(sample), "characters of %s the font has no glyph for" % l.tag)
        self.assertEqual(["显"], languages.find("en-US").missing_glyphs("Display 显"), "a glyph the font lacks")
        for bad in ("xx-YY", "", None):
            with self.assertRaises(languages.LanguageError):
                languages.find(bad)


    def test_every_language_a_library_may_hold_takes_its_scripts_font(self):
        from PIL import ImageFont
        from qorrcja.shared import languages
        cases = [(0x0419, "DejaVu Sans"), (0x0408, "DejaVu Sans"), (0x0C1A, "DejaVu Sans"),  # Russian, Greek, Serbian Cyrillic
                 (0x081A, "Tahoma"), (0x041A, "Tahoma"), (0x0436, "Tahoma"),  # Serbian Latin, Croatian, Afrikaans
                 (0x0401, "DejaVu Sans"), (0x040D, "DejaVu Sans"), (0x041E, "Loma"),  # Arabic, Hebrew, Thai
                 (0x0449, "Noto Sans Tamil"), (0x045B, "Noto Sans Sinhala"), (0x0412, "NanumGothic"),
                 (0x0404, "WenQuanYi Micro Hei"), (0x0804, "WenQuanYi Micro Hei"), (0x0411, "IPAPGothic"),
                 (0x0001, "DejaVu Sans"), (0x0000, None), (0x0400, None)]  # neutral Arabic; neutral, process default
        for langid, font in cases:
            with self.subTest("0x%04X" % langid):
                script = languages.script_of(langid)
                self.assertEqual(font, script.font if script else None)
        # The suite's languages are previewed in the same font either way.
        for l in languages.suite():
            with self.subTest(l.tag):
                self.assertEqual(l.preview_font, languages.script_of(l.langid).font)
        with open(os.path.join(ROOT, "tools", "require-packages.sh"), encoding="utf-8") as f:
            preview_packages = re.search(r'qorrcja_preview_packages="([^"]*)"', f.read()).group(1).split()
        for s in languages.scripts():
            with self.subTest(s.script):
                self.assertIn(s.font_package, preview_packages, "the preview installs the font's package")
                self.assertEqual(s.font, ImageFont.truetype(s.font_file, 12).getname()[0], s.font_file)
        # The preview's table: the whole LANGIDs first, then primary languages.
        table = languages.preview_fonts_table()
        self.assertEqual("font\t0x0C1A\t0xFFFF\tDejaVu Sans", table[0])
        source = languages.source()
        self.assertIn("caption\t0x%04X\t0xFFFF\t%s" % (source.langid, source.sheet_caption), table)


def drop(uid):
    def change(tree):
        tu = find(tree, uid)
        tu.getparent().remove(tu)
    return change


def duplicate(uid):
    def change(tree):
        tu = find(tree, uid)
        tu.addnext(etree.fromstring(etree.tostring(tu)))
    return change


def rename(uid, new):
    def change(tree):
        find(tree, uid).set("id", new)
    return change


def find(tree, uid):
    return next(tu for tu in tree.getroot().iter(NS + "trans-unit") if tu.get("id") == uid)


def second_target(uid):
    def change(tree):
        tu = find(tree, uid)
        tu.find(NS + "target").addnext(etree.fromstring('<target xmlns="%s">Zweite</target>' % NS[1:-1]))
    return change


def bare_code(uid):
    def change(tree):
        tgt = find(tree, uid).find(NS + "target")
        tgt.text = "Gamma"
        etree.SubElement(tgt, NS + "x", id="1")
    return change


def language(tag):
    def change(tree):
        for f in tree.getroot().iter(NS + "file"):
            if tag is None:
                f.attrib.pop("target-language", None)
            else:
                f.set("target-language", tag)
    return change


def foreign(tree):
    """Another library's file: none of its units is one of this library's."""
    for i, tu in enumerate(tree.getroot().iter(NS + "trans-unit")):
        tu.set("id", "other-%d" % i)


def doctype(path, text):
    return text.replace("<xliff ", '<!DOCTYPE xliff [<!ENTITY x "y">]>\n<xliff ', 1)


class Case:
    """A faulty file: what is changed in an export with targets (a table of
    unit targets, a change of its tree, or of its text), the problem the
    check must give (or a function giving it from the library), whether that
    names a line, and the check's options."""

    def __init__(self, name, change, expected, line=True, options=()):
        self.name, self.change, self._expected, self.line, self.options = name, change, expected, line, options

    @property
    def expected(self):
        return self._expected() if callable(self._expected) else self._expected


REFUSALS = [
    Case("unknown unit", rename("string-2009", "string-99999"), "unit string-99999: unknown unit"),
    Case("missing unit", drop("string-2009"), "unit string-2009: missing from the file", line=False),
    Case("duplicated unit", duplicate("string-2009"), "unit string-2009: duplicated"),
    Case("token renamed", {"string-2007": "{VERSION} {FASSUNG}"},
         "unit string-2007: token {VERSION_NUMBER} renamed to {FASSUNG}"),
    Case("token lost", {"string-2004": "{RESOLUTION_X} mal"}, "unit string-2004: token {RESOLUTION_Y} lost"),
    Case("format specifier added", {"string-23": "%s entfernen (%d)"}, "unit string-23: format specifier %d added"),
    Case("format specifier lost", {"string-23": "Entfernen"}, "unit string-23: format specifier %s lost"),
    Case("access key lost", {"dialog-208-control-1010": "Gammakorrektur"},
         "unit dialog-208-control-1010: 0 access keys, the source has one (&G)"),
    Case("two access keys", {"dialog-208-control-1010": "&Gamma&korrektur"},
         "unit dialog-208-control-1010: 2 access keys"),
    Case("two controls share a key", {"dialog-208-control-1009": "&Größe und Lage"},
         "unit dialog-208-control-1010: shares access key G with unit dialog-208-control-1009 of dialog 208"),
    Case("the ANSI code page lacks a character", {"string-100": "Fehler → keine Versionsangabe"},
         "unit string-100: read through LoadStringA: code page 1252 (de-DE) cannot carry U+2192"),
    Case("a text that stays is translated", {"string-30009": "FASSUNG"},
         "unit string-30009: changed, but stays as it is (a token name)"),
    Case("backslash in a switch's label", {"string-5051": "NoVSync\\Vertikale Synchronisation aus"},
         "unit string-5051: a backslash in a switch's label"),
    Case("a string over the format's limit", {"string-2009": "x" * 70000},
         "unit string-2009: 70000 UTF-16 units long: a string of the library holds at most 65535"),
    Case("an inline code with nothing behind it", bare_code("string-2653"),
         "unit string-2653: an inline code <x id=\"1\"/>"),
    Case("a second target", second_target("string-2653"), "unit string-2653: a second <target>"),
    Case("an unknown language", language("xx-YY"), "error: target language xx-YY is not one of the suite's",
         line=False),
    Case("no language", language(None), "error: the file names no target language", line=False),
    Case("a unit to translate in a final build", {}, ": state needs-translation: a final build "
         "takes only translated, approved units", options=("--final",)),
    # The file holds every unit of the export, as many as the catalogue has.
    Case("another library's file", foreign,
         lambda: "error: none of the file's %d units is a text of this library" % len(catalogue().units),
         line=False),
    Case("a DOCTYPE", doctype, "error: a DOCTYPE declaration"),
    Case("malformed XML", lambda path, text: text[:len(text) // 2], "error: malformed XML"),
]


# A target that is its unit's source.
SAME = object()

# The faults translation tools catch, each in an Italian file: the units'
# targets, the line the check gives (hand-written), whether it is an error,
# the rule a translator names to accept it, and the check's options.
FAULTS = [
    ("an access key before a blank", {"dialog-208-control-1009": "Posizione & dimensioni"},
     "unit dialog-208-control-1009: an access key before a blank in 'Posizione & dimensioni': the control "
     "underlines the blank and no key reaches it", True,
     "access-key-blank", ()),
    ("a trailing double blank", {"dialog-152-control-1162": "Controllo immagine  "},
     "unit dialog-152-control-1162: 0 leading and 2 trailing blanks, the source has 0 leading and 0 trailing: "
     "the components join texts at their blanks", True, "blanks-at-ends", ()),
    ("a leading blank lost", {"string-2034": "(driver %s)"},
     "unit string-2034: 0 leading and 0 trailing blanks, the source has 1 leading and 0 trailing: the "
     "components join texts at their blanks", True,
     "blanks-at-ends", ()),
    ("a double blank inside", {"dialog-152-control-1098": "Modalità  attuale"},
     "unit dialog-152-control-1098: a double blank the source does not have: 'Modalità  attuale'", False,
     "double-blank", ()),
    ("line feeds lost", {"string-2021": "Windows non può applicare la frequenza scelta. Fare clic su OK."},
     "unit string-2021: 0 line feeds, the source has 1", True, "line-feeds", ()),
    ("a number changed", {"string-2019": "Windows cambia ora la frequenza.\nLo schermo può tremolare.\n"
                                         "Se non si vede bene, attendere 15 secondi\ne torna quella di prima."},
     "unit string-2019: numbers differ from the source's: 10 lost, 15 added", False, "numbers", ()),
    ("the colon lost", {"dialog-152-control-1190": "Risoluzione"},
     "unit dialog-152-control-1190: ends in no mark, the source in :", False, "end-punctuation", ()),
    ("a question made a statement", {"string-2032": "Per attivare l'uscita TV occorre riavviare Windows. Ora."},
     "unit string-2032: ends in ., the source in ?", False, "end-punctuation", ()),
    ("half-width katakana left", {"dialog-152-control-1098": "Modalità ﾃﾞｨｽﾌﾟﾚｲ"},
     "unit dialog-152-control-1098: characters of the source's script left in the translation: U+FF83 ﾃ "
     "U+FF9E ﾞ U+FF68 ｨ U+FF7D ｽ U+FF8C ﾌ U+FF9F ﾟ U+FF9A ﾚ U+FF72 ｲ (the language writes Latin)", True,
     "source-script", ()),
    ("one source translated two ways", {"dialog-152-control-1116": "Correzione &gamma",
                                        "dialog-164-control-1116": "Regolazione &gamma"},
     "unit dialog-164-control-1116: the same source is translated as 'Correzione &gamma' in unit "
     "dialog-152-control-1116", False, "two-ways", ()),
    # Two switches of one label, each after its own registry value name.
    ("one switch label translated two ways", {"string-5065": "Forza [2x antialiasing orizzontale]",
                                              "string-5602": "Imponi [2x antialiasing orizzontale]"},
     "unit string-5602: the same source is translated as 'Forza [2x antialiasing orizzontale]' in unit "
     "string-5065", False, "two-ways", ()),
    ("a number before a counted word", {"string-30011": "Ripristino tra %d secondi."},
     "unit string-30011: a number before a counted word (%d secondi): a string table holds one form, the "
     "language counts in 2", False, "counted-word", ()),
    ("a glossary term left out", {"dialog-152-control-1116": "Regolazione &gamma"},
     lambda: "unit dialog-152-control-1116: the glossary's \"Correzione gamma\" (%s) not in the translation"
     % gamma_term(), False, "glossary", ("--glossary", "GLOSSARY")),
    ("the source marked translated", {"string-1999": SAME},
     "unit string-1999: marked translated, but the target is its source, in a script the language does not "
     "write (it writes Latin)", False, "untranslated", ()),
    ("the source marked translated, in a final check", {"string-1999": SAME},
     "unit string-1999: marked translated, but the target is its source, in a script the language does not "
     "write (it writes Latin): a final build takes only translations", True, "untranslated", ("--final",)),
]


def gamma_term():
    """The source's word for gamma correction: its label, without the key."""
    return re.sub(r"\(&.\)$", "", catalogue().by_id["dialog-152-control-1116"].source)


def italian_glossary(path):
    """A glossary in TBX, written here: one term, in Italian."""
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<martif type="TBX" xml:lang="ja-JP"><text><body>'
                '<termEntry><langSet xml:lang="ja-JP"><tig><term>%s</term></tig></langSet>'
                '<langSet xml:lang="it-IT"><tig><term>Correzione gamma</term></tig></langSet></termEntry>'
                '</body></text></martif>\n' % gamma_term())


def accept_in(path, uid, rule):
    """The file with the unit's translator accepting the rule, in a note."""
    t = etree.parse(path)
    note = etree.SubElement(find(t, uid), NS + "note", {"from": "check"})
    note.text = "accept: %s" % rule
    t.write(path, encoding="UTF-8", xml_declaration=True)


class Checks(unittest.TestCase):
    def test_each_fault_translation_tools_catch_gets_its_line_and_a_translator_can_accept_it(self):
        base = export("checks-base.xlf", "--copy-source", "--target-language", "it-IT")
        terms = os.path.join(WORK, "checks-it-IT.tbx")
        italian_glossary(terms)
        for name, targets, expected, error, rule, options in FAULTS:
            expected = expected() if callable(expected) else expected
            options = [terms if o == "GLOSSARY" else o for o in options]
            with self.subTest(name):
                path = os.path.join(WORK, "checks.xlf")
                make_file.make(base, path, "it-IT", {uid: catalogue().by_id[uid].source if t is SAME else t
                                                     for uid, t in targets.items()})
                r = kit("check", path, "--manifest", "none", *options)
                out = r.stderr if error else r.stdout
                lines = [l for l in out.splitlines() if l.endswith(expected)]
                self.assertEqual(1, len(lines), "expected a line ending in %r, got:\n%s" % (expected, out[:3000]))
                self.assertRegex(lines[0], r"^%s:\d+: %s: " % (re.escape(path), "error" if error else "warning"))
                self.assertEqual(1 if error else 0, r.returncode, "exit status of the check")
                accept_in(path, list(targets)[-1], rule)
                r = kit("check", path, "--manifest", "none", *options)
                self.assertNotIn(expected, r.stdout + r.stderr, "the line after its rule was accepted")
        path = os.path.join(WORK, "checks.xlf")
        # The same label for two switches, whose value names differ: one way.
        make_file.make(base, path, "it-IT", {uid: "Forza [2x antialiasing orizzontale]"
                                             for uid in ("string-5065", "string-5602")})
        r = kit("check", path, "--manifest", "none")
        self.assertNotIn("the same source is translated as", r.stdout, "one label given two switches alike")
        make_file.make(base, path, "it-IT", {"string-2034": "(driver %s)"})
        accept_in(path, "string-2034", "blank-at-end")
        r = kit("check", path, "--manifest", "none")
        self.assertIn("unit string-2034: accepts blank-at-end, which is no rule of the check", r.stderr)
        # Through the kit's PO file: a translator's comment accepts it.
        from translate.storage import factory
        po, back = os.path.join(WORK, "checks.po"), os.path.join(WORK, "checks-back.xlf")
        self.assertEqual(0, kit("po", base, "--manifest", "none", "-o", po).returncode)
        store = factory.getobject(po)
        unit = next(u for u in store.units if u.getcontext() == "string-2034")
        unit.target = "(driver %s)"
        unit.addnote("accept: blanks-at-ends", origin="translator")
        store.savefile(po)
        subprocess.run(["po2xliff", po, back], check=True, capture_output=True)
        r = kit("check", back, "--manifest", "none", "--language", "it-IT")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertIn("1 translated", r.stdout)
        self.assertNotIn("string-2034: 0 leading", r.stderr)


def write_case(case, base, path):
    """The faulty file of a case, written from the export `base`."""
    if isinstance(case.change, dict):
        make_file.make(base, path, "de-DE", case.change)
    elif case.change.__code__.co_argcount == 2:
        with open(base, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(case.change(path, text))
    else:
        t = etree.parse(base)
        case.change(t)
        t.write(path, encoding="UTF-8", xml_declaration=True)


class Refusals(unittest.TestCase):
    def test_each_faulty_file_is_refused_with_its_line_and_nothing_is_written(self):
        base = export("refusal-base.xlf", "--copy-source", "--target-language", "de-DE")
        tree = scratch_tree("apply-refused")
        for case in REFUSALS:
            with self.subTest(case.name):
                path = os.path.join(WORK, "refused.xlf")
                write_case(case, base, path)
                r = kit("check", path, "--manifest", "none", *case.options)
                self.assertEqual(1, r.returncode, "exit status of the check")
                lines = [l for l in r.stderr.splitlines() if case.expected in l]
                self.assertTrue(lines, "expected a line with %r, got:\n%s" % (case.expected, r.stderr[:3000]))
                self.assertRegex(lines[0], (r"^%s:\d+: error: " if case.line else r"^%s: error: ") % re.escape(path),
                                 "the line names the file%s" % (" and line" if case.line else ""))
                out = os.path.join(WORK, "refused-build")
                shutil.rmtree(out, ignore_errors=True)
                r = kit("build", path, "--out", out, "--manifest", "none", *case.options)
                self.assertEqual(1, r.returncode, "exit status of the build")
                self.assertFalse(os.path.exists(out), "the refused build wrote %s" % out)
                r = kit("--root", tree, "apply", path, "--manifest", "none", *case.options)
                self.assertEqual(1, r.returncode, "exit status of apply")
                self.assertTrue(same_tree(os.path.join(ROOT, "resources"), os.path.join(tree, "resources")),
                                "the refused apply changed a script")

    def test_a_flood_of_problems_is_listed_up_to_fifty_then_counted(self):
        base = export("flood-base.xlf", "--copy-source", "--target-language", "de-DE")
        t = etree.parse(base)
        units = list(t.getroot().iter(NS + "trans-unit"))
        for tu in units[:80]:
            tu.addnext(etree.fromstring(etree.tostring(tu)))
        path = os.path.join(WORK, "flood.xlf")
        t.write(path, encoding="UTF-8", xml_declaration=True)
        r = kit("check", path, "--manifest", "none")
        self.assertEqual(1, r.returncode)
        listed = [l for l in r.stderr.splitlines() if ": duplicated (first at line" in l]
        self.assertEqual(50, len(listed), "problems listed one by one")
        self.assertIn("%s: 30 more problems not listed (30 errors, 0 warnings)" % path, r.stderr)

    def test_warnings_name_what_a_build_would_show_wrong_and_build_anyway(self):
        base = export("warn-base.xlf", "--copy-source", "--target-language", "de-DE")
        path = os.path.join(WORK, "warn.xlf")
        make_file.make(base, path, "de-DE", {"string-2653": "Gam\u202ema", "string-2654": "Hellig\x7fkeit",
                                             "string-101": "Fehler: ungültige Ressourcenversion:",
                                             "dialog-208-caption": "Zurücksetzen 한"})
        r = kit("check", path, "--manifest", "none")
        self.assertEqual(0, r.returncode, r.stderr)
        for expected in ("unit string-2653: a control character the source does not have: U+202E (bidirectional)",
                         "unit string-2654: a control character the source does not have: U+007F",
                         "unit string-100: not translated, yet moves into de-DE with string block 7",
                         "unit dialog-208-caption: Tahoma, the font the de-DE preview draws with, has no glyph "
                         "for U+D55C"):
            self.assertIn(expected, r.stdout)


if __name__ == "__main__":
    ROOT, BUILD = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    WORK = os.path.join(BUILD, "l10n-tests")
    # The kit dumps libraries with the build tree's native dump program.
    os.environ["QORRCJA_L10N_TEST_BUILD"] = BUILD
    os.makedirs(WORK, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
