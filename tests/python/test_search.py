#!/usr/bin/env python3
"""The catalogue page's search and findings, in headless Chromium, on a small
page that catalogue.py writes from a made-up manifest: digits find the numbers
that start with them, kana of either width and letters of either width or
case find each other, the count shown is that of the rows shown, a query that
finds nothing says so; each dialog lists its findings and the page counts
them by kind. One browser run answers every query: the page opens with the
first query in its address (?q=), and each query is then typed into the
search box through chromium-driver, as a user does.

    test_search.py BUILD_DIR
"""
import os
import shutil
import sys
import unicodedata
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
from qorrcja.preview import catalogue
from qorrcja.preview.page_text import PageText
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from browser import Browser, file_url
from support import TWO_MARKS, control, dialog

STRINGS = {
    12: "キャンセル(&C)",
    120: "ｷｬﾝｾﾙ(&C)",
    1205: "&Overclocking",
    312: TWO_MARKS,
    2120: "ｽﾋﾟｰﾄﾞ(&S)",
    400: "1280 x 1024",
    7: "ＭＳ Ｐゴシック",
}
# Half-width katakana by the full-width letter they stand for.
HALF = {unicodedata.normalize("NFKC", chr(c)): chr(c) for c in range(0xFF61, 0xFFA0)}
HALF.update({"\u3099": "\uff9e", "\u309a": "\uff9f"})


def half_width(text):
    return "".join(HALF.get(c, c) for c in unicodedata.normalize("NFD", text))


def full_width(text):
    """Latin letters and digits in their full-width forms."""
    return "".join(chr(ord(c) + 0xFEE0) if "!" <= c <= "~" else c for c in text)


def full_kana(text):
    return unicodedata.normalize("NFKC", text)


# Each query and the strings it must show; it must hide all others.
QUERIES = (
    ("", set(STRINGS)),
    # Digits find numbers that start with them, and texts that hold them.
    ("12", {12, 120, 1205, 400}),
    (" 12 ", {12, 120, 1205, 400}),
    (full_width("12"), {12, 120, 1205, 400}),
    ("120", {120, 1205}),
    ("2", {2120, 400}),
    ("9", set()),
    # Kana of either width find each other.
    (STRINGS[120][:5], {12, 120}),
    (full_kana(STRINGS[120][:5]), {12, 120}),
    (full_kana(STRINGS[2120][:6]), {2120}),
    (half_width(STRINGS[7][4:]), {7}),
    # A piece of a half-width text that starts with a voicing mark.
    (STRINGS[2120][2:6], {2120}),
    # Letters of either case and width find each other.
    ("OVERCLOC", {1205, 312}),
    ("overclocking", {1205}),
    (full_width("oVER"), {1205, 312}),
    ("ms", {7}),
    ("xyz", set()),
)


def manifest():
    overlap = (control(1, px=(10, 10, 40, 20)), control(2, px=(20, 15, 40, 20)))
    return {"dialogs": [dialog(100, *overlap),
                        dialog(208, control(1011, "Button", TWO_MARKS, px=(10, 10, 100, 10))),
                        dialog(9989, *overlap, shown=False)],
            "file": "fixture.dll",
            "strings": [{"id": i, "lang": 0x411, "key": "string-%d" % i, "text": t} for i, t in sorted(STRINGS.items())],
            "bitmaps": [], "icons": [], "cursors": []}


# The page opens with this query in its address.
ADDRESS_QUERY = "12"
SHOWN = """return {"shown": Array.from(document.querySelectorAll("tr.string")).filter(r => !r.hidden)
                             .map(r => Number(r.dataset.id)),
                  "count": document.getElementById("search-count").textContent};"""


class Page(unittest.TestCase):
    maxDiff = None  # a failure shows the whole difference

    @classmethod
    def setUpClass(cls):
        cls.out = os.path.join(os.path.abspath(sys.argv[1]), "preview-test", "search")
        shutil.rmtree(cls.out, ignore_errors=True)
        os.makedirs(cls.out)
        m = manifest()
        catalogue.findings_text(m)
        catalogue.write_page(cls.out, m)
        index = os.path.join(cls.out, "index.html")
        # Each query typed into the search box as a user types it: what was
        # there selected and deleted, then the query's letters.
        cls.results = {"typed": []}
        with Browser() as browser:
            browser.open(file_url(index, query="q=" + urllib.parse.quote(ADDRESS_QUERY)))
            cls.results["address"] = browser.run(SHOWN)
            box = browser.driver.find_element(By.ID, "search")
            for query, _ in QUERIES:
                box.send_keys(Keys.CONTROL, "a")
                box.send_keys(Keys.BACKSPACE)
                if query:
                    box.send_keys(query)
                cls.results["typed"].append(browser.run(SHOWN))
            cls.page = PageText(browser.driver.page_source)

    def check_shown(self, query, expected, shown):
        self.assertEqual(expected, set(shown["shown"]))
        if query.strip() == "":
            self.assertEqual("", shown["count"])
        elif expected:
            self.assertEqual("%d found" % len(expected), shown["count"])
        else:
            self.assertEqual("no string matches", shown["count"])

    def test_search_shows_the_strings_each_query_finds(self):
        self.assertTrue(self.page.ready)
        self.assertEqual(set(STRINGS), set(self.page.rows))
        with self.subTest(address=ADDRESS_QUERY):
            self.check_shown(ADDRESS_QUERY, dict(QUERIES)[ADDRESS_QUERY], self.results["address"])
        self.assertEqual(len(QUERIES), len(self.results["typed"]))
        for (query, expected), shown in zip(QUERIES, self.results["typed"]):
            with self.subTest(query=query):
                self.check_shown(query, expected, shown)

    def test_findings_are_listed_and_counted_by_kind(self):
        page = self.page
        self.assertEqual([(100, catalogue.OVERLAP, "control 1 (Button) and control 2 (Button) overlap by 30 x 15 px"),
                          (208, catalogue.MARKS, 'control 1011 (Button) "%s": marks 2 access keys (&k, &k)'
                           % TWO_MARKS)],
                         page.findings)
        counts = dict.fromkeys(catalogue.KINDS, 0)
        counts.update({catalogue.OVERLAP: 1, catalogue.MARKS: 1})
        self.assertEqual(counts, page.kind_counts)
        self.assertEqual("2", page.by_id["finding-count"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
