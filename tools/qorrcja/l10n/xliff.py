"""XLIFF 1.2 for the library: writing the export, reading a translated file
back, and checking it before anything is built or written.

A unit's text is plain text with protected inline codes: tokens and format
specifiers as <ph ctype="x-token|x-format">, line feeds as <ph ctype="lb">
holding the line feed (<x ctype="lb"/> is read as one too). Every unit is
xml:space="preserve": its leading and trailing blanks and line feeds are
part of the text. A switch's unit holds its label only; the kit keeps the
registry value name in front of it. Access keys stay in the text as "&".
"""
import collections
import os
import re
import unicodedata

from lxml import etree

from qorrcja.l10n import checks, layout, units

from qorrcja.shared import access_keys
from qorrcja.shared import languages as suite_languages
from qorrcja.shared.tool_error import ToolError

NS = "urn:oasis:names:tc:xliff:document:1.2"
NS_11 = "urn:oasis:names:tc:xliff:document:1.1"
KX = checks.KX
X = "{%s}" % NS


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def attr(s):
    return esc(s).replace('"', "&quot;").replace("\n", "&#10;")


def inline(cat, u, text):
    out, n = [], 0
    for ctype, s in cat.segments(u, text):
        if ctype == "text":
            out.append(esc(s))
            continue
        n += 1
        # A line feed is a <ph> holding it, not an <x/>: tools that flatten
        # codes into their content (xliff2po) then keep it.
        out.append('<ph id="%d" ctype="%s">%s</ph>' % (n, ctype, esc(s)))
    return "".join(out)


def export(cat, targets=None, target_language=None, states=None, alternatives=None, pictures=None, rects=None):
    """The XLIFF document, one <file> per script. targets: unit id -> text
    written as <target> (None: no targets); states: unit id -> the target's
    state where the kit's own (final, translated, needs-translation) is not
    it; alternatives: unit id -> [Alternative] written as <alt-trans>, the
    references a translation tool shows beside the source; pictures: unit id
    -> the path of its picture, named in its context; rects: a layout of
    the translation's own (dialog -> {"dialog" or control index: rect})
    written in place of the source's."""
    states = states or {}
    rects = layout.merged(cat.lib, rects or {})
    pictures = pictures or {}
    alternatives = alternatives or {}
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- The texts of qorrcja_.dll for translation (tools/l10n.sh export). -->',
           '<xliff version="1.2" xmlns="%s" xmlns:kx="%s">' % (NS, KX)]
    by_file = collections.OrderedDict()
    for u in cat.units:
        by_file.setdefault(os.path.relpath(u.text.info["file"], cat.root), []).append(u)
    lang = ' target-language="%s"' % attr(target_language) if target_language else ""
    target_lang = suite_languages.find(target_language) if target_language else None
    for path, us in by_file.items():
        out.append('<file original="%s" source-language="%s"%s datatype="winres">'
                   % (attr(path), suite_languages.source().tag, lang))
        out.append("<body>")
        group = None
        for u in us:
            if u.dialog != group:
                if group is not None:
                    out.append("</group>")
                group = u.dialog
                if group is not None:
                    out.extend(dialog_group(cat, group, rects[group]))
            a = ['id="%s"' % attr(u.id), 'resname="%s"' % attr(u.resname), 'restype="%s"' % u.restype,
                 'xml:space="preserve"']
            rect = u.text.info["control"]["rect"] if u.text.kind == "control" else None
            if rect:
                a.append('coord="%s"' % layout.coord(rects[u.dialog][u.text.info["control"]["index"]]))
            if u.keep:
                a.append('translate="no"')
            if u.room:
                room = room_in(u, target_lang)
                a.append('maxwidth="%d"' % room[0])
                if room[1] is not None:
                    a.append('maxheight="%d"' % room[1])
                a.append('size-unit="pixel"')
            keys = units.access_keys(u.source) if u.mnemonic else []
            if keys:
                a.append('kx:accesskey="%s"' % attr(" ".join(keys)))
            if u.dialog is not None:
                a.append('kx:dialog="%d"' % u.dialog)
            state = None
            if targets is not None and u.id in targets:
                t = targets[u.id]
                state = states.get(u.id) or ("final" if u.keep else
                                             ("needs-translation" if t == u.source else "translated"))
            if isinstance(state, tuple):
                # A carried unit keeps the state and approval it had.
                state, approved = state
                if approved:
                    a.append('approved="%s"' % attr(approved))
            elif state is not None and ready(state) and (u.keep or targets[u.id] != u.source):
                # The kit's own translations (kept texts, the pseudo-
                # translation) are approved: xliff2po takes a target
                # without approval for a fuzzy one.
                a.append('approved="yes"')
            out.append("<trans-unit %s>" % " ".join(a))
            out.append("<source>%s</source>" % inline(cat, u, u.shown))
            if targets is not None and u.id in targets:
                t = targets[u.id]
                if not t.startswith(u.prefix):
                    raise ValueError("unit %s: target without the switch's value name" % u.id)
                out.append('<target%s>%s</target>' % (' state="%s"' % attr(state) if state else "",
                                                      inline(cat, u, t[len(u.prefix):])))
            if u.id in pictures:
                out.append('<context-group name="picture" purpose="location"><context context-type="x-picture">'
                           '%s</context></context-group>' % esc(pictures[u.id]))
            for note in u.notes:
                out.append("<note>%s</note>" % esc(note))
            if u.room and room_in(u, target_lang) != u.room:
                out.append("<note>room in a %s dialog (%s %d pt): %s px, from the preview's %s px in the source's "
                           "font</note>" % (target_lang.tag, target_lang.dialog_font[0], target_lang.dialog_font[1],
                                            " x ".join(str(x) for x in room_in(u, target_lang) if x is not None),
                                            " x ".join(str(x) for x in u.room if x is not None)))
            if u.id in pictures:
                out.append("<note>where it is seen: %s (its control framed)</note>" % esc(pictures[u.id]))
            for alt in alternatives.get(u.id, []):
                out.append('<alt-trans origin="%s"%s%s>' % (
                    attr(alt.origin), ' match-quality="%d"' % alt.quality if alt.quality is not None else "",
                    ' xml:lang="%s"' % attr(alt.language)))
                if alt.source is not None:
                    out.append('<source xml:lang="%s">%s</source>' % (suite_languages.source().tag,
                                                                      inline(cat, u, alt.source)))
                out.append('<target xml:lang="%s">%s</target>' % (attr(alt.language), inline(cat, u, alt.target)))
                out.append("</alt-trans>")
            out.append("</trans-unit>")
        if group is not None:
            out.append("</group>")
        out.append("</body>")
        out.append("</file>")
    out.append("</xliff>")
    return "\n".join(out) + "\n"


