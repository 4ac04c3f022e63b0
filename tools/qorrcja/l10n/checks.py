"""The checks a translation tool runs on each translated unit, as one table
of rules: each rule has a name, whether it is an error or a warning, and one
message. A translator accepts a deliberate case per unit, by the rule's
name, in a note of the unit (<note from="check">accept: numbers</note>; a
translator's comment of a PO file comes back as such a note) or in the
kit's attribute (kx:accept="numbers end-punctuation"); an accepted rule says
nothing about that unit.
"""
import collections
import re
import unicodedata

from qorrcja.l10n import glossary, units
from qorrcja.shared import access_keys  # the one access-key rule
from qorrcja.shared import languages as suite_languages

# The kit's own XML namespace (kx:accesskey, kx:accept, kx:control), which
# the XLIFF reader and writer take from here.
KX = "urn:x-kestrix:l10n"


class Rule:
    def __init__(self, name, error, message, test):
        self.name, self.error, self.message, self.test = name, error, message, test


class Unit:
    """What a rule sees of a unit: the catalogue's unit, its source and
    target as the file carries them (a switch's label without its value
    name), the target language and whether the file marks the target
    translated."""

    def __init__(self, cat, u, target, lang, final):
        self.cat, self.u, self.lang, self.final = cat, u, lang, final
        self.source, self.target = u.shown, target[len(u.prefix):]

    def plain(self, text):
        """The text without its tokens (in any case, as a translation may
        have written one) and format specifiers, by the one placeholder rule."""
        rule = units.placeholder_rule()
        return re.sub(r"(%s)|((?i:%s))" % (rule["format"], rule["token"]), " ", text)


# End punctuation of either width, as one mark: "：" is ":", "。" is ".".
END_MARKS = {":": ":", "：": ":", "?": "?", "？": "?", "!": "!", "！": "!", ".": ".", "。": ".", "．": ".",
             "…": "...", "...": "..."}
def end_mark(text):
    # A Japanese label's key stands before its end mark: "位置(&P):".
    t = access_keys.label(text).rstrip()
    if t.endswith("..."):
        return "..."
    return END_MARKS.get(t[-1:]) if t else None


def end_punctuation(c):
    want = end_mark(c.source)
    if want is None:
        return None
    got = end_mark(c.target)
    if got != want:
        return {"source": want, "target": got or "no mark"}
    return None


def numbers(c):
    def found(text):
        return collections.Counter(re.findall(r"\d+", unicodedata.normalize("NFKC", c.plain(text))))
    want, got = found(c.source), found(c.target)
    if want == got:
        return None
    return {"lost": " ".join(sorted((want - got).elements())) or "none",
            "added": " ".join(sorted((got - want).elements())) or "none"}


BLANK = " \t\u3000"


def blanks_at_ends(c):
    def ends(text):
        return len(text) - len(text.lstrip(BLANK)), len(text) - len(text.rstrip(BLANK))
    want, got = ends(c.source), ends(c.target)
    if want == got:
        return None
    return {"source": "%d leading and %d trailing" % want, "target": "%d leading and %d trailing" % got}


def double_blank(c):
    def doubles(text):
        return len(re.findall("[%s]{2,}" % BLANK, text.strip(BLANK)))
    if doubles(c.target) > doubles(c.source):
        return {"at": repr(re.search("\\S*[%s]{2,}\\S*" % BLANK, c.target.strip(BLANK)).group(0))}
    return None


def line_feeds(c):
    want, got = c.source.count("\n"), c.target.count("\n")
    return {"source": want, "target": got} if want != got else None


def key_before_blank(c):
    if not c.u.mnemonic or not access_keys.blank_marks(c.target):
        return None
    return {"text": repr(c.target)}


def access_key_count(c):
    src = access_keys.pressed_keys(c.source) if c.u.mnemonic else []
    if len(src) != 1:
        return None
    # A mark before a blank is one the translator meant: key_before_blank
    # names it.
    n = len(access_keys.pressed_keys(c.target)) + len(access_keys.blank_marks(c.target))
    return {"count": n, "key": src[0]} if n != 1 else None


def source_script(c):
    found = c.lang.foreign_characters(c.plain(c.target), suite_languages.source())
    if not found:
        return None
    return {"characters": " ".join("U+%04X %s" % (ord(ch), ch) for ch in found[:8]),
            "scripts": ", ".join(c.lang.scripts)}


def counted_word(c):
    if c.lang.plural_forms < 2:
        return None
    m = re.search(r"(%[-+ #0]*\d*(?:hh|h|ll|l|I64)?[diu])[ \u00a0]*([^\W\d_][\w-]*)", c.target)
    return {"text": m.group(1) + " " + m.group(2), "plurals": c.lang.plural_forms} if m else None


