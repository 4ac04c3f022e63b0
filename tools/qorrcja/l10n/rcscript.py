"""Reads the library's resource scripts and public headers into the texts a
translator sees: every string, dialog caption, control text and version
value, each with where it is written (the literal tokens and their offsets in
the script), so that the kit can export, rebuild and rewrite them.

The scripts are UTF-8 (#pragma code_page(65001)). The reader is a tokenizer
and a small parser of the statements the scripts use; #define lines of the
scripts and the public headers are read as macros, so that a text written as
a macro (or as adjacent literals and macros) is found with the literals it is
made of.
"""
import glob
import os
import re
import sys

from qorrcja.shared.tool_error import ToolError

CONTROL_KEYWORDS = {
    "LTEXT", "CTEXT", "RTEXT", "PUSHBUTTON", "DEFPUSHBUTTON", "PUSHBOX", "CHECKBOX", "AUTOCHECKBOX",
    "STATE3", "AUTO3STATE", "RADIOBUTTON", "AUTORADIOBUTTON", "GROUPBOX", "CONTROL", "ICON",
    "EDITTEXT", "COMBOBOX", "LISTBOX", "SCROLLBAR",
}
# Statements whose first argument is no text.
TEXTLESS = {"EDITTEXT", "COMBOBOX", "LISTBOX", "SCROLLBAR", "ICON"}
# The class each keyword statement stores, as the dump and the preview name it.
KEYWORD_CLASS = {
    "LTEXT": "Static", "CTEXT": "Static", "RTEXT": "Static", "ICON": "Static", "EDITTEXT": "Edit",
    "COMBOBOX": "ComboBox", "LISTBOX": "ListBox", "SCROLLBAR": "ScrollBar",
}


class ScriptError(ToolError):
    pass


class Token:
    __slots__ = ("kind", "text", "file", "start", "end", "line", "value")

    def __init__(self, kind, text, file, start, end, line, value=None):
        self.kind, self.text, self.file, self.start, self.end, self.line, self.value = (
            kind, text, file, start, end, line, value)

    def __repr__(self):
        return "%s:%d %s %r" % (os.path.basename(self.file), self.line, self.kind, self.text)


_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\b", "\\": "\\", '"': '"'}


def decode_literal(body, where):
    """The text of a string literal's body (between its quotes), as the
    resource compiler reads it: "" is a quote, backslash escapes."""
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == '"':
            if body[i + 1:i + 2] != '"':
                raise ScriptError("%s: lone quote in a literal" % where)
            out.append('"')
            i += 2
        elif c == "\\":
            n = body[i + 1:i + 2]
            if n in _ESCAPES:
                out.append(_ESCAPES[n])
                i += 2
            elif n in ("x", "X"):
                # The compiler reads at most two hex digits after \x in a
                # narrow literal (four only in an L"" one, which the kit
                # refuses), and at most three octal digits.
                m = re.match(r"[0-9A-Fa-f]{1,2}", body[i + 2:])
                if not m:
                    raise ScriptError("%s: \\x without digits" % where)
                out.append(chr(int(m.group(0), 16)))
                i += 2 + len(m.group(0))
            elif n and n in "01234567":
                m = re.match(r"[0-7]{1,3}", body[i + 1:])
                out.append(chr(int(m.group(0), 8)))
                i += 1 + len(m.group(0))
            else:
                raise ScriptError("%s: unknown escape \\%s" % (where, n))
        else:
            out.append(c)
            i += 1
    return "".join(out)


def encode_literal(text):
    """A string literal that reads back as `text`."""
    out = ['"']
    for c in text:
        if c == '"':
            out.append('""')
        elif c == "\\":
            out.append("\\\\")
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif c == "\r":
            out.append("\\r")
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out.append("\\x%02X" % ord(c))
        else:
            out.append(c)
    out.append('"')
    return "".join(out)


