#!/usr/bin/env python3
"""The comparison of two builds (qorrcja.record.compare) on items written out
here, as the model gives them: each state a resource can take (changed,
removed, added, damaged in the new build or the old one, a string inside a
damaged range on either side), a resource stored twice, and the report's
text with the names its hunk headers carry, against hand-written
expectations. No dump program.

    test_compare.py
"""
import unittest

from qorrcja.record import compare
from qorrcja.shared.model import Item


def item(name, kind, first, lines, malformed=False, last=None, lang=0x409):
    return Item(name, kind, first, first if last is None else last, lang, malformed,
                [(k, v) for k, v in (line.split(": ", 1) if ": " in line else (line, None) for line in lines)])


def string(n, text, lang=0x409):
    name = "string %d %04x" % (n, lang)
    return item(name, "string", n, ['%s: "%s"' % (name, text)], lang=lang)


DAMAGED_RANGE = item("string 16-31 0409", "string", 16, ["string 16-31 0409: malformed: block cut at 0x20"],
                     malformed=True, last=31)


class Changes(unittest.TestCase):
    maxDiff = None

    def states(self, old, new):
        return [((a or b).name, state, cover) for a, b, state, cover in compare.changes(old, new)]

    def test_each_state_a_resource_can_take(self):
        dialog = item("dialog 5 0409", "dialog", 5, ["dialog 5 0409 caption: \"A\""])
        dialog_b = item("dialog 5 0409", "dialog", 5, ["dialog 5 0409 caption: \"B\""])
        dialog_bad = item("dialog 5 0409", "dialog", 5, ["dialog 5 0409: malformed: template at 0x0"], malformed=True)
        other_lang = string(20, "x", lang=0x407)
        cases = [
            ("equal", [dialog, string(20, "x")], [dialog, string(20, "x")], []),
            ("a text changed", [dialog], [dialog_b], [("dialog 5 0409", "changed", None)]),
            ("damaged in the new build", [dialog], [dialog_bad], [("dialog 5 0409", "malformed", None)]),
            ("removed and added, in that order", [string(20, "x"), dialog], [dialog, string(21, "y")],
             [("string 20 0409", "removed", None), ("string 21 0409", "added", None)]),
            ("a new resource damaged", [], [dialog_bad], [("dialog 5 0409", "malformed", None)]),
            ("a string now inside a damaged range", [string(20, "x"), string(40, "z")], [DAMAGED_RANGE, string(40, "z")],
             [("string 20 0409", "malformed", "string 16-31 0409"), ("string 16-31 0409", "malformed", None)]),
            ("a range of another language covers nothing", [other_lang], [DAMAGED_RANGE],
             [("string 20 0407", "removed", None), ("string 16-31 0409", "malformed", None)]),
            ("a string outside the range is removed", [string(40, "z")], [DAMAGED_RANGE],
             [("string 40 0409", "removed", None), ("string 16-31 0409", "malformed", None)]),
            # Damage in the old build is malformed too, never changed or added.
            ("damaged in the old build", [dialog_bad], [dialog], [("dialog 5 0409", "malformed", None)]),
            ("an old resource damaged and gone", [dialog_bad], [], [("dialog 5 0409", "removed", None)]),
            ("a string the old build held in a damaged range", [DAMAGED_RANGE, string(40, "z")],
             [string(20, "x"), string(40, "z")],
             [("string 16-31 0409", "malformed", None), ("string 20 0409", "malformed", "string 16-31 0409")]),
        ]
        for what, old, new, want in cases:
            with self.subTest(what):
                self.assertEqual(want, self.states(old, new), msg=what)

    def test_a_resource_stored_twice_is_compared_as_one(self):
        first = item("icon 1 0000", "icon", 1, ["icon 1 0000: 16x16"])
        second = item("icon 1 0000", "icon", 1, ["icon 1 0000: malformed: stored twice"], malformed=True)
        grouped = compare.grouped([first, second])
        self.assertEqual(["icon 1 0000: 16x16", "icon 1 0000: malformed: stored twice"],
                         grouped["icon 1 0000"].lines)
        self.assertTrue(grouped["icon 1 0000"].malformed)
        self.assertEqual([], self.states([first, second], [first, second]))
        self.assertEqual([("icon 1 0000", "malformed", None)], self.states([first], [first, second]))

    def test_report_names_the_items_of_each_hunk(self):
        old = [string(n, "s%d" % n) for n in range(1, 11)]
        new = [string(n, "S%d" % n if n in (2, 8) else "s%d" % n) for n in range(1, 11)] + [string(11, "s11")]
        self.assertEqual([
            "changed: string 2 0409",
            "changed: string 8 0409",
            "added: string 11 0409",
            "",
            "--- OLD",
            "+++ NEW",
            "@@ -1,4 +1,4 @@ string 2 0409",
            ' string 1 0409: "s1"',
            '-string 2 0409: "s2"',
            '+string 2 0409: "S2"',
            ' string 3 0409: "s3"',
            ' string 4 0409: "s4"',
            "@@ -6,5 +6,6 @@ string 8 0409, string 11 0409",
            ' string 6 0409: "s6"',
            ' string 7 0409: "s7"',
            '-string 8 0409: "s8"',
            '+string 8 0409: "S8"',
            ' string 9 0409: "s9"',
            ' string 10 0409: "s10"',
            '+string 11 0409: "s11"',
        ], compare.report(old, new, ("OLD", "NEW")))
        # A hunk that only takes lines away names their item too.
        self.assertEqual(["removed: string 2 0409", "", "--- a", "+++ b", "@@ -1,3 +1,2 @@ string 2 0409",
                          ' string 1 0409: "s1"', '-string 2 0409: "s2"', ' string 3 0409: "s3"'],
                         compare.report(old[:3], old[:1] + old[2:3], ("a", "b")))
        self.assertEqual(["malformed: string 20 0409 (in string 16-31 0409)",
                          "malformed: string 16-31 0409", ""],
                         compare.report([string(20, "x")], [DAMAGED_RANGE], ("a", "b"))[:3])


if __name__ == "__main__":
    unittest.main(verbosity=2)
