"""The consistency report of the Japanese source (report only): katakana
and Latin words written both in half-width and in full-width forms, texts
that differ only in the width of their characters, labels worded two ways
across dialogs (the same access key, nearly the same words), and against
the glossary (tools/qorrcja/l10n/terms/): the source's texts that write a term in
another width, and the English pivot's renderings without the en-US word
of a term their source holds."""
import collections
import difflib
import os
import re
import unicodedata

from qorrcja.l10n import glossary, pivot, units
from qorrcja.shared import languages as suite_languages

# Katakana (full-width and half-width, with the sound marks and the
# prolonged sound mark) and Latin letters and digits of either width.
WORD = re.compile(r"[\u30A0-\u30FF\uFF66-\uFF9F]+|[A-Za-z0-9\uFF10-\uFF19\uFF21-\uFF3A\uFF41-\uFF5A]+")


def width(word):
    """'half', 'full' or 'mixed' for a word's characters."""
    kinds = {("half" if unicodedata.east_asian_width(c) in ("H", "Na") else "full") for c in word}
    return kinds.pop() if len(kinds) == 1 else "mixed"


def some(ids, shown=4):
    more = len(ids) - shown
    return ", ".join(ids[:shown]) + (" and %d more" % more if more > 0 else "")


def report(cat):
    lines = []

    def section(title, rows):
        """A heading with its count, then its rows; a blank line between sections."""
        if lines:
            lines.append("")
        lines.append("%s (%d):" % (title, len(rows)))
        lines.extend(rows)

    texts = [u for u in cat.units if not u.keep and u.source.strip()]
    # Words in two widths.
    forms = collections.defaultdict(lambda: collections.defaultdict(list))
    for u in texts:
        for m in WORD.finditer(u.shown):
            w = m.group(0)
            ids = forms[unicodedata.normalize("NFKC", w)][w]
            if u.id not in ids:
                ids.append(u.id)
    words = []
    for norm, spellings in sorted(forms.items()):
        widths = {width(w) for w in spellings}
        if len(spellings) > 1 and len(widths) > 1 and not re.fullmatch(r"[A-Za-z0-9]+", "".join(spellings)):
            words.append("  %s: " % norm + "; ".join('"%s" (%s) in %s' % (w, width(w), some(ids))
                                                      for w, ids in sorted(spellings.items())))
    section("Words written in half-width and in full-width forms", words)
    # Texts equal but for width, and labels worded two ways.
    labels = [u for u in texts if u.text.kind == "control" and units.access_keys(u.source)]
    same, two = [], []
    seen = set()
    at = collections.defaultdict(list)
    for u in labels:
        at[u.source].append(u.id)

    def pair(a, b):
        return '  "%s" (%s) and "%s" (%s)' % (a.source, ", ".join(at[a.source]), b.source, ", ".join(at[b.source]))

    for i, a in enumerate(labels):
        for b in labels[i + 1:]:
            if a.dialog == b.dialog or a.source == b.source:
                continue
            key = frozenset((a.source, b.source))
            if key in seen:
                continue
            na, nb = unicodedata.normalize("NFKC", a.source), unicodedata.normalize("NFKC", b.source)
            if na == nb:
                seen.add(key)
                same.append(pair(a, b))
            elif units.access_keys(a.source) == units.access_keys(b.source) and \
                    difflib.SequenceMatcher(None, na, nb).ratio() >= 0.75:
                seen.add(key)
                two.append(pair(a, b))
    section("Labels that differ only in the width of their characters", same)
    section("Labels with the same access key worded two ways across dialogs", two)
    # The glossary's terms: written otherwise in the source, and left out
    # of the English pivot.
    english = suite_languages.find("en-US")
    terms = glossary.terms(english)
    widths = []
    for t in terms:
        ids = [u.id for u in texts if glossary.fold(t.source) in glossary.fold(u.shown) and t.source not in u.shown]
        if ids:
            widths.append('  "%s" written in another width in %s' % (t.source, some(ids)))
    renderings = pivot.load() if os.path.exists(pivot.PATH) else {}
    unworded = []
    for u in texts:
        if u.id in renderings:
            missing = glossary.missing(u.shown, renderings[u.id], english)
            if missing:
                unworded.append("  %s: %s" % (u.id, "; ".join('"%s" (%s)' % (t.target, t.source) for t in missing)))
    section("Glossary terms written in another width in the source", widths)
    section("English renderings without the glossary's word for a term of their source", unworded)
    return "\n".join(lines) + "\n", (len(words), len(same), len(two), len(widths), len(unworded))
