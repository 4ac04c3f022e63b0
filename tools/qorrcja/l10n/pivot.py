"""The English pivot (tools/qorrcja/l10n/en-US.toml): a US English rendering of every
translated unit, which translators who do not read the Japanese source see
beside it. load() reads the renderings; exported() reads the units of an
export; problems() says where the renderings and the units disagree.
"""
import collections
import os
import tomllib

from lxml import etree

from qorrcja.l10n import checks
from qorrcja.l10n import units
from qorrcja.l10n import xliff
from qorrcja.shared import access_keys, languages

HERE = os.path.dirname(os.path.abspath(__file__))
PATH = os.path.join(HERE, "en-US.toml")

# A unit as the export gives it: its id, its source in plain text, whether it
# stays as it is (translate="no") and whether its "&" marks an access key.
Unit = collections.namedtuple("Unit", "id source keep mnemonic")

# The rules of the kit's check a rendering keeps to as a translation does:
# its line feeds, its leading and trailing blanks, and no character of the
# source's script left.
RULES = ("line-feeds", "blanks-at-ends", "source-script")


def load(path=None):
    """The renderings, unit id -> text."""
    with open(path or PATH, "rb") as f:
        data = tomllib.load(f)
    bad = [k for k, v in data.items() if not isinstance(v, str)]
    if bad:
        raise ValueError("%s: %s is not a text" % (path or PATH, bad[0]))
    return data


def exported(path):
    """The units of an export (tools/l10n.sh export), in its order."""
    tree = etree.parse(path, etree.XMLParser(resolve_entities=False, no_network=True))
    found = []
    for tu in tree.getroot().iter(xliff.X + "trans-unit"):
        source, _ = xliff.flatten(tu.find(xliff.X + "source"))
        found.append(Unit(tu.get("id"), source, tu.get("translate") == "no",
                          tu.get("{%s}accesskey" % xliff.KX) is not None))
    return found


def codes(text):
    return xliff.code_list(None, None, text)


def problems(found, renderings):
    """One line per disagreement, "unit ID: problem": a translated unit
    without a rendering, a rendering of no unit or of a kept one, a rendering
    that does not keep its source's codes, access key or emptiness, one the
    check's rules (RULES) find fault with, and one source text rendered in
    two wordings."""
    out = []
    first = {}
    by_id = {u.id: u for u in found}
    for uid in renderings:
        u = by_id.get(uid)
        if u is None:
            out.append("unit %s: rendered, but the library has no such unit" % uid)
        elif u.keep:
            out.append("unit %s: rendered, but the text stays as it is" % uid)
    for u in found:
        if u.keep:
            continue
        if u.id not in renderings:
            # A new text of the library lands here first: say where its rendering goes.
            out.append("unit %s: no rendering (write its English in tools/qorrcja/l10n/en-US.toml)" % u.id)
            continue
        text = renderings[u.id]
        if (text == "") != (u.source == ""):
            # Nothing else can be compared with an empty text.
            out.append("unit %s: %s, the source is %s" % (
                u.id, "empty" if text == "" else "not empty", "empty" if u.source == "" else "not empty"))
            continue
        if codes(text) != codes(u.source):
            out.append("unit %s: tokens and format specifiers %s, the source has %s"
                       % (u.id, [c for _, c in codes(text)], [c for _, c in codes(u.source)]))
        keys, src_keys = units.access_keys(text), units.access_keys(u.source)
        want = (1 if src_keys else 0) if u.mnemonic else len(src_keys)
        if len(keys) != want:
            out.append("unit %s: %d access keys, expected %d" % (u.id, len(keys), want))
        for _, finding in checks.findings(RULES, u.source, text, languages.find("en-US")):
            out.append("unit %s: %s" % (u.id, finding))
        other = first.setdefault(access_keys.label(u.source), u.id)
        if access_keys.label(renderings[other]) != access_keys.label(text):
            out.append("unit %s: %r, but the same source is %r in unit %s" % (u.id, text, renderings[other], other))
    return out
