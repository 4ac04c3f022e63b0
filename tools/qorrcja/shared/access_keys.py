"""The access-key rule of control texts, stated once for every tool (the
catalogue's findings, the localisation kit): which keys a text marks with
"&" as a button or a static text draws it, the text it shows, its label
without the mark, and how the dialog manager matches a pressed key against
them. As the window manager draws a text: "&&" is one ampersand; any other
"&" is not drawn and underlines the character after it, which is the key
unless it is a blank; a last lone "&" draws nothing.
"""
import re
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


def _scan(text):
    """Each "&" that marks, as (its index, the character after it or None
    for a last "&"); "&&" is an ampersand and marks nothing."""
    i = 0
    while i < len(text):
        if text[i] != "&":
            i += 1
            continue
        if i + 1 == len(text):
            yield i, None
        elif text[i + 1] != "&":
            yield i, text[i + 1]
        i += 2


def marks(text):
    """The access-key marks of a text as the control draws it: the character
    after each "&", and whether a last "&" marks nothing. "&&" is an
    ampersand; a mark before a blank underlines the blank, which marks
    nothing a user can press (blank_marks finds those)."""
    keys, dangling = [], False
    for _, c in _scan(text):
        if c is None:
            dangling = True
        elif not c.isspace():
            keys.append(c)
    return keys, dangling


def blank_marks(text):
    """The indexes of the "&" marks a text puts before a blank: the control
    underlines the blank, and no key reaches the control."""
    return [i for i, c in _scan(text) if c is not None and c.isspace()]


def shown(text):
    """The text as the control draws it, its marks left out: "&&" is one
    ampersand, the character after a mark stays (underlined), a last "&"
    draws nothing."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "&":
            out.append(text[i + 1:i + 2])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def label(text):
    """A text without its access key: a key written after the words in
    brackets, as Japanese labels write it ("ﾘｾｯﾄ(&E)"), left out whole, and
    the marks of the others ("R&eset") dropped."""
    return shown(re.sub(r"\(&[^&\s]\)", "", text))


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
