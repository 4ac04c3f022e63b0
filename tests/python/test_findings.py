#!/usr/bin/env python3
"""The rules of the catalogue's findings, each shown by a small dialog made up
here as preview.exe would describe it (no Wine needed): texts too wide or too
tall for their control, overlapping controls (except containers around
others, touching controls and the overlaps the templates mean), controls
beyond their dialog, access keys marked twice in a dialog, more than once in
a text or with nothing to mark, dialogs that no component shows, and the
texts a component fills in: combo-box items wider than their drop list, value
texts that do not fit, list items cut off where the control cannot scroll.

    test_findings.py
"""
import os
import sys
import unittest

from qorrcja.preview import catalogue
from qorrcja.preview.catalogue import (BEYOND, COMBO_ITEM, END_MARK, FIT, GLYPH, ITEM_CUT, MARKS, OVERLAP, SHARED_KEY,
                                       VALUE_TEXT)
from support import TWO_MARKS, control, dialog

BS_GROUPBOX, BS_OWNERDRAW = 0x7, 0xB
SS_LEFT, SS_BLACKRECT, SS_BLACKFRAME, SS_ETCHEDFRAME, SS_NOPREFIX, SS_ETCHEDHORZ = 0x0, 0x4, 0x7, 0x12, 0x80, 0x10
FULL_WIDTH_C, FULL_WIDTH_SMALL_C = "\uff23", "\uff43"
HALF_WIDTH_KA, KA = "\uff76", "\u30ab"


def text(cid, words, **kw):
    return control(cid, "Static", words, need=(30, 10), room=(30, 10), **kw)


def filled(did, *controls):
    """A dialog with the controls its component fills, as preview.exe writes
    them: each with its items and what each needs and has."""
    d = dialog(did)
    d["filled"] = {"picture": "dialog-%d-filled.png" % did, "window": d["window"], "open": [],
                   "controls": list(controls)}
    return d


def filled_control(cid, cls, form, *items, hidden=False, scrolls=None):
    c = {"id": cid, "class": cls, "form": form, "hidden": hidden, "items": [dict(i) for i in items]}
    if scrolls is not None:
        c["scrolls"] = scrolls
    return c


def item(strings, words, **measures):
    return dict(strings=list(strings), text=words, **measures)