def dialog_group(cat, number, rects):
    """The opening of a dialog's <group>: its size as its coord, and the
    rectangles of its controls that have no text, which a translation may
    move too (<kx:control>, by their place in the template)."""
    d = cat.lib.dialogs[number]
    out = ['<group id="dialog-%d" resname="%s" restype="dialog"%s>'
           % (number, attr(d["name"]), ' coord="%s"' % layout.coord(rects["dialog"]) if d["rect"] else "")]
    for c in d["controls"]:
        if c["text"] is None and c["rect"]:
            out.append('<kx:control index="%d" id="%d" class="%s" coord="%s"/>'
                       % (c["index"], c["id"], attr(c["cls"]), layout.coord(rects[c["index"]])))
    return out


def earlier_layout(path, cat):
    """The layout of an earlier translation file where it is its own, as
    the export carries it forward; a rectangle the library no longer has, or
    one that would now be refused, is left behind."""
    root, ns = parse(path)
    if root is None:
        return {}
    tr = Translation()
    problems = read_layout(root, "{%s}" % ns, cat, tr)
    bad = {p.unit for p in problems}
    return {n: rects for n, rects in tr.layout.items() if "dialog-%d" % n not in bad and
            not any(u.startswith("dialog-%d-" % n) or u.startswith("dialog-%d " % n) for u in bad if u)}


class LayoutError(ToolError):
    """A file whose layout the kit cannot write."""


class Alternative:
    """An <alt-trans>: a target in `language` from `origin`, and the source it
    translated where that is not the unit's own."""

    def __init__(self, origin, language, target, source=None, quality=None):
        self.origin, self.language, self.target, self.source = origin, language, target, source
        self.quality = quality  # match-quality, per cent, of a memory's offer


class Earlier:
    """A unit of an earlier translation file, as the export carries it
    forward."""

    def __init__(self, uid, source, target, state, pair, line):
        # state: as the build takes it; pair: (state, approved) as the file
        # writes them, None where it writes none.
        self.id, self.source, self.target, self.state, self.pair, self.line = (
            uid, source, target, state, pair, line)


