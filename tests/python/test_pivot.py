"""Tests of the English pivot (tools/qorrcja/l10n/en-US.toml, tools/qorrcja/l10n/pivot.py):
every translated unit of the library's export has a rendering that keeps
what the components and the dialog manager read in it, a file of the
renderings passes the kit's check as an en-US translation, and the pivot's
own checks catch each fault on a small fixture.
Usage: test_pivot.py ROOT BUILD_DIR [unittest arguments]."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
import make_file

ROOT = BUILD = WORK = None


def kit(*args):
    return subprocess.run([os.path.join(ROOT, "tools", "l10n.sh"), *args], capture_output=True, text=True)


def export(name, *options):
    path = os.path.join(WORK, name)
    r = kit("export", "--manifest", "none", "-o", path, *options)
    assert r.returncode == 0, r.stderr
    return path


class Library(unittest.TestCase):
    """The renderings against the library's own units, as the kit exports them."""

    def test_every_translated_unit_has_a_rendering_that_keeps_its_codes_and_keys(self):
        from qorrcja.l10n import pivot
        found = pivot.exported(export("pivot-units.xlf"))
        self.assertTrue([u for u in found if not u.keep], "the export holds translated units")
        self.assertEqual([], pivot.problems(found, pivot.load()))

    def test_an_en_us_file_of_the_renderings_passes_the_check(self):
        from qorrcja.l10n import pivot
        base = export("pivot-base.xlf", "--copy-source", "--target-language", "en-US")
        path = os.path.join(WORK, "pivot-en-US.xlf")
        # An empty text is an empty source's: the fixture writer drops a unit
        # for "", and its target is the source already.
        make_file.make(base, path, "en-US", {k: v for k, v in pivot.load().items() if v})
        r = kit("check", path, "--manifest", "none")
        errors = [line for line in r.stderr.splitlines() if ": error: " in line]
        self.assertEqual([], errors, "errors of the check")
        self.assertEqual(0, r.returncode, "exit status of the check: " + r.stderr)
        self.assertIn("language en-US", r.stdout)


    def test_the_en_us_satellite_holds_the_pivots_renderings(self):
        # The complete English satellite is the pivot with a layout of its
        # own: no text of it may drift from the pivot.
        from qorrcja.l10n import pivot
        from lxml import etree
        ns = "{urn:oasis:names:tc:xliff:document:1.2}"
        root = etree.parse(os.path.join(HERE, "..", "l10n", "satellites", "en-US.xlf")).getroot()
        targets = {tu.get("id"): "".join(tu.find(ns + "target").itertext()) for tu in root.iter(ns + "trans-unit")
                   if tu.get("translate") != "no" and tu.find(ns + "target") is not None}
        rendered = pivot.load()
        self.assertEqual({uid: text for uid, text in rendered.items() if text},
                         {uid: targets[uid] for uid, text in rendered.items() if text})


# A fixture of four units: a dialog's button with an access key, a message with
# a token, a format specifier and a line feed, a kept value and a string that
# begins with a blank. Each case renders them once, one fault in it, and names
# the problem line expected (None: no problem).
FIXTURE = [("dialog-1-control-2", "ﾘｾｯﾄ(&E)", False, True),
           ("string-20", "{NAME} の %s\nです", False, False),
           ("string-30", "KEEP_ME", True, False),
           ("string-40", " (%s)", False, False),
           ("dialog-2-control-2", "ﾘｾｯﾄ(&R)", False, True)]
GOOD = {"dialog-1-control-2": "R&eset", "string-20": "{NAME} of %s\nhere", "string-40": " (%s)",
        "dialog-2-control-2": "&Reset"}
CASES = [
    ("all kept", {}, None),
    ("a unit without a rendering", {"string-40": None}, "unit string-40: no rendering"),
    ("a rendering of no unit", {"string-99": "x"}, "unit string-99: rendered, but the library has no such unit"),
    ("a rendering of a kept unit", {"string-30": "KEEP"}, "unit string-30: rendered, but the text stays as it is"),
    ("a token lost", {"string-20": "of %s\nhere"}, "unit string-20: tokens and format specifiers ['%s']"),
    ("a format specifier renamed", {"string-20": "{NAME} of %d\nhere"},
     "unit string-20: tokens and format specifiers ['{NAME}', '%d']"),
    ("codes reordered", {"string-20": "%s of {NAME}\nhere"},
     "unit string-20: tokens and format specifiers ['%s', '{NAME}']"),
    ("a line feed lost", {"string-20": "{NAME} of %s here"}, "unit string-20: 0 line feeds, the source has 1"),
    ("the access key lost", {"dialog-1-control-2": "Reset"}, "unit dialog-1-control-2: 0 access keys, expected 1"),
    ("two access keys", {"dialog-1-control-2": "R&e&set"}, "unit dialog-1-control-2: 2 access keys, expected 1"),
    ("an access key where the source has none", {"string-40": " (&%s)"}, "unit string-40: 1 access keys, expected 0"),
    ("an empty rendering", {"string-40": ""}, "unit string-40: empty, the source is not empty"),
    ("the leading blank lost", {"string-40": "(%s)"},
     "unit string-40: 0 leading and 0 trailing blanks, the source has 1 leading and 0 trailing"),
    ("Japanese left", {"string-40": " (%s)です"},
     "unit string-40: characters of the source's script left in the translation: U+3067 で U+3059 す"),
    ("one label in two wordings", {"dialog-2-control-2": "Rese&t all"},
     "unit dialog-2-control-2: 'Rese&t all', but the same source is 'R&eset' in unit dialog-1-control-2"),
]


class Checks(unittest.TestCase):
    def test_each_fault_of_a_rendering_gives_its_problem(self):
        from qorrcja.l10n import pivot
        found = [pivot.Unit(*u) for u in FIXTURE]
        for name, change, expected in CASES:
            with self.subTest(name):
                renderings = dict(GOOD)
                for uid, text in change.items():
                    if text is None:
                        del renderings[uid]
                    else:
                        renderings[uid] = text
                got = pivot.problems(found, renderings)
                if expected is None:
                    self.assertEqual([], got)
                else:
                    self.assertEqual(1, len(got), "one problem expected, got %s" % got)
                    self.assertTrue(got[0].startswith(expected), "expected %r, got %r" % (expected, got[0]))

    def test_a_value_that_is_no_text_is_refused(self):
        from qorrcja.l10n import pivot
        path = os.path.join(WORK, "pivot-bad.toml")
        with open(path, "w", encoding="utf-8") as f:
            f.write('"string-20" = 20\n')
        with self.assertRaisesRegex(ValueError, "string-20 is not a text"):
            pivot.load(path)


if __name__ == "__main__":
    ROOT, BUILD = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    WORK = os.path.join(BUILD, "l10n-tests")
    os.makedirs(WORK, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
