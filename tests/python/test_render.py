#!/usr/bin/env python3
"""Renders the test library's page and modal dialog with the Japanese font and
without it, and checks the pictures: their size is the templates' size in
pixels for the font, Japanese glyphs were drawn (not the empty boxes of a
missing font), hidden controls are hidden in the first picture and shown in
the second, the templates the fill map names are drawn filled, a drop-down
list open, and the findings are the fixture's faults only: two of layout and
one of each kind a filled text gives (combo-box item, value text, tree item);
a value text's alternative too wide for it is one of them;
the page lists every template in number order, the one that cannot be created
in its place with that finding; a dialog class and a control class nobody
registers are drawn as stand-ins, the control labelled with its class name;
each language is drawn in its script's font, and a character no font has is
a finding; a caption in another script than its dialog's language's is drawn
from a font that has its characters; shares of one run that take the
dialogs as they come render each once between them.

    test_render.py BUILD_DIR FIXTURE_DLL     (run on an X display)
"""
import os
import subprocess
import sys
import unittest
import urllib.parse

from PIL import Image

from qorrcja.preview import catalogue, resources
from qorrcja.shared import languages, model, preview_manifest
from qorrcja.preview.page_text import PageText
from support import chromium_dump

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PAGE, MODAL, UNCREATABLE, CUSTOM, SCRIPTS, ARABIC_PAGE, FOREIGN_CAPTIONS = 100, 101, 102, 103, 104, 105, 106
# The control of the custom template whose class nobody registers.
WHEEL = 41
# Templates under the numbers of pages the fill map fills: value texts (the
# colour depth with its alternatives), an output-mode combo box, and a tree
# that cannot scroll sideways.
VALUES, OUTPUT, SWITCHES = 152, 164, 187
VALUE_TEXTS, DEPTH, OUTPUT_MODE = (1163, 1164), 1165, 1148


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def gray(path, box):
    """The pixels of box (x, y, w, h) of a picture, as rows of grey levels."""
    x, y, w, h = box
    with Image.open(path) as picture:
        raw = picture.convert("RGB").crop((x, y, x + w, y + h)).convert("L").tobytes()
    assert len(raw) == w * h, (path, box, len(raw))
    return [raw[r * w:(r + 1) * w] for r in range(h)]


def column_shapes(rows):
    """The distinct patterns of dark pixels down the columns that have any."""
    shapes = set()
    for c in range(len(rows[0])):
        column = tuple(row[c] < 128 for row in rows)
        if any(column):
            shapes.add(column)
    return shapes


