#!/usr/bin/env python3
"""The table of the suite's languages (qorrcja.shared.languages) asked for
each thing it gives, on a small table written here: a language by its tag,
an alias or its LANGID, the source, the suite without the pseudo-translation,
the font substitutes and Wine prefix of a preview, the page's fonts, and the
shell's questions (locale, caption, prefix, substitutes, packages) with their
one-line refusals; each answer as written out by hand.

    test_language_table.py
"""
import contextlib
import io
import os
import tempfile
import unittest

from qorrcja.shared import languages

TABLE = '''
[[language]]
tag = "en-US"
sheet_caption = "Properties"
locale = "en_US"
aliases = ["en"]
langid = 0x0409
ansi_code_page = 1252
scripts = ["Latin"]
plural_forms = 2
dialog_font = ["MS Shell Dlg", 8]
preview_font = "Sans A"
font_package = "fonts-a"
font_file = "/a.ttf"

[[language]]
tag = "ja-JP"
source = true
sheet_caption = "J"
locale = "ja_JP"
aliases = ["ja"]
langid = 0x0411
ansi_code_page = 932
scripts = ["Han", "Katakana"]
plural_forms = 1
dialog_font = ["Face J", 9]
preview_font = "Sans J"
system_faces = ["UI J"]
font_package = "fonts-j"
font_file = "/j.ttf"

[[language]]
tag = "pt-BR"
sheet_caption = "P"
locale = "pt_BR"
aliases = ["pt"]
langid = 0x0416
ansi_code_page = 1252
scripts = ["Latin"]
plural_forms = 2
dialog_font = ["Face P", 8]
preview_font = "Sans P"
system_faces = ["UI P"]
font_package = "fonts-a"
font_file = "/p.ttf"

[[language]]
tag = "x-pseudo"
sheet_caption = "J"
locale = "ja_JP"
pseudo = true
langid = 0x0409
ansi_code_page = 932
scripts = ["Han", "Katakana"]
plural_forms = 1
preview_font = "Sans X"
font_package = "fonts-x"

[[script]]
script = "Latin"
default = true
font = "Latin Sans"
font_package = "fonts-l"
font_file = "/l.ttf"
'''


