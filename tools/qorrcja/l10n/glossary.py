"""The glossary of each language (tools/qorrcja/l10n/terms/TAG.tbx, TBX read through
translate-toolkit's storage): the source's terms and the one word each takes
in that language. The check warns where a unit's source holds a term and
its translation lacks the term's word; the consistency report lists the
source's texts that write a term in another width and the English pivot's
renderings that lack the en-US word.
"""
import os
import unicodedata

from qorrcja.shared import access_keys
from qorrcja.shared.tool_error import ToolError

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "terms")


class GlossaryError(ToolError):
    """A glossary the kit cannot read, in one line."""


class Term:
    def __init__(self, source, target, note=""):
        self.source, self.target, self.note = source, target, note


def path_of(lang):
    return os.path.join(FOLDER, "%s.tbx" % lang.tag)


_loaded = {}


def load(path):
    """The terms of a TBX file, in order. A term whose source or target is
    empty is left out."""
    if path not in _loaded:
        from translate.storage import tbx
        try:
            with open(path, "rb") as f:
                store = tbx.tbxfile.parsestring(f.read())
        except OSError as e:
            raise GlossaryError("%s: cannot read the glossary: %s" % (path, e.strerror))
        except Exception as e:  # lxml's syntax errors, translate-toolkit's own
            raise GlossaryError("%s: not a TBX glossary: %s" % (path, e))
        _loaded[path] = [Term(u.source, u.target, u.getnotes()) for u in store.units if u.source and u.target]
    return _loaded[path]


# The glossary a command names instead of the language's own (--glossary).
chosen = None


def terms(lang):
    if lang is None:
        return []
    if chosen:
        return load(chosen)
    path = path_of(lang)
    return load(path) if os.path.exists(path) else []


def fold(text):
    """A text as terms are matched in it: access-key marks out, widths and
    case folded."""
    return unicodedata.normalize("NFKC", access_keys.shown(text)).casefold()


def missing(source, target, lang):
    """The terms whose source word the source holds and whose target word
    the target lacks."""
    src, tgt = fold(source), fold(target)
    return [t for t in terms(lang) if fold(t.source) in src and fold(t.target) not in tgt]


def write(path, entries, source_tag, target_tag):
    """A TBX file of (source, target, note) entries, through translate-toolkit."""
    from translate.storage import tbx
    store = tbx.tbxfile()
    for source, target, note in entries:
        u = store.addsourceunit("")
        u.setsource(source, sourcelang=source_tag)
        u.settarget(target, lang=target_tag)
        if note:
            u.addnote(note, origin="definition")
    with open(path, "wb") as f:
        f.write(bytes(store))