_TOKEN = re.compile(r'''
    (?P<ws>[ \t\r\f\v]+|\\\r?\n) |
    (?P<nl>\n) |
    (?P<comment>//[^\n]*|/\*.*?\*/) |
    (?P<string>L?"(?:[^"\n]|"")*") |
    (?P<number>0[xX][0-9A-Fa-f]+L?|\d+L?) |
    (?P<name>[A-Za-z_][A-Za-z0-9_]*) |
    (?P<punct>[,|()\-+~#{}]) |
    (?P<other>[^\s])
''', re.X | re.S)


def tokenize(path, text):
    """Tokens of a script or header; each preprocessor line becomes one
    'directive' token holding its own tokens in `value`."""
    tokens, pos, line = [], 0, 1
    at_line_start = True
    while pos < len(text):
        m = _TOKEN.match(text, pos)
        if not m:
            raise ScriptError("%s:%d: cannot read %r" % (path, line, text[pos:pos + 20]))
        kind = m.lastgroup
        piece = m.group(0)
        if kind == "punct" and piece == "#" and at_line_start:
            # A directive runs to the end of the line, with continuations.
            end = pos
            while True:
                nl = text.find("\n", end)
                if nl < 0:
                    end = len(text)
                    break
                if text[nl - 1] == "\\" or (text[nl - 1] == "\r" and text[nl - 2] == "\\"):
                    end = nl + 1
                    continue
                end = nl
                break
            inner = tokenize_span(path, text, pos + 1, end, line)
            tokens.append(Token("directive", text[pos:end], path, pos, end, line, inner))
            line += text.count("\n", pos, end)
            pos = end
            continue
        if kind == "string":
            if piece.startswith("L"):
                raise ScriptError("%s:%d: wide literal L\"...\" is not read by the kit" % (path, line))
            tokens.append(Token("string", piece, path, m.start(), m.end(), line,
                                decode_literal(piece[1:-1], "%s:%d" % (path, line))))
        elif kind in ("number", "name", "punct", "other"):
            tokens.append(Token(kind, piece, path, m.start(), m.end(), line))
        if kind == "nl":
            at_line_start = True
        elif kind not in ("ws", "comment"):
            at_line_start = False
        line += piece.count("\n")
        pos = m.end()
    return tokens


def tokenize_span(path, text, start, end, line):
    sub = []
    pos = start
    while pos < end:
        m = _TOKEN.match(text, pos, end)
        if not m:
            raise ScriptError("%s:%d: cannot read directive" % (path, line))
        kind, piece = m.lastgroup, m.group(0)
        if kind == "string":
            sub.append(Token("string", piece, path, m.start(), m.end(), line,
                             decode_literal(piece[1:-1], "%s:%d" % (path, line))))
        elif kind in ("number", "name", "punct", "other"):
            sub.append(Token(kind, piece, path, m.start(), m.end(), line))
        line += piece.count("\n")
        pos = m.end()
    return sub


class Text:
    """One text of the library: a string, a caption, a control's text or a
    version value, with the tokens it is written as (`expr`, at its place of
    use) and the literal tokens it is made of (`pieces`, macros expanded)."""

    def __init__(self, kind, uid, resname, expr, pieces, **info):
        self.kind, self.uid, self.resname, self.expr, self.pieces = kind, uid, resname, expr, pieces
        self.text = "".join(p.value for p in pieces)
        self.info = info

    @property
    def single_literal(self):
        """Whether the text is one literal written where it is used, the
        only form the kit rewrites in the repository's scripts."""
        return len(self.expr) == 1 and self.expr[0].kind == "string"


# The dialog-box command identifiers of <windows.h> that the templates use.
WINDOWS_IDS = {"IDOK": 1, "IDCANCEL": 2, "IDABORT": 3, "IDRETRY": 4, "IDIGNORE": 5, "IDYES": 6, "IDNO": 7,
               "IDCLOSE": 8, "IDHELP": 9}


