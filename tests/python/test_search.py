#!/usr/bin/env python3
"""The catalogue page's search and findings, in headless Chromium, on a small
page that catalogue.py writes from a made-up manifest: digits find the numbers
that start with them, kana of either width and letters of either width or
case find each other, the count shown is that of the rows shown, a query that
finds nothing says so; each dialog lists its findings and the page counts
them by kind. One browser run answers every query: the page opens with the
first query in its address (?q=), and a script added to a copy of it types
each query into the search box, as a user does, noting what the page shows.

    test_search.py BUILD_DIR
"""
import json
import os
import shutil
import sys
import unicodedata
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
from qorrcja.preview import catalogue
from qorrcja.preview.page_text import PageText
from support import TWO_MARKS, chromium_dump, control, dialog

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


# Run in the page once its own script is done: the state the address's query
# left, then each query typed into the search box, as JSON in one element.
TYPIST = """<script>
(function () {
  function shown() {
    return {"shown": Array.from(document.querySelectorAll("tr.string")).filter(r => !r.hidden)
                       .map(r => Number(r.dataset.id)),
            "count": document.getElementById("search-count").textContent};
  }
  const results = {"address": shown(), "typed": []};
  const input = document.getElementById("search");
  for (const query of %s) {
    input.value = query;
    input.dispatchEvent(new Event("input"));
    results.typed.push(shown());
  }
  const out = document.createElement("pre");
  out.id = "typed-results";
  out.textContent = JSON.stringify(results);
  document.body.append(out);
})();
</script>
"""
# The page opens with this query in its address.
ADDRESS_QUERY = "12"


class Page(unittest.TestCase):
    maxDiff = None  # a failure shows the whole difference

    @classmethod
    def setUpClass(cls):
        cls.out = os.path.join(os.path.abspath(sys.argv[1]), "preview-test", "search")
        shutil.rmtree(cls.out, ignore_errors=True)
        os.makedirs(cls.out)
        m = manifest()
        catalogue.write_page(cls.out, m, catalogue.findings_text(m))
        with open(os.path.join(cls.out, "index.html"), encoding="utf-8") as f:
            page = f.read()
        assert page.count("</body>") == 1, "the page ends its body once"
        typist = TYPIST % json.dumps([q for q, _ in QUERIES])
        with open(os.path.join(cls.out, "typed.html"), "w", encoding="utf-8") as f:
            f.write(page.replace("</body>", typist + "</body>"))
        cls.page = PageText(chromium_dump("file://" + urllib.parse.quote(os.path.join(cls.out, "typed.html"))
                                          + "?q=" + urllib.parse.quote(ADDRESS_QUERY)))
        cls.results = json.loads(cls.page.by_id.get("typed-results", "null"))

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
        self.assertIsNotNone(self.results, "the typing script ran")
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
