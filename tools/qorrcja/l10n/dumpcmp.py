"""Compares a library built from a translation file with the accepted
snapshot of the Japanese library, both read through tools/qorrcja/shared/model.py:
every translated unit's text stands in the built library's model in its
place, every resource that took a translation (a dialog, a whole string
block, the version block) has the file's language, and a dialog that took
one the language's font where the language names one; any other
difference of the dump's items is a fault of the build. The version
block's size and digest are left out: they change with any value.
"""
import json
import os
import re
import sys

from qorrcja.shared import model



def resource_of(text):
    """The (kind, identifier) of the item a unit's text belongs to: a
    dialog, a string (each string is an item of its own), the version block."""
    if text.kind == "string":
        return ("string", text.info["number"])
    if text.kind in ("caption", "control"):
        return ("dialog", text.info["dialog"])
    return ("version", 1)


def library_texts(library, text):
    """What the library's model holds where a unit's text goes (a list: a
    version value stands in each of its tables)."""
    if text.kind == "string":
        n = text.info["number"]
        return [s["text"] for r in library.of_type(model.types().STRING) for s in r.fields.get("strings", []) if s["id"] == n]
    if text.kind in ("caption", "control"):
        found = []
        for r in library.of_type(model.types().DIALOG):
            if r.id != text.info["dialog"] or not r.fields:
                continue
            if text.kind == "caption":
                found.append(r.fields["caption"])
            else:
                controls = r.fields["controls"]
                i = text.info["control"]["index"] - 1
                found.append(controls[i]["text"].get("text") if i < len(controls) else None)
        return found
    tables = set(text.info["tables"])
    return [v["text"] for r in library.of_type(model.types().VERSION) for node in r.fields.get("nodes", [])
            for table in node.get("tables", []) if table["key"] in tables
            for v in table["values"] if v["key"] == text.info["key"]]


def hexa(lang):
    return "none" if lang is None else "%04X" % lang


def expected_rect(layout, item, field):
    """The rectangle a dump line of a dialog laid out anew must show ("x y
    cx cy"), or None where the layout leaves the line as it is."""
    rects = layout.get(item.first, {}) if item.kind == "dialog" else {}
    m = re.fullmatch(r"(?:control (\d+) \(id -?\d+\) )?rect", field)
    if not rects or not m:
        return None
    rect = rects.get(int(m.group(1)) if m.group(1) else "dialog")
    return " ".join(map(str, rect)) if rect else None


def compare(snapshot, built, translated, language, font=None, layout=None):
    """(problems, changed lines, lines): snapshot a dump written earlier
    (.txt) or a library, built the library built from the file, translated
    {Text: target}, language the LANGID the translated resources take (None:
    they keep theirs), font the (face, points) a translated dialog takes
    (None: it keeps its own), layout the rectangles a translation lays out
    anew (dialog -> {"dialog" or control index: rect}). Each problem is a
    line saying what differs."""
    layout = layout or {}
    library = model.load(built)
    old = model.items(snapshot)
    new = library.items()
    problems = []
    moved = {resource_of(t) for t in translated} | {("dialog", n) for n in layout}
    # A string block moves as a whole: every string of a block that took one.
    blocks = {n >> 4 for kind, n in moved if kind == "string"}

    def takes(item):
        if item.kind == "string" and item.first is not None:
            return item.first >> 4 in blocks
        return (item.kind, item.first) in moved

    for t, target in translated.items():
        got = library_texts(library, t)
        if not got or any(g != target for g in got):
            problems.append("%s %s: expected %s, built %s" % (resource_of(t) + (json.dumps(target, ensure_ascii=False),
                                                                                 json.dumps(got, ensure_ascii=False))))
    # The items of one kind and number, matched whatever their language.
    # A named resource by its name, which its item's name follows with the
    # language; the image's parts and the directory by their names.
    key = lambda i: (i.kind, i.first, i.last, i.named,  # noqa: E731
                     i.name if i.first is None and i.named is None else None)
    built_items = {key(i): i for i in new}
    sources = {}
    for t, target in translated.items():
        sources.setdefault(resource_of(t), []).append((t, target))
    for item in old:
        other = built_items.pop(key(item), None)
        if other is None:
            problems.append("- " + "\n- ".join(item.lines))
            continue
        want_lang = language if language is not None and takes(item) else item.lang
        if other.lang != want_lang:
            problems.append("%s: language %s, expected %s" % (other.name, hexa(other.lang), hexa(want_lang)))
        units = sources.get((item.kind, item.first), [])
        a, b = item.pairs, other.pairs
        if [item.field(k) for k, _ in a] != [other.field(k) for k, _ in b]:
            problems.append("- " + "\n- ".join(item.lines) + "\n+ " + "\n+ ".join(other.lines))
            continue
        for n, ((ka, va), (kb, vb)) in enumerate(zip(a, b)):
            if item.kind == "dialog" and font and takes(item) and item.field(ka) == "font":
                # The dump program splits a value into its words and its
                # quoted texts: "9 pt ", the face, the rest.
                was, now = item.parts[n], other.parts[n]
                if now[:2] == ["%d pt " % font[1], font[0]] and now[2:] == was[2:]:
                    continue
                problems.append("- %s: %s\n+ %s: %s (expected the font %s, %d pt)" % (ka, va, kb, vb, font[0],
                                                                                       font[1]))
                continue
            if va == vb or (item.kind == "version" and item.field(ka) == ""):
                continue
            if vb == expected_rect(layout, item, item.field(ka)):
                continue
            # A changed text must be a unit's source that became its target.
            if any(item.text(n) == t.text and other.text(n) == target for t, target in units):
                continue
            problems.append("- %s: %s\n+ %s: %s" % (ka, va, kb, vb))
    for other in built_items.values():
        problems.append("+ " + "\n+ ".join(other.lines))
    old_lines, new_lines = [l for i in old for l in i.lines], [l for i in new for l in i.lines]
    changed = sum(1 for a, b in zip(old_lines, new_lines) if a != b) + abs(len(old_lines) - len(new_lines))
    return problems, changed, len(old_lines)
