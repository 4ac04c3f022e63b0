"""The translation memory: the translated units of earlier files (XLIFF, or
TMX through translate-toolkit's storage), whether or not the library still
has them. An export fills a unit whose source a memory entry has exactly, for
review, and offers the entries of similar sources beside a unit as
<alt-trans match-quality="NN">, NN the similarity of the two sources in per
cent (difflib's ratio of the texts, widths folded).
"""
import difflib
import os
import unicodedata

from qorrcja.l10n import xliff

# The similarity from which an entry is offered, and how many are.
OFFERED_FROM = 70
OFFERED = 3


class Entry:
    def __init__(self, source, target, origin, uid=None):
        self.source, self.target, self.origin, self.id = source, target, origin, uid


class Memory:
    def __init__(self):
        self.entries = []
        self.exact = {}

    def add(self, entry):
        # One entry per source and target: the first origin names it.
        for e in self.exact.get(entry.source, []):
            if e.target == entry.target:
                return
        self.entries.append(entry)
        self.exact.setdefault(entry.source, []).append(entry)

    def add_file(self, path, language=None):
        """The translated units of an XLIFF or TMX file; a TMX file's entries
        in `language` only, where it is known."""
        if path.lower().endswith(".tmx"):
            self.add_tmx(path, language)
            return
        found, _, problem = xliff.earlier(path)
        if problem:
            raise ValueError(problem.format(path))
        for e in found.values():
            if xliff.ready(e.state) and e.target != e.source:
                self.add(Entry(e.source, e.target, os.path.basename(path), e.id))

    def add_tmx(self, path, language):
        from translate.storage import tmx
        with open(path, "rb") as f:
            try:
                store = tmx.tmxfile.parsestring(f.read())
            except Exception as e:  # translate-toolkit raises lxml's and its own errors
                raise ValueError("%s: not a TMX file (%s)" % (path, e))
        xml_lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for u in store.units:
            node = u.getlanguageNode(lang=None, index=1)
            lang = node.get(xml_lang) if node is not None else None
            if not u.source or not u.target or (language and lang and lang.lower() != language.lower()):
                continue
            self.add(Entry(u.source, u.target, os.path.basename(path), u.getnotes() or None))

    def similar(self, source, skip_exact=True):
        """The entries of sources like `source`, best first, as (quality,
        entry)."""
        want = fold(source)
        found = []
        for e in self.entries:
            if skip_exact and e.source == source:
                continue
            m = difflib.SequenceMatcher(None, want, fold(e.source), autojunk=False)
            if m.real_quick_ratio() * 100 < OFFERED_FROM or m.quick_ratio() * 100 < OFFERED_FROM:
                continue
            quality = int(m.ratio() * 100)
            if quality >= OFFERED_FROM:
                found.append((quality, e))
        found.sort(key=lambda qe: -qe[0])
        return found[:OFFERED]


def fold(text):
    return unicodedata.normalize("NFKC", text)


def write_tmx(path, entries, source_tag, target_tag):
    """A TMX file of the entries, each with its unit's id as its note."""
    from translate.storage import tmx
    store = tmx.tmxfile(sourcelanguage=source_tag, targetlanguage=target_tag)
    for e in entries:
        store.addtranslation(e.source, source_tag, e.target, target_tag, comment=e.id)
    with open(path, "wb") as f:
        f.write(bytes(store))
