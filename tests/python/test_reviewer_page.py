#!/usr/bin/env python3
"""The reviewer's page of the review fixture pair (tools/review/fixture.rc),
driven in headless Chromium through chromium-driver as a reviewer does: a
dialog reached from the index in one click, a control text found by the
search, the control ids and rectangles drawn over a picture where the
preview's manifest puts them, the findings about filled items drawn on the
filled picture with the room their texts need, next and previous change by
key and button, blinking between before and after, zooming to a bitmap's
changed pixels, a verdict given, exported and shown by
the next review; the page fits 1,366 px without a horizontal scroll, and a
screenshot of an address with a fragment shows that fragment.

    test_reviewer_page.py BUILD_DIR OLD.dll NEW.dll     (on an X display)
"""
import json
import os
import shutil
import subprocess
import sys
import time
import unittest

from PIL import Image
from selenium.webdriver.common.by import By

from browser import Browser, file_url
import make_bitmaps
from qorrcja.shared import preview_manifest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# The fixture's texts that the fill map puts where they do not fit
# (fixture.rc): (dialog, control, string, the finding's kind), and how the
# room an item needs is drawn: its measured width (and for a value text its
# height) from the control's top left corner.
FILLED = ((164, 1148, 1100, "combo-box item wider than its list"),
          (156, 1024, 2022, "value text does not fit"),
          (6002, 6029, 6108, "list item cut off"))

# Where boxes of an overlay are, relative to the pixels of the picture the
# overlay lies on: [class, text, left, top, width, height].
BOXES = """
    const layer = document.querySelector(arguments[0]);
    const picture = layer.parentElement.querySelector('img');
    const img = picture.getBoundingClientRect();
    const left = img.left + picture.clientLeft, top = img.top + picture.clientTop;
    return Array.from(layer.querySelectorAll(arguments[1]), b => {
      const r = b.getBoundingClientRect();
      return [b.className.replace(' selected', ''), b.textContent, Math.round(r.left - left), Math.round(r.top - top),
              Math.round(r.width), Math.round(r.height)];
    });"""


def review(build, old, new, out, *more):
    run = subprocess.run([os.path.join(ROOT, "tools", "review", "review.sh"), "--new", new, "--out", out,
                          *more, old, build], capture_output=True, text=True)
    if run.returncode != 0:
        raise AssertionError("review failed:\n" + run.stdout + run.stderr)