class Library:
    def __init__(self):
        self.macros = {}       # name -> body tokens
        self.comments = {}     # name -> the comment beside its #define in the public headers
        self.texts = []        # Text, in script order
        self.files = []        # script paths in build order
        self.dialogs = {}      # dialog number -> dict(name, file, header_end, language, controls,
                               # font: its FONT statement's size and face tokens)
        self.strings = {}      # string number -> Text
        self.string_entries = {}  # string number -> (file, start, end) of the whole entry
        self.version = None    # dict(file, start, language)

    def number(self, tok):
        if tok.kind == "number":
            return int(tok.text.rstrip("L"), 0)
        seen = set()
        name = tok.text
        if name in WINDOWS_IDS:
            return WINDOWS_IDS[name]
        while name in self.macros and name not in seen:
            seen.add(name)
            body = [t for t in self.macros[name] if t.text not in "()"]
            if len(body) == 2 and body[0].text == "-" and body[1].kind == "number":
                return -int(body[1].text, 0)
            if len(body) != 1:
                break
            if body[0].kind == "number":
                return int(body[0].text.rstrip("L"), 0)
            name = body[0].text
        raise ScriptError("%s:%d: %s is no number" % (tok.file, tok.line, tok.text))

    def expand(self, tokens, depth=0):
        """The literal tokens a string expression is made of."""
        out = []
        for t in tokens:
            if t.kind == "string":
                out.append(t)
            elif t.kind == "name" and t.text in self.macros and depth < 20:
                out.extend(self.expand(self.macros[t.text], depth + 1))
            else:
                raise ScriptError("%s:%d: %s in a text is neither a literal nor a string macro"
                                  % (t.file, t.line, t.text))
        return out

    def is_string_macro(self, tok):
        if tok.kind != "name" or tok.text not in self.macros:
            return False
        body = self.macros[tok.text]
        return bool(body) and all(t.kind == "string" or self.is_string_macro(t) for t in body)


def read_headers(lib, include_dir):
    for path in sorted(glob.glob(os.path.join(include_dir, "**", "*.h"), recursive=True)):
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        for tok in tokenize(path, text):
            if tok.kind == "directive":
                define(lib, tok)
        # What the header says beside a name, for the translator's notes.
        for m in re.finditer(r"^#define[ \t]+(\w+)[ \t]+[^\n/]*/\*(.*?)\*/", text, re.M):
            lib.comments[m.group(1)] = " ".join(m.group(2).split())


def define(lib, directive):
    inner = directive.value
    if len(inner) >= 2 and inner[0].text == "define" and inner[1].kind == "name":
        lib.macros[inner[1].text] = inner[2:]


def read(root):
    """The library's texts as the scripts under root/resources write them."""
    lib = Library()
    read_headers(lib, os.path.join(root, "include"))
    top = os.path.join(root, "resources", "qorrcja_.rc")
    with open(top, encoding="utf-8", newline="") as f:
        for tok in tokenize(top, f.read()):
            if tok.kind == "directive" and tok.value[0].text == "include":
                lib.files.append(os.path.join(root, "resources", tok.value[1].value))
    for path in lib.files:
        with open(path, encoding="utf-8", newline="") as f:
            Parser(lib, path, tokenize(path, f.read())).script()
    return lib


class Rect:
    """A rectangle of a template in dialog units, with the tokens it is
    written as (one list per number), so that a build can write it anew."""

    def __init__(self, values, tokens):
        self.values, self.tokens = tuple(values), tokens


def rect_of(lib, args):
    """The Rect of four arguments, or None where they are not four numbers
    (a negative one written as "-" and its number)."""
    if len(args) != 4:
        return None
    values = []
    for arg in args:
        if len(arg) == 1:
            values.append(lib.number(arg[0]))
        elif len(arg) == 2 and arg[0].text == "-" and arg[1].kind == "number":
            values.append(-lib.number(arg[1]))
        else:
            return None
    return Rect(values, args)