class Rendering(unittest.TestCase):
    maxDiff = None  # a failure shows the whole difference

    @classmethod
    def setUpClass(cls):
        cls.build = os.path.abspath(sys.argv[1])
        cls.fixture = fixture = os.path.abspath(sys.argv[2])
        cls.out = os.path.join(cls.build, "preview-test")
        cls.font = os.path.join(cls.out, "font")
        cls.nofont = os.path.join(cls.out, "nofont")
        render = os.path.join(ROOT, "tools", "preview", "render.sh")
        subprocess.run([render, cls.build, fixture, cls.font], check=True)
        subprocess.run([render, cls.build, fixture, cls.nofont, "--no-japanese-font"], check=True)
        env = dict(os.environ, qorrcja_root=ROOT, qorrcja_build=cls.build)
        metrics = os.path.join(cls.build, "tools", "preview", "preview_metrics.exe")
        lines = subprocess.run(
            ["sh", "-c", '. "$qorrcja_root/tools/preview/preview-env.sh"; '
             'wine "$0" "$(winpath "$1")" %d %d; status=$?; wine_teardown; exit $status' % (PAGE, MODAL),
             metrics, fixture], env=env, check=True, capture_output=True, text=True).stdout.split()
        cls.expected = {int(lines[i]): tuple(map(int, lines[i + 1:i + 5])) for i in range(0, len(lines), 5)}
        cls.manifest, cls.keys = {}, {}
        for where in (cls.font, cls.nofont):
            dialogs = preview_manifest.load(where)["dialogs"]
            cls.manifest[where] = {d["id"]: d for d in dialogs}
            cls.keys[where] = {d["key"]: d for d in dialogs}

    def picture(self, where, name):
        return os.path.join(where, name)

    def control_box(self, where, dialog, control, page_picture=False):
        d = self.manifest[where][dialog]
        c = next(c for c in d["controls"] if c["id"] == control)
        x, y, w, h = c["px"]
        if not page_picture:
            x, y = x + d["clientOrigin"][0], y + d["clientOrigin"][1]
        return x, y, w, h

    def test_pictures_have_the_template_size_for_the_font(self):
        client_w, client_h, window_w, window_h = self.expected[MODAL]
        self.assertEqual(png_size(self.picture(self.font, "dialog-%d.png" % MODAL)), (window_w, window_h))
        client_w, client_h, _, _ = self.expected[PAGE]
        self.assertEqual(png_size(self.picture(self.font, "dialog-%d-page.png" % PAGE)), (client_w, client_h))
        sheet_w, sheet_h = png_size(self.picture(self.font, "dialog-%d.png" % PAGE))
        self.assertGreater(sheet_w, client_w)
        self.assertGreater(sheet_h, client_h)

    def test_japanese_glyphs_are_drawn(self):
        # A label of distinct characters: drawn from the font, its columns take
        # many shapes; drawn as the empty boxes of a missing font, a few.
        for dialog, control, picture, in_page in ((MODAL, 20, "dialog-%d.png" % MODAL, False),
                                                  (PAGE, 11, "dialog-%d-page.png" % PAGE, True)):
            with self.subTest(dialog=dialog, control=control):
                drawn = column_shapes(gray(self.picture(self.font, picture),
                                           self.control_box(self.font, dialog, control, in_page)))
                boxes = column_shapes(gray(self.picture(self.nofont, picture),
                                           self.control_box(self.nofont, dialog, control, in_page)))
                self.assertGreaterEqual(len(drawn), 20)
                self.assertGreater(len(drawn), 3 * len(boxes))

    def test_each_language_is_drawn_in_its_scripts_font(self):
        # The preview's choice against the language table's, read apart.
        for key in ("dialog-%d" % MODAL, "dialog-%d-0419" % SCRIPTS, "dialog-%d-041E" % SCRIPTS,
                    "dialog-%d" % ARABIC_PAGE):
            with self.subTest(key):
                d = self.keys[self.font][key]
                self.assertEqual(languages.script_of(d["lang"]).font, d["drawnIn"])
        # A character that is none has no glyph in any font: the one finding
        # of its kind.
        d = self.keys[self.font]["dialog-%d-0419" % SCRIPTS]
        self.assertEqual(["\u0378"], [c.get("glyphsMissing") for c in d["controls"] if "glyphsMissing" in c])
        with open(os.path.join(self.font, "findings.txt"), encoding="utf-8") as f:
            glyphs = [l for l in f.read().splitlines() if "no font draws" in l]
        self.assertEqual(['dialog 104 0419 "Сохранить": control 51 (Static) "\u0378": no font draws "\u0378" (U+0378)'],
                         glyphs)

    def test_captions_in_another_script_are_drawn(self):
        # A German dialog whose caption stayed Japanese and a Russian one with
        # a Korean caption: the caption bar (above the client area, left of
        # where buttons would be) shows glyphs of many shapes, where the
        # rendering without those fonts draws a few shapes of boxes and says
        # so; with the fonts nothing is missing.
        for key in ("dialog-%d-0407" % FOREIGN_CAPTIONS, "dialog-%d-0419" % FOREIGN_CAPTIONS):
            with self.subTest(key):
                shapes = {}
                for where in (self.font, self.nofont):
                    d = self.keys[where][key]
                    (x, y), (w, _) = d["clientOrigin"], d["client"]
                    strip = gray(self.picture(where, d["picture"]), (x, 2, w, y - 4))
                    # The caption's text is whatever differs from its bar.
                    levels = b"".join(strip)
                    bar = max(set(levels), key=levels.count)
                    shapes[where] = column_shapes([bytes(0 if abs(p - bar) > 60 else 255 for p in row)
                                                   for row in strip])
                    self.assertEqual(where == self.nofont, "captionGlyphsMissing" in d, where)
                self.assertGreaterEqual(len(shapes[self.font]), 20)
                self.assertGreater(len(shapes[self.font]), 3 * len(shapes[self.nofont]))

    def test_classes_nobody_registers_are_drawn_as_stand_ins(self):
        d = self.manifest[self.font][CUSTOM]
        self.assertTrue(d["standIn"], "the dialog class is a stand-in")
        self.assertEqual([WHEEL], [c["id"] for c in d["controls"] if c.get("standIn")])
        picture = self.picture(self.font, d["picture"])
        # Inside its frame, the stand-in shows its class name: letters of
        # many shapes where an empty rectangle has none.
        x, y, w, h = self.control_box(self.font, CUSTOM, WHEEL)
        inside = column_shapes(gray(picture, (x + 2, y + 2, w - 4, h - 4)))
        self.assertGreaterEqual(len(inside), 8, "the class name drawn in the stand-in")
        frame = gray(picture, (x, y, w, 1))[0]
        self.assertEqual(1, len(set(frame)), "the stand-in's frame is one line of one colour")
        # The template's other controls are drawn as their classes draw them.
        self.assertGreaterEqual(len(column_shapes(gray(picture, self.control_box(self.font, CUSTOM, 40)))), 8)

    def test_hidden_controls_are_hidden_then_shown(self):
        box = self.control_box(self.font, PAGE, 13)
        plain = gray(self.picture(self.font, "dialog-%d.png" % PAGE), box)
        shown = gray(self.picture(self.font, "dialog-%d-all.png" % PAGE), box)
        self.assertNotEqual(plain, shown)
        self.assertFalse(os.path.exists(self.picture(self.font, "dialog-%d-all.png" % MODAL)))

    def test_filled_templates_are_drawn_filled(self):
        d = self.manifest[self.font]
        self.assertNotIn("filled", d[PAGE])
        self.assertEqual(["dialog-%d-filled.png" % VALUES], [f for f in os.listdir(self.font)
                                                              if f.startswith("dialog-%d-filled" % VALUES)])
        for control in VALUE_TEXTS:
            with self.subTest(control=control):
                box = self.control_box(self.font, VALUES, control)
                empty = gray(self.picture(self.font, "dialog-%d.png" % VALUES), box)
                filled = gray(self.picture(self.font, "dialog-%d-filled.png" % VALUES), box)
                self.assertGreaterEqual(len(column_shapes(filled)), 10)
                self.assertEqual(set(), column_shapes(empty))
        self.assertEqual(["1024 x 768", "75 Hz (ﾄﾞﾗｲﾊﾞの設定では 72 Hz です)", "32ﾋﾞｯﾄ"],
                         [c["items"][0]["text"] for c in d[VALUES]["filled"]["controls"] if not c.get("missing")])

    def test_a_value_texts_other_states_are_measured_in_its_control(self):
        # The colour depth shows 2030; in other states 2027 (which fits) or
        # 2029 (which does not), each measured where the control draws it.
        # The fixture has no 2028, so no state shows it.
        depth = next(c for c in self.manifest[self.font][VALUES]["filled"]["controls"] if c["id"] == DEPTH)
        (_, _, width, _) = self.control_box(self.font, VALUES, DEPTH)
        got = [(a["strings"], a["text"], a["room"][0] == width, all(n <= r for n, r in zip(a["need"], a["room"])))
               for a in depth["alternatives"]]
        self.assertEqual([([2027], "8ﾋﾞｯﾄ", True, True), ([2029], "とても長い色彩深度の名前です", True, False)], got)
        # What the control shows is the placed string alone.
        self.assertEqual([[2030]], [i["strings"] for i in depth["items"]])

    def test_drop_down_list_is_drawn_open(self):
        filled = self.manifest[self.font][OUTPUT]["filled"]
        (open_list,) = filled["open"]
        self.assertEqual(OUTPUT_MODE, open_list["control"])
        x, y, w, h = self.control_box(self.font, OUTPUT, OUTPUT_MODE)
        # Under the closed box: the page's face when closed, the items when open.
        below = (x, y + h + 2, w, 40)
        closed = gray(self.picture(self.font, filled["picture"]), below)
        opened = gray(self.picture(self.font, open_list["picture"]), below)
        self.assertLessEqual(len(column_shapes(closed)), 1)
        self.assertGreaterEqual(len(column_shapes(opened)), 20)
        items = next(c for c in filled["controls"] if c["id"] == OUTPUT_MODE)["items"]
        self.assertEqual([[1103], [1101], [1100], [1102]], [i["strings"] for i in items])

    def test_findings_are_the_faults_only(self):
        with open(os.path.join(self.font, "findings.txt"), encoding="utf-8") as f:
            lines = [l for l in f.read().splitlines() if l]
        self.assertEqual(len(lines), 8, lines)
        self.assertIn("control 14 ", lines[0])
        self.assertIn("text does not fit", lines[0])
        self.assertIn("control 15 ", lines[1])
        self.assertIn("control 16 ", lines[1])
        self.assertIn("overlap", lines[1])
        # The template with a class that exists nowhere is a finding, and the
        # dialogs after it are rendered all the same.
        self.assertTrue(lines[2].startswith("dialog %d: not created: the dialog manager refuses the template"
                                            % UNCREATABLE), lines[2])
        # A character no font has (test_each_language_is_drawn_in_its_scripts_font).
        self.assertIn("no font draws", lines.pop(3))
        self.assertIn("dialog %d " % VALUES, lines[3])
        self.assertIn("control 1164 (Static), strings 2002, 2034 ", lines[3])
        self.assertIn("value text does not fit", lines[3])
        # A text the colour depth shows only in another state.
        self.assertIn("dialog %d " % VALUES, lines[4])
        self.assertIn('control 1165 (Static), string 2029 "とても長い色彩深度の名前です"', lines[4])
        self.assertIn("value text does not fit", lines[4])
        self.assertIn("dialog %d " % OUTPUT, lines[5])
        self.assertIn("control 1148 (ComboBox), string 1101 ", lines[5])
        self.assertIn("wider than the list it drops into", lines[5])
        self.assertIn("dialog %d " % SWITCHES, lines[6])
        self.assertIn("control 1176 (SysTreeView32), string 5067 ", lines[6])
        self.assertIn("cut off where the control cannot scroll to it", lines[6])

    def test_page_lists_the_template_not_created_in_its_place(self):
        page = PageText(chromium_dump("file://" + urllib.parse.quote(os.path.join(self.font, "index.html"))))
        self.assertTrue(page.ready)
        listed = sorted([d["id"] for d in self.keys[self.font].values()] + [UNCREATABLE])
        self.assertEqual(listed, page.items["dialog"])
        self.assertEqual(str(len(listed)), page.by_id["dialog-count"])
        self.assertTrue(page.by_id["dialog-%d" % UNCREATABLE].startswith("Dialog %d: not created" % UNCREATABLE),
                        page.by_id["dialog-%d" % UNCREATABLE])
        (finding,) = [f for f in page.findings if f[0] == UNCREATABLE]
        self.assertEqual(catalogue.NOT_CREATED, finding[1])
        self.assertTrue(finding[2].startswith("not created: the dialog manager refuses the template"), finding[2])
        self.assertEqual(1, page.kind_counts[catalogue.NOT_CREATED])

    def test_shares_of_one_claims_folder_take_each_dialog_once(self):
        """Shares given one claims folder (--claim) take every dialog once
        between them, and a share started again, after it ended, takes
        again the dialogs it had taken."""
        work = os.path.join(self.out, "claims")
        os.makedirs(work, exist_ok=True)
        fonts, held = os.path.join(work, "fonts.txt"), os.path.join(work, "resources.txt")
        with open(fonts, "w", encoding="utf-8") as f:
            f.write("\n".join(languages.preview_fonts_table()) + "\n")
        library = model.load(self.fixture)
        with open(held, "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in resources.lines(library)))
        runs = [0, 1, 0]  # share 0, share 1, share 0 started again
        env = dict(os.environ, qorrcja_root=ROOT, qorrcja_build=self.build)
        preview = os.path.join(self.build, "tools", "preview", "preview.exe")
        script = ['. "$qorrcja_root/tools/preview/preview-env.sh"']
        for i, part in enumerate(runs):
            script.append('wine "$0" "$(winpath "$1")" "$(winpath "$2/run-%d")" --part=%d/2 '
                          '"--claim=$(winpath "$2/claims")" "--fonts=$(winpath "$2/fonts.txt")" '
                          '"--resources=$(winpath "$2/resources.txt")" >/dev/null || exit' % (i, part))
        subprocess.run(["sh", "-c", "(%s); status=$?; wine_teardown; exit $status" % "; ".join(script),
                        preview, self.fixture, work], env=env, check=True)
        taken = []
        for i in range(len(runs)):
            manifest = preview_manifest.load(os.path.join(work, "run-%d" % i))
            taken.append(sorted((d["id"], d["lang"]) for d in manifest["dialogs"] + manifest["failed"]))
        dialogs = sorted((r.id, r.lang) for r in library.resources
                         if model.names().constant(r.type) == "RT_DIALOG")
        self.assertEqual(dialogs, sorted(taken[0] + taken[1]), msg="every dialog taken once by the two shares")
        self.assertEqual(taken[0], taken[2], msg="share 0 started again takes again what it took")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
