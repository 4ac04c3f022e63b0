"""The access-key rule of control texts, stated once for every tool (the
catalogue's findings, the localisation kit): which keys a text marks with
"&" as a button or a static text draws it, the text it shows, its label
without the mark, and how the dialog manager matches a pressed key against
them. As the window manager draws a text: "&&" is one ampersand; any other
"&" is not drawn and underlines the character after it, which is the key
unless it is a blank; a last lone "&" draws nothing.
"""
import unicodedata

from qorrcja.shared import model

# The classes whose text draws "&" as the mark of the key after it.
MARKING_CLASSES = ("button", "static")


def marks_keys(control_class, style):
    """Whether a control's text marks access keys: a button's or a static
    text's does, unless the static has SS_NOPREFIX and draws "&" as it is."""
    cls = control_class.lower()
    if cls not in MARKING_CLASSES:
        return False
    return not (cls == "static" and style & model.style("static", "SS_NOPREFIX")[1])


def drawn(text):
    """The characters a text draws, each with whether "&" underlines it, and
    whether a last lone "&" marks nothing: "&&&A" draws ("&", False),
    ("A", True)."""
    chars, i = [], 0
    while i < len(text):
        if text[i] != "&":
            chars.append((text[i], False))
            i += 1
        elif i + 1 == len(text):
            return chars, True
        else:
            chars.append((text[i + 1], text[i + 1] != "&"))
            i += 2
    return chars, False


def marks(text):
    """The access-key marks of a text as the control draws it: the character
    after each "&", and whether a last "&" marks nothing. A mark before a
    blank underlines the blank, which marks nothing a user can press."""
    chars, dangling = drawn(text)
    return [c for c, marked in chars if marked and not c.isspace()], dangling


def shown(text):
    """The text as the control shows it, its marks left out: "R&&D" as
    "R&D", "&Reset" as "Reset"."""
    return "".join(c for c, _ in drawn(text)[0])


def label(text):
    """The words of a text without its access key: the shown text, less a
    key in brackets after the words as Japanese labels write it: "ﾘｾｯﾄ(&E)"
    and "R&eset" both as their words, "ﾘｾｯﾄ" and "Reset"."""
    chars = drawn(text)[0]
    out, i = [], 0
    while i < len(chars):
        if (chars[i] == ("(", False) and i + 2 < len(chars) and chars[i + 1][1] and not chars[i + 1][0].isspace()
                and chars[i + 2] == (")", False)):
            i += 3
            continue
        out.append(chars[i][0])
        i += 1
    return "".join(out)


def key_fold(key):
    """An access key as the dialog manager matches it: the case of a letter
    and the width of a full-width or half-width form make no difference."""
    return unicodedata.normalize("NFKC", key).casefold()


def key_name(key):
    """An access key as a user reads it on the keyboard: half-width, upper
    case."""
    return unicodedata.normalize("NFKC", key).upper()


def pressed_keys(text):
    """The keys a text marks, as key_name gives them."""
    return [key_name(k) for k in marks(text)[0]]