def parse(path):
    """The root element and namespace of an XLIFF file, or a Problem that
    refuses it."""
    if not os.path.isfile(path):
        return None, Problem(None, None, "no such file")
    try:
        line = doctype_line(path)
        if line:
            return None, Problem(line, None, "a DOCTYPE declaration: an XLIFF file has none, and the kit reads no "
                                 "DTD and no entities it declares")
        tree = etree.parse(path, etree.XMLParser(resolve_entities=False, no_network=True))
    except etree.XMLSyntaxError as e:
        line, column = e.position if e.position else (None, None)
        msg = re.sub(r", line \d+, column \d+$", "", e.msg)
        return None, Problem(line, None, "malformed XML at column %s: %s" % (column, msg))
    except OSError as e:
        return None, Problem(None, None, "cannot read the file: %s" % e)
    root = tree.getroot()
    # po2xliff writes XLIFF 1.1, whose elements the kit reads the same way.
    ns = etree.QName(root).namespace
    if etree.QName(root).localname != "xliff" or ns not in (NS, NS_11):
        return None, Problem(root.sourceline, None, "not an XLIFF 1.2 document (root <%s>)" % root.tag)
    return root, ns


def earlier(path):
    """The units of an earlier translation file that have a target: (unit id
    -> Earlier, its target language, None) or (None, None, Problem)."""
    root, ns = parse(path)
    if root is None:
        return None, None, ns
    X = "{%s}" % ns
    found = {}
    for tu in root.iter(X + "trans-unit"):
        src, tgt = tu.find(X + "source"), tu.find(X + "target")
        if src is None or tgt is None or tu.get("translate") == "no":
            continue
        try:
            source, _ = flatten(src)
            target, _ = flatten(tgt)
        except ValueError as e:
            return None, None, Problem(tu.sourceline, tu.get("id"), str(e))
        state = state_of(tu, tgt, target != "")
        # A copy of the source that nobody translated carries nothing.
        if target == "" or (target == source and not ready(state)):
            continue
        found[tu.get("id")] = Earlier(tu.get("id"), source, target, state, pair_of(tu, tgt), tu.sourceline)
    languages = {f.get("target-language") for f in root.iter(X + "file")} - {None}
    return found, (languages.pop() if len(languages) == 1 else None), None


def carry_forward(cat, old, language):
    """An earlier translation carried to the library as it is now: (targets,
    states, alternatives, gone), states as (state, approved) pairs. A unit
    whose source is unchanged keeps its target, state and approval as they
    were; one whose source changed keeps its target for review, with the old
    source and target beside it; the earlier units the library no longer has
    are gone."""
    targets, states, alternatives = {}, {}, {}
    for u in cat.units:
        targets[u.id] = u.source
        e = old.get(u.id)
        if e is None or u.keep:
            continue
        targets[u.id] = u.prefix + e.target
        if e.source == u.shown:
            states[u.id] = e.pair
        else:
            states[u.id] = ("needs-review-translation", None)
            alternatives[u.id] = [Alternative("earlier translation (the source changed)", language, e.target,
                                              e.source)]
    gone = [e for uid, e in old.items() if uid not in cat.by_id]
    return targets, states, alternatives, gone


class Problem:
    def __init__(self, line, unit, text, error=True):
        self.line, self.unit, self.text, self.error = line, unit, text, error

    def format(self, path):
        where = "%s:%s" % (path, self.line) if self.line else path
        return "%s: %s%s%s" % (where, "error" if self.error else "warning",
                               ": unit %s" % self.unit if self.unit else "", ": " + self.text)


def flatten(el):
    """The text of a <source> or <target>, codes back in their native form,
    and the codes as (ctype, text) in order."""
    parts, codes = [el.text or ""], []
    for child in el:
        tag = etree.QName(child).localname
        if tag == "x" and child.get("ctype") == "lb":
            parts.append("\n")
            codes.append(("lb", "\n"))
        elif tag == "ph":
            s = "".join(child.itertext())
            parts.append(s)
            codes.append((child.get("ctype"), s))
        elif tag in ("g", "mrk"):
            inner, c = flatten(child)
            parts.append(inner)
            codes.extend(c)
        elif tag in ("x", "bx", "ex"):
            # A placeholder the kit did not write holds nothing it could put
            # back: dropping it would lose whatever it stood for.
            raise ValueError("an inline code <%s%s%s/> (line %d) stands for nothing the library holds; "
                             "the kit writes line feeds, tokens and format specifiers as <ph>"
                             % (tag, ' id="%s"' % child.get("id") if child.get("id") else "",
                                ' ctype="%s"' % child.get("ctype") if child.get("ctype") else "", child.sourceline))
        else:
            raise ValueError("<%s> (line %d) in a text: the kit reads <ph>, <g>, <mrk> and <x ctype=\"lb\"/>"
                             % (tag, child.sourceline))
        parts.append(child.tail or "")
    return "".join(parts), codes