class LanguageTable(unittest.TestCase):
    def use(self, text):
        folder = tempfile.mkdtemp(prefix="language-table-")
        self.addCleanup(lambda: (os.remove(path), os.rmdir(folder)))
        path = os.path.join(folder, "languages.toml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        saved = languages.TABLE, languages._table, languages._scripts
        languages.TABLE, languages._table, languages._scripts = path, None, None
        self.addCleanup(lambda: setattr(languages, "TABLE", saved[0]) or setattr(languages, "_table", saved[1])
                        or setattr(languages, "_scripts", saved[2]))

    def setUp(self):
        self.use(TABLE)

    def ask(self, *argv):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            status = languages.main(list(argv))
        return status, out.getvalue(), err.getvalue()

    def test_a_language_by_tag_alias_or_langid(self):
        for asked, tag in (("ja-JP", "ja-JP"), ("ja", "ja-JP"), ("JA_jp", "ja-JP"), (" pt_br ", "pt-BR"),
                           ("pt", "pt-BR"), ("EN", "en-US"), ("x-pseudo", "x-pseudo")):
            with self.subTest(asked):
                self.assertEqual(tag, languages.find(asked).tag, msg=asked)
        self.assertEqual("pt-BR", languages.by_langid(0x0416).tag)
        # The pseudo-translation shares en-US's LANGID but is no language of the suite.
        self.assertEqual("en-US", languages.by_langid(0x0409).tag)
        self.assertEqual(["en-US", "ja-JP", "pt-BR"], [l.tag for l in languages.suite()])
        self.assertEqual("ja-JP", languages.source().tag)
        ja = languages.source()
        self.assertEqual((0x11, 0x1, 932, "cp932", ("Face J", 9)),
                         (ja.primary, ja.sub, ja.ansi_code_page, ja.python_codec, ja.dialog_font))
        self.assertIsNone(languages.find("x-pseudo").dialog_font)

    def test_what_is_not_in_the_table_is_refused_in_one_line(self):
        for asked, words in ((None, "the file names no target language"), ("  ", "the file names no target language"),
                             ("de-DE", "target language de-DE is not one of the suite's (en-US, ja-JP, pt-BR)"),
                             ("en-US-x", "target language en-US-x is not one of the suite's")):
            with self.subTest(asked):
                with self.assertRaises(languages.LanguageError) as raised:
                    languages.find(asked)
                self.assertIn(words, str(raised.exception), msg=asked)
        with self.assertRaises(languages.LanguageError) as raised:
            languages.by_langid(0x0407)
        self.assertIn("no language 0x0407 in", str(raised.exception))

    def test_one_source_language_exactly(self):
        for what, text in (("none", TABLE.replace("source = true\n", "")),
                           ("two", TABLE.replace('tag = "pt-BR"\n', 'tag = "pt-BR"\nsource = true\n'))):
            with self.subTest(what):
                self.use(text)
                with self.assertRaises(languages.LanguageError) as raised:
                    languages.source()
                self.assertIn("source languages, not one", str(raised.exception), msg=what)

    def test_font_substitutes_of_each_preview(self):
        faces = {"Face J": "Sans J", "Face P": "Sans P", "UI J": "Sans J", "UI P": "Sans P"}
        for tag, shell in ((None, "Sans J"), ("ja-JP", "Sans J"), ("pt-BR", "Sans P"), ("en", "Sans A"),
                           ("x-pseudo", "Sans J")):
            with self.subTest(tag):
                want = dict(faces, **{"MS Shell Dlg": shell, "MS Shell Dlg 2": shell})
                got = languages.font_substitutes(languages.find(tag) if tag else None)
                self.assertEqual(want, got, msg=tag)

    def test_prefix_of_each_preview(self):
        for tag, prefix in ((None, "preview-prefix"), ("ja", "preview-prefix"), ("x-pseudo", "preview-prefix"),
                            ("pt-BR", "preview-pt-BR-prefix")):
            with self.subTest(tag):
                self.assertEqual(prefix, languages.preview_prefix(languages.find(tag) if tag else None), msg=tag)

    def test_page_fonts_start_with_the_source(self):
        self.assertEqual('"Sans J", "Sans A", "Sans P", sans-serif', languages.page_fonts())

    def test_shell_questions(self):
        cases = [
            (["locale"], 0, "ja_JP\n"),
            (["locale", "pt"], 0, "pt_BR\n"),
            (["caption", "en-US"], 0, "Properties\n"),
            (["caption"], 0, "J\n"),
            (["prefix", "pt-BR"], 0, "preview-pt-BR-prefix\n"),
            (["packages"], 0, "fonts-a fonts-j fonts-l\n"),
            (["substitutes", "pt"], 0, '"Face J"="Sans J"\n"Face P"="Sans P"\n"UI J"="Sans J"\n"UI P"="Sans P"\n'
                                        '"MS Shell Dlg"="Sans P"\n"MS Shell Dlg 2"="Sans P"\n'),
        ]
        for argv, status, out in cases:
            with self.subTest(argv):
                self.assertEqual((status, out, ""), self.ask(*argv), msg=argv)
        for argv, status, err in ((["locale", "de"], 1, "target language de is not one of the suite's"),
                                  (["locale", "ja", "pt"], 2, "usage: languages.py"),
                                  (["fonts", "ja"], 2, "usage: languages.py"), ([], 2, "usage: languages.py")):
            with self.subTest(argv):
                got_status, out, got_err = self.ask(*argv)
                self.assertEqual((status, ""), (got_status, out), msg=argv)
                self.assertEqual(1, len(got_err.splitlines()), msg=got_err)
                self.assertIn(err, got_err, msg=argv)


if __name__ == "__main__":
    unittest.main(verbosity=2)
