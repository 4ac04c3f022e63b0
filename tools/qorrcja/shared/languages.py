"""The suite's languages (languages.toml beside this file), read once for
every tool: a language by its XLIFF tag, its LANGID and code page, the
dialog font it takes and the Debian font the preview renders that font with.
The shell commands ask it (python3 -m qorrcja.shared.languages):

    languages.py substitutes [TAG]   the font substitutes of a preview of
                                     TAG (default: the source language), as
                                     the lines of a .reg file
    languages.py prefix [TAG]        the name of the Wine prefix for it
    languages.py locale [TAG]        the system locale Wine previews it in
    languages.py packages            the Debian packages of the preview fonts
    languages.py fonts               the preview's table of fonts and sheet
                                     captions by LANGID (preview.exe --fonts)
    languages.py links               Wine's font links between the preview
                                     fonts, as the lines of a .reg file
"""
import os
import subprocess
import sys
import tomllib
import unicodedata
from qorrcja.shared.tool_error import ToolError

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "languages.toml")


class LanguageError(ToolError):
    pass


class Language:
    def __init__(self, entry):
        self.tag = entry["tag"]
        self.aliases = entry.get("aliases", [])
        self.langid = entry["langid"]
        self.primary, self.sub = self.langid & 0x3FF, self.langid >> 10
        self.ansi_code_page = entry["ansi_code_page"]
        self.pseudo = entry.get("pseudo", False)
        self.source = entry.get("source", False)
        self.system_faces = entry.get("system_faces", [])
        self.locale = entry["locale"]
        font = entry.get("dialog_font")
        # None: the dialog keeps the template's own font.
        self.dialog_font = (font[0], font[1]) if font else None
        self.preview_font = entry.get("preview_font")
        self.font_package = entry.get("font_package")
        self.font_file = entry.get("font_file")
        self.sheet_caption = entry["sheet_caption"]
        self.scripts = tuple(entry["scripts"])
        self.plural_forms = entry["plural_forms"]

    @property
    def python_codec(self):
        return "cp%d" % self.ansi_code_page

    def missing_glyphs(self, text):
        """The characters of text (blanks and line feeds aside) that the
        preview font draws as its missing-glyph box, in order, once each."""
        from PIL import ImageFont
        font = ImageFont.truetype(self.font_file, 12)
        # A noncharacter is drawn as the font's missing-glyph box.
        box = font.getmask("\U0010FFFD")
        found = []
        for c in text:
            if c.isspace() or unicodedata.category(c) in ("Cc", "Cf") or c in found:
                continue
            mask = font.getmask(c)
            if mask.getbbox() is None or (mask.size == box.size and bytes(mask) == bytes(box)):
                found.append(c)
        return found

    def foreign_characters(self, text, source):
        """The characters of text, once each, that belong to one of the
        scripts `source` is written in and to none of this language's: the
        source's, left in a text of this language. A character is taken with
        every script it serves (the prolonged sound mark "ー" is Hiragana
        and Katakana, "。" Han and Kana and Hangul)."""
        import regex
        own = regex.compile("|".join(r"\p{scx=%s}" % s for s in self.scripts))
        theirs = regex.compile("|".join(r"\p{scx=%s}" % s for s in source.scripts if s not in self.scripts) or "(?!)")
        found = []
        for c in text:
            if c not in found and theirs.match(c) and not own.match(c):
                found.append(c)
        return found

    def __repr__(self):
        return "Language(%s, 0x%04X)" % (self.tag, self.langid)


class Script:
    def __init__(self, entry):
        self.script = entry["script"]
        self.languages = entry.get("languages", [])
        self.langids = entry.get("langids", [])
        self.default = entry.get("default", False)
        self.font = entry["font"]
        self.font_package = entry["font_package"]
        self.font_file = entry["font_file"]

    def __repr__(self):
        return "Script(%s, %s)" % (self.script, self.font)


_table = None
_scripts = None


def _load():
    """Reads the table's file once for both of its lists."""
    global _table, _scripts
    with open(TABLE, "rb") as f:
        entries = tomllib.load(f)
    _table = [Language(e) for e in entries["language"]]
    _scripts = [Script(e) for e in entries["script"]]


def table():
    """Every language of the table, in its order."""
    if _table is None:
        _load()
    return _table


def scripts():
    """Every script of the table, in its order."""
    if _scripts is None:
        _load()
    return _scripts


def script_of(langid):
    """The script a dialog in `langid` is written in: the first naming the
    whole LANGID, else the first naming its primary language, else the
    default; None for a neutral language, which keeps its template's face."""
    if langid & 0x3FF == 0:
        return None
    return (next((s for s in scripts() if langid in s.langids), None)
            or next((s for s in scripts() if langid & 0x3FF in s.languages), None)
            or next(s for s in scripts() if s.default))


def link_fonts():
    """The distinct fonts of the scripts, each once, in table order: the
    fonts linked behind each other."""
    seen = {}
    for s in scripts():
        seen.setdefault(s.font, s)
    return list(seen.values())


def preview_fonts_table():
    """The lines preview.exe reads with --fonts, tab-separated: "font LANGID
    MASK FACE" (a dialog whose language masked is LANGID takes FACE; the
    first that matches counts) and "caption LANGID MASK TEXT" (the sheet
    caption of a page in that language)."""
    lines = []
    for s in scripts():
        lines += ["font\t0x%04X\t0xFFFF\t%s" % (l, s.font) for l in s.langids]
    for s in scripts():
        lines += ["font\t0x%04X\t0x03FF\t%s" % (l, s.font) for l in s.languages]
    lines += ["font\t0x0000\t0x0000\t%s" % next(s for s in scripts() if s.default).font]
    for l in suite():
        lines.append("caption\t0x%04X\t0xFFFF\t%s" % (l.langid, l.sheet_caption))
    for l in suite():
        lines.append("caption\t0x%04X\t0x03FF\t%s" % (l.primary, l.sheet_caption))
    return lines