class Parser:
    def __init__(self, lib, path, tokens):
        self.lib, self.path = lib, path
        self.tokens = []
        for t in tokens:
            if t.kind == "directive":
                word = t.value[0].text if t.value else ""
                if word == "define":
                    define(lib, t)
                elif word in ("if", "ifdef", "ifndef", "elif", "else", "endif", "undef"):
                    # The reader takes every statement of a script as compiled.
                    raise ScriptError("%s:%d: #%s in a script is not read by the kit" % (path, t.line, word))
            else:
                self.tokens.append(t)
        self.i = 0
        self.language = None

    def peek(self, k=0):
        j = self.i + k
        return self.tokens[j] if j < len(self.tokens) else None

    def next(self):
        t = self.peek()
        if t is None:
            raise ScriptError("%s: unexpected end" % self.path)
        self.i += 1
        return t

    def expect(self, text):
        t = self.next()
        if t.text != text:
            raise ScriptError("%s:%d: expected %s, found %s" % (self.path, t.line, text, t.text))
        return t

    def script(self):
        while self.peek() is not None:
            t = self.next()
            if t.text == "LANGUAGE":
                self.language = self.lang_args()
            elif t.text == "STRINGTABLE":
                self.stringtable(t)
            elif t.kind in ("name", "number"):
                kind = self.next()
                if kind.text in ("DIALOG", "DIALOGEX"):
                    self.dialog(t, kind)
                elif kind.text == "VERSIONINFO":
                    self.versioninfo(t)
                elif kind.text in ("BITMAP", "ICON", "CURSOR"):
                    self.next()  # the file name
                else:
                    raise ScriptError("%s:%d: resource type %s is not read by the kit"
                                      % (self.path, kind.line, kind.text))
            else:
                raise ScriptError("%s:%d: unexpected %s" % (self.path, t.line, t.text))

    def lang_args(self):
        a = self.next()
        self.expect(",")
        b = self.next()
        return (a.text, b.text)

    def until_begin(self):
        while self.peek().text not in ("BEGIN", "{"):
            self.next()
        self.next()

    def stringtable(self, start):
        self.until_begin()
        while self.peek().text not in ("END", "}"):
            idtok = self.next()
            number = self.lib.number(idtok)
            if self.peek().text == ",":
                self.next()
            expr = []
            while self.peek().kind == "string" or self.lib.is_string_macro(self.peek()):
                expr.append(self.next())
            if not expr:
                raise ScriptError("%s:%d: string %s has no text" % (self.path, idtok.line, idtok.text))
            name = idtok.text if idtok.kind == "name" else str(number)
            text = Text("string", "string-%d" % number, name, expr, self.lib.expand(expr),
                        number=number, file=self.path, line=idtok.line, language=self.language)
            self.lib.texts.append(text)
            self.lib.strings[number] = text
            self.lib.string_entries[number] = (self.path, idtok.start, expr[-1].end)
        self.next()

    def dialog(self, nametok, kind):
        number = self.lib.number(nametok)
        rect = []
        for _ in range(4):
            coord = self.next()
            rect.append([coord])
            if self.peek().text == ",":
                self.next()
        header_end = coord.end
        if kind.text == "DIALOGEX" and self.peek().text == ",":  # help id
            self.next()
            header_end = self.next().end
        caption = None
        font = None
        words = set()
        while self.peek().text not in ("BEGIN", "{"):
            t = self.next()
            if t.kind == "name":
                words.add(t.text)
            if t.text == "FONT":
                size = self.next()
                if self.peek().text == ",":
                    self.next()
                font = (size, self.next())
            elif t.text == "CAPTION":
                expr = [self.next()]
                while self.peek().kind == "string":
                    expr.append(self.next())
                caption = expr
        self.next()
        # The rectangle's tokens, for a translation that lays the dialog out
        # anew; a template with WS_CHILD is a property sheet's page.
        dialog = dict(number=number, name=nametok.text, file=self.path, header_end=header_end,
                      language=self.language, controls=[], caption=None, font=font,
                      rect=rect_of(self.lib, rect), page="WS_CHILD" in words)
        self.lib.dialogs[number] = dialog
        if caption is not None:
            text = Text("caption", "dialog-%d-caption" % number, nametok.text, caption, self.lib.expand(caption),
                        dialog=number, file=self.path, line=caption[0].line)
            dialog["caption"] = text
            self.lib.texts.append(text)
        statics = 0
        index = 0
        while self.peek().text not in ("END", "}"):
            kw = self.next()
            if kw.text not in CONTROL_KEYWORDS:
                raise ScriptError("%s:%d: unknown control statement %s" % (self.path, kw.line, kw.text))
            args = [[]]
            while self.peek().text not in CONTROL_KEYWORDS and self.peek().text not in ("END", "}"):
                t = self.next()
                if t.text == ",":
                    args.append([])
                else:
                    args[-1].append(t)
            index += 1
            textexpr = None
            if kw.text not in TEXTLESS:
                textexpr, args = args[0], args[1:]
            idtok = args[0][0]
            cid = self.lib.number(idtok) if len(args[0]) == 1 else -self.lib.number(args[0][1])
            cls = KEYWORD_CLASS.get(kw.text, "Button")
            if kw.text == "CONTROL":
                cls = args[1][0].value
            # x, y, cx, cy: after the id (and a CONTROL's class and style).
            at = {"CONTROL": 3, "ICON": 2}.get(kw.text, 1)
            control = dict(index=index, id=cid, idname=idtok.text, keyword=kw.text, cls=cls, text=None,
                           args=args, rect=rect_of(self.lib, args[at:at + 4]))
            dialog["controls"].append(control)
            if textexpr is None or not textexpr or textexpr[0].kind not in ("string", "name") or (
                    textexpr[0].kind == "name" and not self.lib.is_string_macro(textexpr[0])):
                continue
            if cid == -1:
                statics += 1
                uid = "dialog-%d-static-%d" % (number, statics)
            else:
                uid = "dialog-%d-control-%d" % (number, cid)
                if any(c["text"] is not None and c["id"] == cid for c in dialog["controls"][:-1]):
                    uid += "-%d" % index
            text = Text("control", uid, idtok.text, textexpr, self.lib.expand(textexpr),
                        dialog=number, control=control, file=self.path, line=kw.line)
            control["text"] = text
            self.lib.texts.append(text)
        self.next()

    def versioninfo(self, nametok):
        self.lib.version = dict(file=self.path, start=nametok.start, language=self.language)
        # Fixed statements up to the first BEGIN.
        self.until_begin()
        depth, table, seen = 1, None, {}
        while depth:
            t = self.next()
            if t.text in ("BEGIN", "{"):
                depth += 1
            elif t.text in ("END", "}"):
                depth -= 1
            elif t.text == "BLOCK":
                b = self.next()
                if re.fullmatch(r"[0-9A-Fa-f]{8}", b.value or ""):
                    table = b.value
            elif t.kind == "name" and t.text in self.lib.macros:
                # A macro of VALUE statements is read where it is defined.
                self.values(self.lib.macros[t.text], table, seen)
            elif t.text == "VALUE":
                self.i -= 1
                k = self.i
                while self.peek().text not in ("END", "}", "BLOCK", "VALUE") or self.i == k:
                    self.next()
                self.values(self.tokens[k:self.i], table, seen)

    def values(self, tokens, table, seen):
        k = 0
        while k < len(tokens):
            if tokens[k].text != "VALUE":
                k += 1
                continue
            key = tokens[k + 1]
            m = k + 2
            if m < len(tokens) and tokens[m].text == ",":
                m += 1
            expr = []
            while m < len(tokens) and (tokens[m].kind == "string" or self.lib.is_string_macro(tokens[m])):
                expr.append(tokens[m])
                m += 1
            k = m
            if not expr or table is None:
                continue
            uid = "version-%s" % key.value
            if uid in seen:
                if [(t.file, t.start) for t in seen[uid].expr] != [(t.file, t.start) for t in expr]:
                    raise ScriptError("%s:%d: version value %s is written twice differently"
                                      % (self.path, key.line, key.value))
                seen[uid].info["tables"].append(table)
                continue
            text = Text("version", uid, key.value, expr, self.lib.expand(expr), key=key.value,
                        tables=[table], file=self.path, line=key.line)
            seen[uid] = text
            self.lib.texts.append(text)
