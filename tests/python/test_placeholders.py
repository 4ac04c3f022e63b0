#!/usr/bin/env python3
"""The one placeholder rule (components/placeholders.json, read by the kit
and by the components' fill) on texts written out here, and the built
library's strings held against it: every token a string carries is one of
the names the library lists (strings 30001 to 30010), every format
specifier is %s or %d, and no string carries both.

    test_placeholders.py LIBRARY      (QORRCJA_DUMP: the dump program)
"""
import sys
import unittest

from qorrcja.l10n import units

import support

LIBRARY = None


class Rule(unittest.TestCase):
    def test_placeholders_of_each_text(self):
        cases = [
            ("{REFRESH_RATE} Hz", ["{REFRESH_RATE}"]),
            ("{VERSION} {VERSION_NUMBER}", ["{VERSION}", "{VERSION_NUMBER}"]),
            ("{RESOLUTION_X} x {RESOLUTION_Y}", ["{RESOLUTION_X}", "{RESOLUTION_Y}"]),
            ("{A}{B}", ["{A}", "{B}"]),
            ("{lower} {Mixed} {A B} { A} {} {A1}", []),
            ("{{A}}", ["{A}"]),
            ("%s と %d", ["%s", "%d"]),
            ("%5d %-10s %#x %05u %.3s %ld %hs %I64d %S %c %p %%", ["%5d", "%-10s", "%#x", "%05u", "%.3s", "%ld", "%hs",
                                                                 "%I64d", "%S", "%c", "%p"]),
            # wsprintfA formats no floating point, and takes no "+" or " " flag.
            ("%.2f %e %+d", []),
            ("100% sure", []),
            ("100%.", []),
            ("%%s", []),
            ("trailing %", []),
            ("plain text", []),
        ]
        for text, want in cases:
            with self.subTest(text):
                self.assertEqual(want, units.placeholders(text), msg=text)


class Library(unittest.TestCase):
    def test_the_librarys_strings_keep_the_rule(self):
        strings = support.strings_of(LIBRARY)
        names = {"{%s}" % strings[n] for n in range(30001, 30011)}
        for number, text in sorted(strings.items()):
            found = units.placeholders(text)
            tokens = [p for p in found if p.startswith("{")]
            formats = [p for p in found if p.startswith("%")]
            with self.subTest(number):
                self.assertLessEqual(set(tokens), names, msg="string %d %r" % (number, text))
                self.assertLessEqual(set(formats), {"%s", "%d"}, msg="string %d %r" % (number, text))
                self.assertFalse(tokens and formats, msg="string %d %r holds tokens and formats" % (number, text))
                # Braces stand only in tokens.
                self.assertEqual(text.count("{"), len(tokens), msg="string %d %r" % (number, text))


if __name__ == "__main__":
    LIBRARY = sys.argv.pop(1)
    unittest.main(verbosity=2)