def glossary_term(c):
    missing = glossary.missing(c.source, c.target, c.lang)
    if not missing:
        return None
    return {"terms": "; ".join('"%s" (%s)' % (t.target, t.source) for t in missing)}


# The rules of a translated unit (its target differs from its source).
RULES = [
    Rule("end-punctuation", False, "ends in {target}, the source in {source}", end_punctuation),
    # A warning: a language may write a number otherwise ("16.7M" as
    # "1670万").
    Rule("numbers", False, "numbers differ from the source's: {lost} lost, {added} added", numbers),
    Rule("blanks-at-ends", True, "{target} blanks, the source has {source}: the components join texts at their "
         "blanks", blanks_at_ends),
    Rule("double-blank", False, "a double blank the source does not have: {at}", double_blank),
    Rule("line-feeds", True, "{target} line feeds, the source has {source}", line_feeds),
    Rule("access-key-blank", True, "an access key before a blank in {text}: the control underlines the blank and no "
         "key reaches it", key_before_blank),
    Rule("access-keys", True, "{count} access keys, the source has one (&{key})", access_key_count),
    Rule("source-script", True, "characters of the source's script left in the translation: {characters} "
         "(the language writes {scripts})", source_script),
    Rule("counted-word", False, "a number before a counted word ({text}): a string table holds one form, the "
         "language counts in {plurals}", counted_word),
    Rule("glossary", False, "the glossary's {terms} not in the translation", glossary_term),
]

# A translated target equal to its source, in a language that does not
# write the source's script: an error in a final check.
UNTRANSLATED = Rule("untranslated", False, "marked translated, but the target is its source, in a script the "
                    "language does not write (it writes {scripts})", None)
# A source the file translates in two ways.
TWO_WAYS = Rule("two-ways", False, "the same source is translated as {other} in unit {unit}", None)

BY_NAME = {r.name: r for r in RULES + [UNTRANSLATED, TWO_WAYS]}


def accepted(tu, kx_ns=KX):
    """The rules a unit's translator accepted: (names, unknown names)."""
    names = (tu.get("{%s}accept" % kx_ns) or "").split()
    for note in tu.iter("{*}note"):
        if note.get("from") not in ("check", "po-translator", "translator"):
            continue
        # A PO entry's translator comments come back as one note, a line each.
        for line in (note.text or "").splitlines():
            if line.strip().startswith("accept:"):
                names += line.strip()[len("accept:"):].replace(",", " ").split()
    return set(names) & set(BY_NAME), sorted(set(names) - set(BY_NAME))


def run(cat, u, target, lang, accept=frozenset(), final=False):
    """The findings of a unit's target as (rule, text)."""
    if target == u.source:
        return []
    c = Unit(cat, u, target, lang, final)
    found = []
    for rule in RULES:
        if rule.name in accept:
            continue
        got = rule.test(c)
        if got:
            found.append((rule, rule.message.format(**got)))
    return found


class Text:
    """A bare source text, as the rules see a unit: the English pivot's
    renderings are checked against their sources with them."""

    def __init__(self, source, mnemonic=False):
        self.source = self.shown = source
        self.prefix, self.mnemonic, self.keep = "", mnemonic, None


def findings(names, source, target, lang, mnemonic=False):
    """The findings of the named rules on a bare text pair, as (rule, text)."""
    return [(rule, text) for rule, text in run(None, Text(source, mnemonic), target, lang, set(BY_NAME) - set(names))]


def untranslated(u, target, lang):
    """The finding of a translated target equal to its source where the
    target language does not write the source's script, or None."""
    if u.keep or target != u.source or not u.source.strip():
        return None
    found = lang.foreign_characters(u.shown, suite_languages.source())
    if not found:
        return None
    return UNTRANSLATED.message.format(scripts=", ".join(lang.scripts))


def strip_keys(text):
    return access_keys.shown(text)


def two_ways(cat, targets, translated):
    """(unit id, text) for each translated unit whose source another unit
    translates otherwise (access keys aside: each dialog takes its own)."""
    first = {}
    found = []
    for u in cat.units:
        if u.id not in translated or u.keep:
            continue
        # A switch's value name is no part of its text: two switches of one
        # label keep names of their own.
        t = targets[u.id][len(u.prefix):]
        other = first.get(u.shown)
        if other is not None and strip_keys(other[1]) != strip_keys(t):
            found.append((u.id, TWO_WAYS.message.format(other=repr(other[1]), unit=other[0])))
        first.setdefault(u.shown, (u.id, t))
    return found