class Translation:
    """A read translation file: target language and, per unit, its line and
    target text (the source where a unit has no target)."""

    def __init__(self):
        self.language = None
        self.lang = None    # its entry of tools/qorrcja/shared/languages.toml
        self.targets = {}   # id -> text
        self.lines = {}     # id -> line
        self.states = {}    # id -> its state as check counts it
        self.pending = {}   # id -> why a unit with a target is not built (it keeps its source)
        self.layout = {}    # dialog -> {"dialog" or control index: rect}, where it is not the source's
        self.pairs = {}     # id -> (state, approved) as the file means them
        self.accepted = {}  # id -> the names of the check's rules its translator accepted


# XLIFF 1.2 target states: those of a unit not yet translated, and those of
# one whose translation waits for review.
NOT_TRANSLATED = {"new", "needs-translation", "needs-adaptation", "needs-l10n"}
NEEDS_REVIEW = {"needs-review-translation", "needs-review-adaptation", "needs-review-l10n"}
# Only what is not text waits for review: the layout fit proposed.
LAYOUT_REVIEW = "needs-review-l10n"
# Where a file's problems stop being listed one by one.
LISTED = 50


def state_of(tu, tgt, has_target):
    """The state of a unit as the build takes it: its target's state, "new"
    without a target, "translated" for a target without one; a target
    marked approved="no" waits for review. A target without approved is
    built: approval is a reviewer's mark on top of a translation."""
    if not has_target:
        return "new"
    return effective(*pair_of(tu, tgt))


def effective(state, approved):
    state = state or "translated"
    if state not in NOT_TRANSLATED and state not in NEEDS_REVIEW and approved == "no":
        return "not approved"
    return state


# The kit's PO file keeps each target's XLIFF state and approval in a
# translator's comment, which po2xliff brings back as a note.
PAIR_NOTE = "kx-state: %s, approved: %s"
PAIR_NOTE_RE = re.compile(r"^kx-state: (\S+), approved: (yes|no|none)$", re.M)


def pair_note(pair):
    return PAIR_NOTE % (pair[0] or "none", pair[1] or "none")


def pair_of(tu, tgt):
    """A unit's (state, approved) as its file means them: its target's state
    and its approved attribute (None where absent). A unit that went through
    the kit's PO file has the pair it had before, as the PO file's comment
    says, unless the entry's fuzzy flag changed meanwhile: a translator who
    finished an entry made it translated, one who marked it fuzzy sent it
    to review."""
    state = tgt.get("state") if tgt is not None else None
    approved = tu.get("approved")
    for note in tu.iter("{*}note"):
        m = PAIR_NOTE_RE.search(note.text or "") if note.get("from") in ("po-translator", "translator") else None
        if not m:
            continue
        was = tuple(None if g == "none" else g for g in m.groups())
        # po2xliff approves the entries that are not fuzzy.
        fuzzy_now, fuzzy_then = approved != "yes", not ready(effective(*was))
        if fuzzy_now == fuzzy_then:
            return was
        return ("needs-review-translation", None) if fuzzy_now else ("translated", None)
    return state, approved


def ready(state):
    return state not in NOT_TRANSLATED and state not in NEEDS_REVIEW and state != "not approved"


def doctype_line(path):
    """The line of a DOCTYPE declaration in the file's prolog, or None."""
    with open(path, "rb") as f:
        head = f.read(1 << 16)
    m = re.search(rb"<!DOCTYPE", head)
    if not m:
        return None
    root = re.search(rb"<[A-Za-z_]", head)
    if root and root.start() < m.start():
        return None
    return head.count(b"\n", 0, m.start()) + 1