class Findings(unittest.TestCase):
    maxDiff = None  # a failure shows the whole difference

    def check(self, cases):
        for case, d, expected in cases:
            with self.subTest(case=case):
                got = catalogue.dialog_findings_by_kind(d)
                self.assertEqual([k for k, _ in expected], [k for k, _ in got], got)
                for (_, piece), (_, line) in zip(expected, got):
                    self.assertIn(piece, line)

    def test_text_that_does_not_fit_its_control(self):
        self.check([
            ("fits exactly", dialog(100, control(1, "Static", "a", need=(40, 10), room=(40, 10))), []),
            ("one pixel too wide", dialog(100, control(1, "Static", "a", need=(41, 10), room=(40, 10))),
             [(FIT, 'control 1 (Static) "a": text does not fit: needs 41 x 10 px, has 40 x 10')]),
            ("one pixel too tall", dialog(100, control(1, "Button", "b", need=(30, 11), room=(40, 10))),
             [(FIT, "needs 30 x 11 px, has 40 x 10")]),
            ("too wide though hidden", dialog(100, control(1, "Static", "c", need=(50, 10), room=(40, 10),
                                                           hidden=True)),
             [(FIT, "has 40 x 10 (hidden in the template)")]),
            ("not measured", dialog(100, control(1, "Edit", "d")), []),
        ])

    def test_characters_no_font_draws(self):
        captioned = dialog(100, control(2, "Static", "\u0378x"))
        captioned["caption"] = "A\u0378"
        captioned["captionGlyphsMissing"] = "\u0378"
        captioned["controls"][0]["glyphsMissing"] = "\u0378"
        self.check([
            ("every character drawn", dialog(100, control(1, "Static", "a")), []),
            ("in a control", dialog(100, dict(control(1, "Static", "\u0378\u0379"), glyphsMissing="\u0378\u0379")),
             [(GLYPH, 'control 1 (Static) "\u0378\u0379": no font draws "\u0378" (U+0378), "\u0379" (U+0379)')]),
            ("in the caption, then a control", captioned,
             [(GLYPH, 'caption "A\u0378": no font draws "\u0378" (U+0378)'), (GLYPH, "control 2 (Static)")]),
        ])

    def test_control_beyond_its_dialog(self):
        self.check([
            ("at the edges", dialog(100, control(1, px=(0, 0, 200, 100))), []),
            ("left", dialog(100, control(1, px=(-1, 0, 20, 10))),
             [(BEYOND, "control 1 (Button): reaches beyond the dialog (-1, 0, 20 x 10 px in a 200 x 100")]),
            ("top", dialog(100, control(1, px=(0, -1, 20, 10))), [(BEYOND, "(0, -1, 20 x 10 px")]),
            ("right", dialog(100, control(1, px=(181, 0, 20, 10))), [(BEYOND, "(181, 0, 20 x 10 px")]),
            ("bottom", dialog(100, control(1, px=(0, 91, 20, 10))), [(BEYOND, "(0, 91, 20 x 10 px")]),
            ("hidden", dialog(100, control(1, px=(190, 95, 20, 10), hidden=True)), []),
        ])

    def test_overlapping_controls(self):
        button = control(2, text="&Go", px=(10, 10, 40, 20))
        self.check([
            ("apart", dialog(100, control(1, px=(60, 10, 20, 20)), button), []),
            ("on top of each other", dialog(100, control(1, px=(40, 20, 20, 20)), button),
             [(OVERLAP, 'control 1 (Button) and control 2 (Button) "&Go" overlap by 10 x 10 px')]),
            ("one of them hidden", dialog(100, control(1, px=(40, 20, 20, 20), hidden=True), button), []),
            # Rounded to pixels, controls that touch in dialog units may share a column.
            ("touching", dialog(100, control(1, px=(0, 0, 21, 10), du=(0, 0, 10, 5)),
                                control(2, px=(20, 0, 20, 10), du=(10, 0, 10, 5))), []),
            # A combo box's template height is that of its drop list; closed, it
            # only touches the label below.
            ("under a closed combo box", dialog(100, control(1, "ComboBox", px=(0, 0, 100, 24), du=(0, 0, 50, 60)),
                                                control(2, "Static", px=(0, 23, 100, 10), du=(0, 12, 50, 5))), []),
            ("under an open combo box's list", dialog(100, control(1, "ComboBox", px=(0, 0, 100, 24),
                                                                   du=(0, 0, 50, 60)),
                                                      control(2, "Static", px=(0, 20, 100, 10), du=(0, 10, 50, 5))),
             [(OVERLAP, "control 1 (ComboBox) and control 2 (Static) overlap by 100 x 4 px")]),
        ])

    def test_containers_may_enclose_other_controls(self):
        inside = control(2, px=(20, 20, 20, 10))
        cases = []
        for kind, outer in (("group box", control(1, "Button", "g", style=BS_GROUPBOX, px=(10, 10, 100, 50))),
                            ("tab control", control(1, "SysTabControl32", px=(10, 10, 100, 50))),
                            ("black rectangle", control(1, "Static", style=SS_BLACKRECT, px=(10, 10, 100, 50))),
                            ("black frame", control(1, "Static", style=SS_BLACKFRAME, px=(10, 10, 100, 50))),
                            ("etched frame", control(1, "Static", style=SS_ETCHEDFRAME, px=(10, 10, 100, 50)))):
            cases.append((kind + " around a control", dialog(100, outer, inside), []))
            cases.append((kind + " around a control, listed after it", dialog(100, inside, outer), []))
            cases.append((kind + " cut by a control", dialog(100, outer, control(2, px=(100, 20, 20, 10))),
                          [(OVERLAP, "overlap by 10 x 10 px")]))
        for kind, outer in (("text", control(1, "Static", "t", style=SS_LEFT, px=(10, 10, 100, 50))),
                            ("etched line", control(1, "Static", style=SS_ETCHEDHORZ, px=(10, 10, 100, 50))),
                            ("owner-drawn button", control(1, "Button", style=BS_OWNERDRAW, px=(10, 10, 100, 50)))):
            cases.append((kind + " around a control", dialog(100, outer, inside),
                          [(OVERLAP, "overlap by 20 x 10 px")]))
        self.check(cases)

    def test_overlaps_the_templates_mean(self):
        # A template that lays a button over another on purpose says so in
        # the manifest; the same pair in a dialog that does not, or another
        # pair in it, is a finding.
        a, b = 1235, 1225
        on_top = (control(a, px=(10, 10, 40, 20)), control(b, px=(20, 15, 40, 20)))

        def meaning(*controls, pairs=((a, b),)):
            d = dialog(187, *controls)
            d["overlays"] = [list(p) for p in pairs]
            return d
        self.check([
            ("meant", meaning(*on_top), []),
            ("meant, named the other way round", meaning(*on_top, pairs=((b, a),)), []),
            ("the same pair where it is not meant", dialog(188, *on_top),
             [(OVERLAP, "control %d (Button) and control %d" % (a, b))]),
            ("another pair", meaning(control(a, px=(10, 10, 40, 20)), control(b + 1, px=(20, 15, 40, 20))),
             [(OVERLAP, "overlap by 30 x 15 px")]),
        ])

    def test_two_controls_with_the_same_access_key(self):
        def pair(first, second, **kw):
            return dialog(100, text(1, first, px=(0, 0, 30, 10)),
                          control(2, "Button", second, px=(0, 20, 40, 14), **kw))
        self.check([
            ("different keys", pair("&Name", "&OK"), []),
            ("the same letter", pair("&Name", "Next(&N)"),
             [(SHARED_KEY,
               'control 1 (Static) "&Name" and control 2 (Button) "Next(&N)" mark the same access key (&N, &N)')]),
            ("letters of either case", pair("&OK", "Open(&o)"), [(SHARED_KEY, "(&O, &o)")]),
            ("a full-width letter", pair("(&C)", "(&" + FULL_WIDTH_C + ")"), [(SHARED_KEY, "the same access key")]),
            ("a full-width letter of the other case", pair("(&C)", "(&" + FULL_WIDTH_SMALL_C + ")"),
             [(SHARED_KEY, "the same access key")]),
            ("kana of either width", pair("(&" + HALF_WIDTH_KA + ")", "(&" + KA + ")"),
             [(SHARED_KEY, "the same access key")]),
            ("an ampersand is no mark", pair("R&&D", "&D"), []),
            ("one of them hidden", pair("&Name", "Next(&N)", hidden=True), []),
            ("a text that shows its ampersands",
             dialog(100, text(1, "&Name", style=SS_NOPREFIX), control(2, "Button", "Next(&N)", px=(0, 20, 40, 14))),
             []),
            ("an edit field's text", dialog(100, control(1, "Edit", "&Name"), control(2, "Button", "Next(&N)",
                                                                                          px=(0, 20, 40, 14))), []),
            # The dialog manager takes a text's first mark.
            ("the second mark of a text", pair("&Apply(&N)", "Next(&N)"), [(MARKS, "marks 2 access keys (&A, &N)")]),
            ("the first mark of a text", pair("&Next(&A)", "&N"),
             [(MARKS, "marks 2 access keys (&N, &A)"), (SHARED_KEY, "(&N, &N)")]),
        ])

    def test_a_text_with_more_than_one_mark(self):
        self.check([
            ("two marks of one key", dialog(208, control(1011, "Button", TWO_MARKS)),
             [(MARKS, 'control 1011 (Button) "%s": marks 2 access keys (&k, &k)' % TWO_MARKS)]),
            ("one mark and an ampersand", dialog(100, control(1, "Button", "R&&D(&R)")), []),
            ("three marks, hidden", dialog(100, control(1, "Button", "&a&b&c", hidden=True)),
             [(MARKS, "marks 3 access keys (&a, &b, &c) (hidden in the template)")]),
        ])

    def test_a_mark_with_nothing_to_mark(self):
        self.check([
            ("at the end", dialog(100, control(1, "Static", "Name&")),
             [(END_MARK, 'control 1 (Static) "Name&": the access-key mark at the end of the text marks nothing')]),
            ("after an ampersand", dialog(100, control(1, "Static", "R&&&")), [(END_MARK, "marks nothing")]),
            ("an ampersand at the end", dialog(100, control(1, "Static", "R&&")), []),
            ("at the start", dialog(100, control(1, "Static", "&Name")), []),
        ])

    def test_combo_box_item_wider_than_its_list(self):
        def combo(*items, hidden=False):
            return filled(164, filled_control(1148, "ComboBox", "combo", *items, hidden=hidden))
        self.check([
            ("fits exactly", combo(item([1100], "LCD OFF", need=207, room=207)), []),
            ("one pixel wider", combo(item([1100], "LCD OFF", need=207, room=207),
                                      item([1101], "LCD & ﾓﾆﾀ", need=208, room=207)),
             [(COMBO_ITEM, 'control 1148 (ComboBox), string 1101 "LCD & ﾓﾆﾀ": wider than the list it drops into: '
                           'needs 208 px, has 207')]),
            ("in a combo box the template hides", combo(item([1050], "NTSC", need=90, room=83), hidden=True),
             [(COMBO_ITEM, "needs 90 px, has 83 (hidden in the template)")]),
            ("a text the library does not hold", combo(item([], "?", need=90, room=83)),
             [(COMBO_ITEM, 'no string of the library "?"')]),
        ])

    def test_value_text_that_does_not_fit_its_static(self):
        def value(**measures):
            return filled(152, filled_control(1164, "Static", "text", item([2002, 2034], "75 Hz (72 Hz)", **measures)))
        self.check([
            ("on one line", value(need=[99, 13], room=[107, 13], line=99), []),
            ("wrapped onto the lines it has", value(need=[99, 26], room=[107, 26], line=118), []),
            ("wrapped beyond its height", value(need=[99, 26], room=[107, 13], line=118),
             [(VALUE_TEXT, 'control 1164 (Static), strings 2002, 2034 "75 Hz (72 Hz)": value text does not fit: '
                           'needs 99 x 26 px (118 px on one line), has 107 x 13')]),
            ("wider than a static that does not wrap", value(need=[118, 13], room=[107, 13], line=118),
             [(VALUE_TEXT, "needs 118 x 13 px, has 107 x 13")]),
            ("not measured", value(), []),
        ])

    def test_list_item_cut_off_where_the_control_cannot_scroll(self):
        def listview(scrolls, **measures):
            return filled(150, filled_control(1109, "SysListView32", "listview", item([6100], "Europe", **measures),
                                              scrolls=scrolls))

        def tree(scrolls, **measures):
            return filled(187, filled_control(1176, "SysTreeView32", "tree", item([1300], "Vsync", **measures),
                                              scrolls=scrolls))
        self.check([
            ("a list view's item in its column", listview(True, need=100, column=100, client=100), []),
            ("beyond the edge of a list view that scrolls", listview(True, need=150, column=200, client=100), []),
            ("beyond the edge of a list view that cannot scroll", listview(False, need=150, column=200, client=100),
             [(ITEM_CUT, 'control 1109 (SysListView32), string 6100 "Europe": cut off where the control cannot '
                         'scroll to it: needs 150 px, has 100')]),
            ("beyond its column, wherever the list view is scrolled", listview(True, need=150, column=120, client=400),
             [(ITEM_CUT, "needs 150 px, has 120")]),
            ("a second column's text beyond its column", listview(True, need=150, column=120, client=120, subItem=1),
             [(ITEM_CUT, 'control 1109 (SysListView32), string 6100 "Europe" in column 2: cut off')]),
            ("beyond the edge of a tree that scrolls", tree(True, need=150, client=100), []),
            ("beyond the edge of a tree that cannot scroll", tree(False, need=150, client=100),
             [(ITEM_CUT, 'control 1176 (SysTreeView32), string 1300 "Vsync": cut off where the control cannot '
                         'scroll to it: needs 150 px, has 100')]),
            ("within a tree that cannot scroll", tree(False, need=100, client=100), []),
            ("wider than a list box", filled(100, filled_control(5, "ListBox", "listbox",
                                                                 item([9], "a", need=60, room=50),
                                                                 item([10], "b", need=50, room=50))),
             [(ITEM_CUT, 'control 5 (ListBox), string 9 "a": cut off where the control cannot scroll to it: '
                         "needs 60 px, has 50")]),
        ])

    def test_filled_findings_follow_the_templates_own(self):
        d = filled(100, filled_control(1, "ComboBox", "combo", item([7], "x", need=50, room=40)))
        d["controls"] = [control(1, "ComboBox", px=(0, 0, 30, 10)), control(2, px=(20, 0, 20, 10))]
        self.assertEqual([OVERLAP, COMBO_ITEM], [k for k, _ in catalogue.dialog_findings_by_kind(d)])
        head = 'dialog 100 "fixture 100": '
        self.assertEqual(head + "control 1 (ComboBox) and control 2 (Button) overlap by 10 x 10 px\n"
                         + head + 'control 1 (ComboBox), string 7 "x": wider than the list it drops into: '
                         "needs 50 px, has 40\n", catalogue.findings_text({"dialogs": [d]}))

    def test_dialogs_no_component_shows_are_counted_not_listed(self):
        unseen = 9989
        overlapping = (control(1, px=(10, 10, 40, 20)), control(2, px=(20, 15, 40, 20), text="&x&y"))
        manifest = {"dialogs": [dialog(100, *overlapping), dialog(unseen, *overlapping, shown=False)]}
        head = 'dialog 100 "fixture 100": '
        self.assertEqual(head + 'control 1 (Button) and control 2 (Button) "&x&y" overlap by 30 x 15 px\n'
                         + head + 'control 2 (Button) "&x&y": marks 2 access keys (&x, &y)\n'
                         "\n"
                         "dialog %d is shown by no component; its 2 placeholder findings are not listed\n" % unseen,
                         catalogue.findings_text(manifest))
        self.assertEqual([OVERLAP, MARKS], [f["kind"] for f in manifest["dialogs"][0]["findings"]])
        self.assertEqual([], manifest["dialogs"][1]["findings"])

    def test_a_dialog_not_created_is_a_finding_in_its_place(self):
        failed = {"id": 150, "lang": 0x411, "key": "dialog-150", "label": "dialog 150",
                  "error": "the dialog manager refuses the template (error 1407)"}
        manifest = {"dialogs": [dialog(100, control(1, text="&OK")),
                                dialog(200, control(1, px=(0, 0, 20, 10)), control(2, px=(10, 0, 20, 10)))],
                    "failed": [failed]}
        self.assertEqual("dialog 150: not created: the dialog manager refuses the template (error 1407)\n"
                         'dialog 200 "fixture 200": control 1 (Button) and control 2 (Button) overlap by 10 x 10 px\n',
                         catalogue.findings_text(manifest))
        self.assertEqual([catalogue.NOT_CREATED], [f["kind"] for f in failed["findings"]])

    def test_a_dialog_without_findings(self):
        self.assertEqual("no findings\n", catalogue.findings_text({"dialogs": [dialog(100, control(1, text="&OK"))]}))


if __name__ == "__main__":
    unittest.main(verbosity=2)
