#!/usr/bin/env python3
"""The access-key rule (qorrcja.shared.access_keys) as one table of texts and
controls, with the keys each marks as written out here.

    test_access_keys.py
"""
import os
import sys
import unittest

from qorrcja.shared import access_keys

SS_LEFT, SS_NOPREFIX, BS_PUSHBUTTON = 0x0, 0x80, 0x0
IDEOGRAPHIC_SPACE = "\u3000"
FULL_WIDTH_A, HALF_WIDTH_KA = "\uff21", "\uff76"


class AccessKeyRule(unittest.TestCase):
    def test_keys_each_text_marks_in_each_control(self):
        # (what, text, class, style, keys marked, a last "&" marks nothing,
        # keys as a user presses them)
        cases = [
            ("one mark", "&OK", "Button", BS_PUSHBUTTON, ["O"], False, ["O"]),
            ("a mark inside", "Next(&n)", "Static", SS_LEFT, ["n"], False, ["N"]),
            ("an ampersand", "R&&D", "Button", 0, [], False, []),
            ("an ampersand, then a mark", "&&&x", "Button", 0, ["x"], False, ["X"]),
            ("two marks", "Overcloc&k速度(&k)", "Button", 0, ["k", "k"], False, ["K", "K"]),
            ("a mark before a blank", "A & B", "Button", 0, [], False, []),
            ("a mark before a tab", "A &\tB", "Static", 0, [], False, []),
            ("a mark before an ideographic space", "A &" + IDEOGRAPHIC_SPACE + "B", "Button", 0, [], False, []),
            ("a mark at the end", "abc&", "Button", 0, [], True, []),
            ("an ampersand at the end", "abc&&", "Button", 0, [], False, []),
            ("an ampersand, then a mark at the end", "abc&&&", "Button", 0, [], True, []),
            ("a full-width letter", "(&" + FULL_WIDTH_A + ")", "Button", 0, [FULL_WIDTH_A], False, ["A"]),
            ("a half-width kana", "(&" + HALF_WIDTH_KA + ")", "Button", 0, [HALF_WIDTH_KA], False, ["\u30ab"]),
            ("no text", "", "Button", 0, [], False, []),
            ("a static that shows its ampersands", "&Name", "Static", SS_NOPREFIX, None, None, None),
            ("SS_NOPREFIX's bit on a button is another style", "&Name", "Button", SS_NOPREFIX,
             ["N"], False, ["N"]),
            ("an edit field", "&Name", "Edit", 0, None, None, None),
            ("a class in another case", "&Name", "STATIC", SS_LEFT, ["N"], False, ["N"]),
        ]
        for what, text, cls, style, keys, dangling, pressed in cases:
            with self.subTest(what, text=text, control=cls):
                marking = access_keys.marks_keys(cls, style)
                self.assertEqual(keys is not None, marking, "whether a %s with style 0x%X marks keys" % (cls, style))
                if not marking:
                    continue
                self.assertEqual((keys, dangling), access_keys.marks(text))
                self.assertEqual(pressed, access_keys.pressed_keys(text))

    def test_text_shown_and_label_of_each_text(self):
        # (text, keys, a last "&" marks nothing, as the control shows it, its
        # words without the key), written out by hand.
        cases = [
            ("&&&A", ["A"], False, "&A", "&A"),
            ("A&&&&B", [], False, "A&&B", "A&&B"),
            ("& x", [], False, " x", " x"),
            ("abc&", [], True, "abc", "abc"),
            ("abc&&&", [], True, "abc&", "abc&"),
            ("R&eset", ["e"], False, "Reset", "Reset"),
            ("ﾘｾｯﾄ(&E)", ["E"], False, "ﾘｾｯﾄ(E)", "ﾘｾｯﾄ"),
            ("R&&D(&R)", ["R"], False, "R&D(R)", "R&D"),
            ("ampersand (&&)", [], False, "ampersand (&)", "ampersand (&)"),
            ("a blank (& )", [], False, "a blank ( )", "a blank ( )"),
            ("(&A) first", ["A"], False, "(A) first", " first"),
            ("line 1\n&line 2", ["l"], False, "line 1\nline 2", "line 1\nline 2"),
        ]
        for text, keys, dangling, shown, label in cases:
            with self.subTest(text=text):
                self.assertEqual((keys, dangling), access_keys.marks(text), msg=text)
                self.assertEqual(shown, access_keys.shown(text), msg=text)
                self.assertEqual(label, access_keys.label(text), msg=text)

    def test_marks_before_blanks_and_the_text_as_drawn(self):
        # (text, where a mark stands before a blank, the text as drawn)
        for text, label in (("ﾘｾｯﾄ(&E)", "ﾘｾｯﾄ"), ("位置(&P):", "位置:"), ("R&eset", "Reset"), ("R&&D", "R&D"),
                            ("(&&)", "(&)")):
            with self.subTest(text=text):
                self.assertEqual(label, access_keys.label(text), "the label without its key")
        for text, blanks, drawn in (("Posizione & dimensioni", [10], "Posizione  dimensioni"),
                                    ("A &" + IDEOGRAPHIC_SPACE + "B", [2], "A " + IDEOGRAPHIC_SPACE + "B"),
                                    ("&&&x", [], "&x"), ("R&&D", [], "R&D"), ("abc&", [], "abc"),
                                    ("Ga&mma", [], "Gamma"), ("", [], "")):
            with self.subTest(text=text):
                self.assertEqual((blanks, drawn), (access_keys.blank_marks(text), access_keys.shown(text)))

    def test_keys_the_dialog_manager_takes_as_one(self):
        for a, b, same in (("a", "A", True), (FULL_WIDTH_A, "a", True), (HALF_WIDTH_KA, "\u30ab", True),
                           ("a", "b", False)):
            with self.subTest(a=a, b=b):
                self.assertEqual(same, access_keys.key_fold(a) == access_keys.key_fold(b))


if __name__ == "__main__":
    unittest.main(verbosity=2)