def read(path, cat, language=None, final=False):
    """Reads and checks a translation file: (Translation or None, problems).
    language: the target language where the file names none. A unit not
    translated or waiting for review keeps its source; with final, it is an
    error."""
    problems = []
    root, ns = parse(path)
    if root is None:
        return None, [ns]
    X = "{%s}" % ns
    tr = Translation()
    strays = [el for el in root.iter("{*}trans-unit") if etree.QName(el).namespace != ns]
    if strays:
        # po2xliff -t appends the PO's units to the template as a <file> of
        # XLIFF 1.1 rather than merging them: their translations would be lost.
        problems.append(Problem(strays[0].sourceline, None, "%d units of another XLIFF version (%s) in the file; "
                                "they are not read (po2xliff -t appends; run po2xliff without -t)"
                                % (len(strays), etree.QName(strays[0]).namespace)))
    languages = {f.get("target-language") for f in root.iter(X + "file")}
    languages.discard(None)
    if len(languages) > 1:
        problems.append(Problem(None, None, "files with different target languages: %s" % ", ".join(sorted(languages))))
    if not languages and not language:
        # A file from po2xliff names its language only in the PO header.
        for tu in root.iter(X + "trans-unit"):
            if tu.get("restype") == "x-gettext-domain-header":
                m = re.search(r"^Language: *(\S+)", "".join(tu.find(X + "source").itertext()), re.M)
                language = m.group(1).replace("_", "-") if m else None
    tr.language = languages.pop() if languages else language
    try:
        tr.lang = suite_languages.find(tr.language)
    except suite_languages.LanguageError as e:
        return None, problems + [Problem(None, None, str(e))]
    seen = {}
    for tu in root.iter(X + "trans-unit"):
        uid = tu.get("id")
        line = tu.sourceline
        if uid not in cat.by_id:
            # A unit that went through a PO file comes back from po2xliff
            # with a number for its id and the kit's id as its location.
            where = [c.text for c in tu.iter(X + "context") if c.get("context-type") == "sourcefile"]
            if len(where) == 1 and where[0] in cat.by_id:
                uid = where[0]
            elif tu.get("restype") == "x-gettext-domain-header":
                continue  # the PO file's header, which po2xliff keeps as a unit
        if uid in seen:
            problems.append(Problem(line, uid, "duplicated (first at line %d)" % seen[uid]))
            continue
        seen[uid] = line
        u = cat.by_id.get(uid)
        if u is None:
            problems.append(Problem(line, uid, "unknown unit: the library has no such text"))
            continue
        src = tu.find(X + "source")
        tgt = tu.find(X + "target")
        extra = [el for tag in ("source", "target") for el in tu.findall(X + tag)[1:]]
        if extra:
            problems.append(Problem(extra[0].sourceline, uid, "a second <%s>: a unit holds one source and one "
                                    "target, and the kit cannot tell which to build"
                                    % etree.QName(extra[0]).localname))
            continue
        try:
            source, _ = flatten(src) if src is not None else (None, [])
            target, codes = flatten(tgt) if tgt is not None else (u.shown, None)
            # An empty target is an untranslated unit, as translation tools
            # write it (pomerge, po2xliff).
            if target == "" and u.shown != "":
                target = u.shown
        except ValueError as e:
            problems.append(Problem(line, uid, str(e)))
            continue
        if source != u.shown:
            problems.append(Problem(line, uid, "source differs from the library's text (%r): export again"
                                    % u.shown))
            continue
        if u.prefix and "\\" in target:
            problems.append(Problem(tgt.sourceline, uid, "a backslash in a switch's label: the component splits "
                                    "the text at its only backslash"))
            continue
        target = u.prefix + target
        tr.lines[uid] = (tgt.sourceline if tgt is not None else line)
        state = "final" if u.keep and target == u.source else \
            state_of(tu, tgt, tgt is not None and flatten(tgt)[0] != "")
        tr.states[uid] = state
        tr.pairs[uid] = pair_of(tu, tgt)
        accept, unknown = checks.accepted(tu)
        tr.accepted[uid] = accept
        for name in unknown:
            problems.append(Problem(line, uid, "accepts %s, which is no rule of the check (%s)"
                                    % (name, ", ".join(sorted(checks.BY_NAME)))))
        if ready(state) and "untranslated" not in accept:
            untranslated = checks.untranslated(u, target, tr.lang)
            if untranslated:
                problems.append(Problem(tr.lines[uid], uid, untranslated + (
                    ": a final build takes only translations" if final else ""), error=final))
        # A unit not translated or waiting for review: a draft build shows
        # the source in its place, a final build refuses the file. Kept and
        # blank texts need no translator.
        if not ready(state) and not u.keep and u.source.strip():
            if final:
                problems.append(Problem(tr.lines[uid], uid, "state %s: a final build takes only translated, "
                                        "approved units" % state))
                continue
            # A layout waiting for review (fit writes it so) has a text that
            # is translated: a draft build shows both, to be looked at.
            if state != LAYOUT_REVIEW:
                if target != u.source:
                    tr.pending[uid] = state
                target = u.source
        tr.targets[uid] = target
        problems.extend(check_unit(cat, u, target, tr.lines[uid], tr.lang, accept))
    if seen and not any(uid in cat.by_id for uid in seen):
        # Another library's file: one line says so, not one per unit.
        return None, [Problem(None, None, "none of the file's %d units is a text of this library: "
                              "is it another library's file?" % len(seen))]
    for u in cat.units:
        if u.id not in seen:
            problems.append(Problem(None, u.id, "missing from the file"))
    problems.extend(check_dialog_keys(cat, tr))
    translated = {uid for uid, t in tr.targets.items() if t != cat.by_id[uid].source}
    for uid, text in checks.two_ways(cat, tr.targets, translated):
        if "two-ways" not in tr.accepted.get(uid, ()):
            problems.append(Problem(tr.lines.get(uid), uid, text, error=False))
    problems.extend(moved_untranslated(cat, tr))
    problems.extend(read_layout(root, X, cat, tr))
    return tr, problems