class ReviewerPage(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.build, cls.old, cls.new = (os.path.abspath(a) for a in sys.argv[1:4])
        cls.out = os.path.join(cls.build, "review-test", "reviewer")
        review(cls.build, cls.old, cls.new, cls.out)
        cls.page = os.path.join(cls.out, "index.html")
        cls.manifest = preview_manifest.load(cls.out)
        cls.dialog = next(d for d in cls.manifest["dialogs"] if d["id"] == 100)
        # The screenshots, to look at, in the build tree: other trees run
        # this test at the same time.
        cls.shots = os.path.join(cls.build, "review-test", "shots")
        os.makedirs(cls.shots, exist_ok=True)
        cls.browser = Browser(1366, 900)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.browser.open(file_url(self.page))
        self.driver = self.browser.driver

    def top_of(self, selector):
        return self.browser.run("return document.querySelector(arguments[0]).getBoundingClientRect().top", selector)

    def test_the_index_reaches_a_dialog_in_one_click(self):
        key = self.dialog["key"]
        self.driver.find_element(By.CSS_SELECTOR, 'tr.index-row[data-key="%s"] a' % key).click()
        self.assertEqual("#" + key, self.browser.run("return location.hash"))
        top = self.top_of("#" + key)
        self.assertTrue(0 <= top < 200, top)

    def test_the_search_finds_a_dialog_by_a_control_text(self):
        # A text only one dialog's controls hold.
        counts = {}
        for d in self.manifest["dialogs"]:
            for c in d["controls"]:
                if c.get("text"):
                    counts.setdefault(c["text"], set()).add(d["key"])
        text = next(t for t, keys in counts.items() if keys == {self.dialog["key"]} and len(t) > 2)
        box = self.driver.find_element(By.ID, "search")
        box.send_keys(text)
        shown = self.browser.run("return Array.from(document.querySelectorAll('section.dialog'))"
                                 ".filter(s => !s.hidden).map(s => s.id)")
        self.assertEqual([self.dialog["key"]], shown)
        self.assertTrue(self.browser.run("return document.getElementById('search-dialogs').textContent")
                        .startswith("1 of %d dialogs" % len(self.manifest["dialogs"] + self.manifest["failed"])))

    def test_the_overlay_draws_each_control_where_the_manifest_puts_it(self):
        d = self.dialog
        section = "#" + d["key"]
        self.assertFalse(self.browser.run("return document.querySelector(arguments[0] + ' .overlay')"
                                          ".offsetParent !== null", section))
        self.driver.find_element(By.ID, "overlay").click()
        boxes = [b[1:] for b in self.browser.run(BOXES, section + ' .overlay[data-picture="template"]',
                                                 ".control-box")]
        ox, oy = d["clientOrigin"]
        expected = [["%d %s" % (c["id"], c["class"]), ox + c["px"][0], oy + c["px"][1], c["px"][2], c["px"][3]]
                    for c in d["controls"] if "px" in c]
        self.assertEqual(expected, boxes)
        # Each finding's controls are drawn, and the finding selects them.
        findings = [f for f in self.browser.run("return Array.from(document.querySelectorAll(arguments[0] + "
                                                "' li.finding'), l => l.id)", section)]
        self.assertTrue(findings)
        self.driver.find_element(By.ID, findings[0]).click()
        selected = self.browser.run("return document.querySelectorAll(arguments[0] + ' .finding-box.selected')"
                                    ".length", section)
        self.assertGreaterEqual(selected, 1)
        self.browser.screenshot(os.path.join(self.shots, "overlay.png"), d["key"])

    def test_findings_about_filled_items_are_drawn_on_the_filled_picture(self):
        self.driver.find_element(By.ID, "overlay").click()
        for dialog, control, string, kind in FILLED:
            with self.subTest(dialog=dialog, kind=kind):
                d = next(x for x in self.manifest["dialogs"] if x["id"] == dialog)
                c = next(x for x in d["controls"] if x["id"] == control)
                item = next(i for f in d["filled"]["controls"] if f["id"] == control for i in f["items"]
                            if i["strings"] == [string])
                need = item["need"] if isinstance(item["need"], list) else [item["need"], c["px"][3]]
                ox, oy = d["clientOrigin"]
                x, y, w, h = c["px"]
                section = "#" + d["key"]
                finding = self.browser.run(
                    "return Array.from(document.querySelectorAll(arguments[0] + ' li.finding'))"
                    ".filter(l => l.getAttribute('data-kind-name') === arguments[1]).map(l => l.id)", section, kind)
                self.assertEqual(1, len(finding), finding)
                # Clear of the toolbar that stays at the top.
                self.browser.run("document.getElementById(arguments[0]).scrollIntoView({block: 'center'})",
                                 finding[0])
                self.driver.find_element(By.ID, finding[0]).click()
                self.assertEqual([["finding-box", "", ox + x, oy + y, w, h], ["need-box", "", ox + x, oy + y] + need],
                                 self.browser.run(BOXES, section + ' .overlay[data-picture="filled"]', ".selected"))
                self.assertEqual([], self.browser.run(BOXES, section + ' .overlay[data-picture="template"]',
                                                      ".finding-box"), "nothing drawn on the empty template")
                self.browser.screenshot(os.path.join(self.shots, "filled-%d.png" % dialog), d["key"])

    def test_next_and_previous_change_by_key_and_button(self):
        changes = self.browser.run("return Array.from(document.querySelectorAll('#changes .change'), "
                                   "c => c.getAttribute('data-change-id'))")
        self.assertGreater(len(changes), 2)
        body = self.driver.find_element(By.TAG_NAME, "body")
        current = "return document.querySelector('#changes .change.current').getAttribute('data-change-id')"
        body.send_keys("n")
        self.assertEqual(changes[0], self.browser.run(current))
        body.send_keys("n")
        self.assertEqual(changes[1], self.browser.run(current))
        body.send_keys("p")
        self.assertEqual(changes[0], self.browser.run(current))
        self.driver.find_element(By.ID, "next-change").click()
        self.assertEqual(changes[1], self.browser.run(current))
        top = self.top_of("#changes .change.current")
        self.assertTrue(0 <= top < 200, top)
        self.driver.find_element(By.ID, "previous-change").click()
        self.assertEqual(changes[0], self.browser.run(current))

    def test_blink_shows_before_and_after_in_turn(self):
        self.driver.find_element(By.CSS_SELECTOR, '#changes .change[data-kind="dialog"] button.blink').click()
        seen = set()
        end = time.time() + 3
        while time.time() < end and len(seen) < 2:
            seen.add(self.browser.run("return getComputedStyle(document.querySelector("
                                      "'#changes .change[data-kind=\"dialog\"] img.stack-new')).visibility"))
            time.sleep(0.05)
        self.assertEqual({"visible", "hidden"}, seen)

    def test_zoom_to_a_bitmaps_changed_pixels(self):
        # The red square the new bitmap adds fills the middle of the zoomed
        # view, with a white margin of the bitmap around it.
        xs, ys = [x for x, _ in make_bitmaps.RED_SQUARE], [y for _, y in make_bitmaps.RED_SQUARE]
        change = '#changes .change[data-kind="bitmap"][data-change="changed"] '
        view = change + ".stack-view"
        self.driver.find_element(By.CSS_SELECTOR, change + "button.zoom").click()
        self.browser.run("document.querySelector(arguments[0]).scrollIntoView({block: 'center'})", view)
        left, top, width, height = self.browser.run(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height].map(Math.round)", view)
        shot = os.path.join(self.shots, "bitmap-zoom.png")
        self.browser.screenshot(shot)
        with Image.open(shot) as im:
            rgb = im.convert("RGB")
            self.assertEqual(make_bitmaps.RED, rgb.getpixel((left + width // 2, top + height // 2)), "the middle")
            self.assertEqual(make_bitmaps.WHITE, rgb.getpixel((left + 2, top + 2)), "a corner beside the square")
        # The view is the square and a margin, enlarged at least twice as
        # much as the picture is shown.
        side = max(max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
        self.assertGreater(width, 2 * 4 * side, (width, side))

    def test_a_finding_and_its_change_link_to_each_other(self):
        self.driver.find_element(By.CSS_SELECTOR, "#changes li.appeared a.to-change").click()
        change = self.browser.run("return location.hash")
        self.assertEqual("#change-" + self.dialog["key"], change)
        back = self.browser.run("return Array.from(document.querySelectorAll(arguments[0] + ' .change-findings a'),"
                                " a => a.getAttribute('href'))", change)
        finding = "#" + self.browser.run("return document.querySelector('#changes li.appeared').id")
        self.assertIn(finding, back)

    def test_a_string_links_to_the_dialogs_that_show_it(self):
        # The dialogs whose filled controls show the changed string, as
        # the preview's manifest records them.
        number = 1103
        shows = [d["key"] for d in self.manifest["dialogs"] for c in d.get("filled", {}).get("controls", [])
                 if any(number in i["strings"] for i in c["items"])]
        self.assertTrue(shows)
        links = self.browser.run("return Array.from(document.querySelectorAll("
                                 "'tr.string[data-id=\"%d\"] td.shown-in a'), a => a.getAttribute('href'))" % number)
        self.assertEqual(["#" + k for k in dict.fromkeys(shows)], links)

    def test_the_page_fits_the_screen_and_a_fragment_shows_in_a_screenshot(self):
        self.assertLessEqual(self.browser.run("return document.documentElement.scrollWidth"), 1366)
        shot = os.path.join(self.shots, "strings-fragment.png")
        self.browser.open(file_url(self.page, fragment="strings"))
        self.browser.screenshot(shot, "strings")
        with Image.open(shot) as im:
            darkest, _ = im.convert("L").getextrema()
        self.assertLess(darkest, 100, "the picture shows text")
        top = self.top_of("#strings")
        self.assertTrue(0 <= top < 200, top)

    def test_a_verdict_is_exported_and_shown_by_the_next_review(self):
        change = self.browser.run("return document.querySelector('#changes [data-change-id]')"
                                  ".getAttribute('data-change-id')")
        place = '#changes [data-change-id="%s"] ' % change
        self.driver.find_element(By.CSS_SELECTOR, place + "input.verdict-questioned").click()
        self.driver.find_element(By.CSS_SELECTOR, place + "input.verdict-comment").send_keys("why 5 units?")
        for f in os.listdir(self.browser.downloads):
            os.remove(os.path.join(self.browser.downloads, f))
        self.driver.find_element(By.ID, "export-verdicts").click()
        exported = os.path.join(self.browser.downloads, "verdicts.json")
        end = time.time() + 10
        while time.time() < end and not os.path.exists(exported):
            time.sleep(0.1)
        with open(exported, encoding="utf-8") as f:
            verdicts = json.load(f)
        self.assertEqual({"verdict": "questioned", "comment": "why 5 units?"}, verdicts["verdicts"][change])
        # The next review shows it beside the same change.
        kept = os.path.join(self.build, "review-test", "verdicts.json")
        shutil.copy(exported, kept)
        again = os.path.join(self.build, "review-test", "reviewer-again")
        review(self.build, self.old, self.new, again, "--verdicts", kept)
        self.browser.open(file_url(os.path.join(again, "index.html")))
        self.assertEqual(" Last review: questioned: why 5 units?",
                         self.browser.run("return document.querySelector(arguments[0] + '.earlier-verdict')"
                                          ".textContent", place))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