def font_links():
    """Wine's font links: face -> the (file, face) of every other preview
    font, in table order, so that a character the face lacks is drawn with
    the first font that has it. The source language's preview font, which
    the shell dialog face and captions fall to, takes them too."""
    fonts = link_fonts()
    faces = [s.font for s in fonts]
    for l in table():
        if l.preview_font and l.preview_font not in faces:
            faces.append(l.preview_font)
    files = {s.font: s.font_file for s in fonts}
    files.update({l.preview_font: l.font_file for l in table() if l.preview_font and l.font_file})
    return {name: [(os.path.basename(s.font_file), s.font) for s in fonts if s.font != face]
            for face in faces for name in _font_names(face, files.get(face))}


def _font_names(face, path):
    """The names Wine may look a font's links up by: its full name (the
    family's with the style's word for most fonts, "Noto Sans Arabic
    Regular"), and its family names in other languages ("IPA Pゴシック"),
    of which Wine makes the English one a substitute; bold too."""
    families, full = [face], []
    if path and os.path.exists(path):
        try:
            out = subprocess.run(["fc-query", "-i", "0", "-f", "%{family}\n%{fullname}\n", path],
                                 capture_output=True, text=True, check=True).stdout.splitlines()
        except (OSError, subprocess.CalledProcessError):
            out = []
        if len(out) >= 2:
            families += out[0].split(",")
            full = out[1].split(",")
    names = families + full + [f + " Regular" for f in families] + [f + " Bold" for f in families]
    return list(dict.fromkeys(n for n in names if n))


def _multi_sz(values):
    data = "".join(v + "\0" for v in values) + "\0"
    return "hex(7):" + ",".join("%02x" % b for b in data.encode("utf-16-le"))


def suite():
    """The languages the suite ships in (the pseudo-translation left out)."""
    return [l for l in table() if not l.pseudo]


def source():
    """The language the library is written in: the table's one source."""
    found = [l for l in suite() if l.source]
    if len(found) != 1:
        raise LanguageError("%s names %d source languages, not one" % (os.path.relpath(TABLE), len(found)))
    return found[0]


def by_langid(langid):
    for l in suite():
        if l.langid == langid:
            return l
    raise LanguageError("no language 0x%04X in %s" % (langid, os.path.relpath(TABLE)))


def _fold(tag):
    return tag.strip().replace("_", "-").lower()


def find(tag):
    """The language of an XLIFF target-language (or a PO header's Language),
    or LanguageError naming what is wrong in one line."""
    if tag is None or not tag.strip():
        raise LanguageError("the file names no target language (target-language on its <file>, or --language)")
    want = _fold(tag)
    for l in table():
        if want == _fold(l.tag) or want in (_fold(a) for a in l.aliases):
            return l
    raise LanguageError("target language %s is not one of the suite's (%s)"
                        % (tag, ", ".join(l.tag for l in suite())))


SHELL_FACES = ("MS Shell Dlg", "MS Shell Dlg 2")


def font_substitutes(language=None):
    """Dialog font face -> the font the preview draws it with, for a preview
    of `language` (None: the source's). Every language's dialog face has its
    preview font; the shell dialog faces, which the property sheet's own
    frame uses, take the previewed language's, as on that language's system."""
    shown = language or source()
    if shown.pseudo or not shown.preview_font:
        shown = source()
    subs = {}
    for l in suite():
        if l.dialog_font and l.preview_font and l.dialog_font[0] not in SHELL_FACES:
            subs.setdefault(l.dialog_font[0], l.preview_font)
    for l in suite():
        for face in l.system_faces:
            subs.setdefault(face, l.preview_font)
    for face in SHELL_FACES:
        subs[face] = shown.preview_font
    return subs


def preview_prefix(language=None):
    """The name of the Wine prefix that previews `language`: the source's, or
    one of the language's own, whose font substitutes and locale it was
    created with."""
    if language is None or language.pseudo or language.langid == source().langid:
        return "preview-prefix"
    return "preview-%s-prefix" % language.tag


def page_fonts():
    """The CSS font families a page shows the library's texts in: the
    source's preview font first, then every other language's."""
    fonts = [source().preview_font] + [l.preview_font for l in suite() if l.preview_font]
    return ", ".join('"%s"' % f for f in dict.fromkeys(fonts)) + ", sans-serif"


def main(argv):
    if argv[:1] in (["substitutes"], ["prefix"], ["locale"], ["caption"]) and len(argv) <= 2:
        try:
            language = find(argv[1]) if len(argv) == 2 else None
        except LanguageError as e:
            print("languages.py: %s" % e, file=sys.stderr)
            return 1
        if argv[0] == "prefix":
            print(preview_prefix(language))
            return 0
        if argv[0] == "locale":
            print((language or source()).locale)
            return 0
        if argv[0] == "caption":
            print((language or source()).sheet_caption)
            return 0
        for face, font in font_substitutes(language).items():
            print('"%s"="%s"' % (face, font))
    elif argv == ["packages"]:
        print(" ".join(sorted({l.font_package for l in suite() if l.font_package}
                              | {s.font_package for s in scripts()})))
    elif argv == ["fonts"]:
        print("\n".join(preview_fonts_table()))
    elif argv == ["links"]:
        for face, links in font_links().items():
            print('"%s"=%s' % (face, _multi_sz("%s,%s" % link for link in links)))
    else:
        print("usage: languages.py substitutes|prefix|locale|caption [TAG] | packages | fonts | links", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