def read_layout(root, X, cat, tr):
    """The file's layout where it differs from the source's (tr.layout:
    dialog -> {"dialog" or control index: rect}) and its problems: a coord
    that is not four numbers, one on a rectangle the scripts do not write as
    numbers, and what layout.problems finds."""
    problems, where = [], {}
    tr.layout = {}
    source = layout.source(cat.lib)

    def take(el, number, key, uid):
        text = el.get("coord")
        if text is None:
            return
        try:
            rect = layout.parse_coord(text)
        except ValueError as e:
            problems.append(Problem(el.sourceline, uid, str(e)))
            return
        if key not in source.get(number, {}):
            problems.append(Problem(el.sourceline, uid, "a coord on a rectangle the scripts do not write as numbers"))
        elif rect != source[number][key]:
            tr.layout.setdefault(number, {})[key] = rect
            where[(number, key)] = (el.sourceline, uid)

    for g in root.iter(X + "group"):
        m = re.fullmatch(r"dialog-(\d+)", g.get("id") or "")
        if m and int(m.group(1)) in cat.lib.dialogs:
            number = int(m.group(1))
            take(g, number, "dialog", g.get("id"))
            for c in g.iter("{%s}control" % KX):
                index = c.get("index")
                if index and index.isdigit():
                    take(c, number, int(index), "%s control %s" % (g.get("id"), index))
    for tu in root.iter(X + "trans-unit"):
        u = cat.by_id.get(tu.get("id"))
        if u is not None and u.text.kind == "control":
            take(tu, u.dialog, u.text.info["control"]["index"], u.id)
    for number, index, text in layout.problems(cat.lib, tr.layout):
        line, uid = where.get((number, index), where.get((number, "dialog"), (None, "dialog-%d" % number)))
        problems.append(Problem(line, uid, text))
    return problems


def moved_untranslated(cat, tr):
    """Warnings for the untranslated strings that move with their block into
    the target language: a block takes one language, so a translated string
    takes its fifteen neighbours along, and Japanese among them is then
    labelled as another language."""
    if tr.lang is None or tr.lang.langid == suite_languages.source().langid:
        return []
    translated = {u for u in cat.units if u.id in tr.targets and tr.targets[u.id] != u.source}
    blocks = {u.text.info["number"] >> 4 for u in translated if u.text.kind == "string"}
    dialogs = {u.dialog for u in translated if u.dialog is not None}
    found = []
    if tr.lang.font_file and tr.lang.dialog_font:
        # A string the components put into a translated dialog is drawn in
        # the dialog's new font, which may lack the source's characters.
        for u in cat.units:
            if u in translated or u.keep or u.text.kind != "string":
                continue
            shown = sorted({d for d, _ in u.places if d in dialogs})
            missing = tr.lang.missing_glyphs(u.source) if shown else []
            if missing:
                found.append(Problem(tr.lines.get(u.id), u.id, "not translated, yet shown in translated dialog%s %s, "
                                     "whose font (%s) has no glyph for %s" % (
                                         "s" * (len(shown) > 1), ", ".join(map(str, shown)), tr.lang.preview_font,
                                         " ".join("U+%04X %s" % (ord(c), c) for c in missing[:8])), error=False))
    for u in cat.units:
        if u.text.kind != "string" or u in translated or u.keep or u.text.info["number"] >> 4 not in blocks:
            continue
        if any(ord(c) > 0x7F for c in u.source):
            n = u.text.info["number"]
            found.append(Problem(tr.lines.get(u.id), u.id, "not translated, yet moves into %s with string block "
                                 "%d (strings %d-%d), which holds a translated string"
                                 % (tr.lang.tag, (n >> 4) + 1, n & ~15, (n & ~15) + 15), error=False))
    return found


def code_list(cat, u, text):
    """The tokens and format specifiers of a text, as written in it (also
    where a translation writes them as plain text)."""
    found = []
    # A token is found in any case, so that one a translation wrote in
    # lower case counts as changed, not as plain text.
    rule = units.placeholder_rule()
    for m in re.finditer(r"(%s)|((?i:%s))" % (rule["format"], rule["token"]), text):
        if m.group(1):
            if m.group(1) != "%%":
                found.append(("format specifier", m.group(1)))
        else:
            found.append(("token", m.group(2)))
    return found


# Characters that reorder the text around them or are not shown at all.
BIDI = set("\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069")
# A string table entry counts its length in 16 bits.
STRING_LIMIT = 0xFFFF


def check_unit(cat, u, target, line, lang, accept=frozenset()):
    problems = []
    if u.text.kind == "string" and len(target.encode("utf-16-le")) // 2 > STRING_LIMIT:
        problems.append(Problem(line, u.id, "%d UTF-16 units long: a string of the library holds at most %d"
                                % (len(target.encode("utf-16-le")) // 2, STRING_LIMIT)))
        return problems
    odd = sorted({c for c in target if c not in u.source and (c in BIDI or (
        unicodedata.category(c) == "Cc" and c != "\n"))})
    if odd:
        problems.append(Problem(line, u.id, "%s the source does not have: %s" % (
            "control characters" if len(odd) > 1 else "a control character",
            " ".join("U+%04X%s" % (ord(c), " (bidirectional)" if c in BIDI else "") for c in odd)), error=False))
    if u.keep and target != u.source:
        problems.append(Problem(line, u.id, "changed, but stays as it is (%s)" % u.keep))
        return problems
    if target == u.source:
        return problems
    want = collections.Counter(code_list(cat, u, u.source))
    got = collections.Counter(code_list(cat, u, target))
    lost, added = want - got, got - want
    for kind in ("token", "format specifier"):
        lo = sorted(s for k, s in lost.elements() if k == kind)
        ad = sorted(s for k, s in added.elements() if k == kind)
        if len(lo) == 1 and len(ad) == 1:
            problems.append(Problem(line, u.id, "%s %s renamed to %s" % (kind, lo[0], ad[0])))
            continue
        for s in lo:
            problems.append(Problem(line, u.id, "%s %s lost" % (kind, s)))
        for s in ad:
            problems.append(Problem(line, u.id, "%s %s added" % (kind, s)))
    if [s for k, s in code_list(cat, u, u.source) if k == "format specifier"] != \
            [s for k, s in code_list(cat, u, target) if k == "format specifier"] and not lost and not added:
        problems.append(Problem(line, u.id, "format specifiers in another order: the components pass them in order"))
    for rule, text in checks.run(cat, u, target, lang, accept):
        problems.append(Problem(line, u.id, text, error=rule.error))
    if u.ansi:
        bad = sorted({c for c in target if not encodable(c, lang.python_codec)})
        if bad:
            problems.append(Problem(line, u.id, "read through LoadStringA: code page %d (%s) cannot carry %s"
                                    % (lang.ansi_code_page, lang.tag,
                                       " ".join("U+%04X %s" % (ord(c), c) for c in bad))))
    if lang.font_file and lang.dialog_font:
        missing = lang.missing_glyphs(target)
        if missing:
            problems.append(Problem(line, u.id, "%s, the font the %s preview draws with, has no glyph for %s"
                                    % (lang.preview_font, lang.tag,
                                       " ".join("U+%04X %s" % (ord(c), c) for c in missing)), error=False))
    if u.room and target != u.source:
        problems.extend(room_estimate(cat, u, target, line, lang))
    return problems


def encodable(c, code_page):
    try:
        c.encode(code_page)
        return True
    except UnicodeEncodeError:
        return False


_fonts = {}


def font_of(lang):
    """The font a dialog in `lang` is drawn with, at its size in pixels
    (96 dots per inch), as the preview draws it; the source's for a
    language that keeps the templates' font."""
    from PIL import ImageFont
    shown = lang if lang and lang.dialog_font and lang.font_file else suite_languages.source()
    key = shown.tag
    if key not in _fonts:
        pixels = round(shown.dialog_font[1] * 96 / 72)
        _fonts[key] = ImageFont.truetype(shown.font_file, pixels)
    return _fonts[key]


def widths(text, lang):
    """The width of each line of a text in `lang`'s dialog font, access-key
    marks left out."""
    font = font_of(lang)
    plain = access_keys.shown(text)
    return [int(font.getlength(line)) for line in plain.split("\n")]


def base_unit_x(lang):
    """The horizontal dialog base unit of `lang`'s dialog font as the dialog
    manager takes it: the average width of the 52 letters, rounded as it
    rounds it."""
    import string
    return int((font_of(lang).getlength(string.ascii_letters) / 26 + 1) // 2)


def room_in(u, lang):
    """A unit's room (width, height or None) in a dialog of `lang`: the
    preview measured it in the source's dialog font, and a dialog in another
    font lays its controls out in that font's dialog units, so its width
    scales. The height stays as measured: the font's height as the dialog
    manager takes it comes from tables PIL does not give."""
    room_w, room_h = u.room
    if lang is not None and u.base_units and lang.dialog_font and lang.font_file and \
            lang.langid != suite_languages.source().langid:
        room_w = room_w * base_unit_x(lang) // u.base_units[0]
    return room_w, room_h


def line_height(lang):
    ascent, descent = font_of(lang).getmetrics()
    return ascent + descent


def single_line(u):
    """Whether the control draws its text on one line: a group box's
    caption, a button without BS_MULTILINE, a static that does not wrap."""
    if u.text.kind != "control":
        return u.room[1] is None
    c = u.text.info["control"]
    if c["keyword"] == "GROUPBOX" or units.has_style(c, "BS_GROUPBOX"):
        return True
    if c["cls"] == "Button":
        return not units.has_style(c, "BS_MULTILINE")
    return any(units.has_style(c, s) for s in ("SS_CENTERIMAGE", "SS_LEFTNOWORDWRAP", "SS_SIMPLE"))


def room_estimate(cat, u, target, line, lang):
    """A warning where the translation will not fit its control's room: an
    estimate in the target language's font (the preview of the build
    measures exactly). Composed texts keep the room their sample values take
    in the source."""
    src = suite_languages.source()
    extra = 0
    if u.need and u.need[0]:
        extra = max(0, u.need[0] - max(widths(u.source, src)))
    got = [w + extra for w in widths(target, lang)]
    room_w, room_h = room_in(u, lang)
    if single_line(u):
        if max(got) > room_w:
            return [Problem(line, u.id, "about %d px wide, the room is %d px on one line" % (max(got), room_w),
                            error=False)]
        return []
    # A wrapping text takes as many lines as its room holds; each line feed
    # starts a new one.
    capacity = max(1, room_h // line_height(lang)) if room_h else 1
    lines = sum(max(1, -(-w // max(1, room_w))) for w in got)
    if lines > capacity:
        return [Problem(line, u.id, "about %d px wide on %d lines, the room is %d px on %d line%s"
                        % (max(got), lines, room_w, capacity, "s" * (capacity != 1)), error=False)]
    return []


def check_dialog_keys(cat, tr):
    """Two visible controls of one dialog whose texts now mark the same key
    (pairs that already share one in the source are the source's own)."""
    problems = []
    by_dialog = collections.defaultdict(list)
    for u in cat.units:
        if u.text.kind != "control" or u.keep:
            continue
        c = u.text.info["control"]
        if not u.mnemonic or units.has_style(c, "WS_VISIBLE", negated=True):
            continue
        by_dialog[u.dialog].append(u)

    def first_key(text):
        k = units.access_keys(text)
        return k[0] if k else None

    for dialog, us in by_dialog.items():
        for i, a in enumerate(us):
            for b in us[i + 1:]:
                ka, kb = first_key(tr.targets.get(a.id, a.source)), first_key(tr.targets.get(b.id, b.source))
                if ka is None or ka != kb:
                    continue
                if first_key(a.source) == first_key(b.source):
                    continue
                problems.append(Problem(tr.lines.get(b.id), b.id, "shares access key %s with unit %s of dialog %d"
                                        % (ka, a.id, dialog)))
    return problems
