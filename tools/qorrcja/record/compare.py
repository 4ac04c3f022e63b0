#!/usr/bin/env python3
"""Compares two builds of a resource library, resource by resource: first
which resources were added, removed, changed or damaged, then a unified diff
of their dumps whose hunk headers name the resources the hunk touches.

    compare.py OLD NEW [OLD_LABEL NEW_LABEL]

OLD and NEW are libraries or dumps written earlier (.txt, as
tests/snapshot/qorrcja_.dump.txt), whose items and lines the dump program
gives (qorrcja.shared.model). Only the windows where they differ are read
and compared (model.windows), so an edit of a large library costs what the
edit holds; the diff's line numbers count from the start of the files.
Exit status as diff(1): 0 equal, 1 different, 2 trouble (a file missing or
unreadable, or no library).
"""
import dataclasses
import difflib
import os
import sys

from qorrcja.shared import model


def joined(a, b):
    """Two items' optional lists (lines, their parts) as one; None where
    neither item has them."""
    return None if a is None and b is None else (a or []) + (b or [])


def grouped(items):
    """The items by name, in order, with the lines of items of one name
    (a resource stored twice) together."""
    groups = {}
    for item in items:
        if item.name in groups:
            first = groups[item.name]
            groups[item.name] = dataclasses.replace(first, malformed=first.malformed or item.malformed,
                                                    pairs=joined(first.pairs, item.pairs),
                                                    parts=joined(first.parts, item.parts))
        else:
            groups[item.name] = item
    return groups


def covering(item, groups):
    """The damaged string range of `groups` that holds string `item`, or None."""
    return next((g.name for g in groups.values() if g.covers(item)), None)


def changes(old, new):
    """What differs between two lists of items, in the order the comparison
    lists it: (old item or None, new item or None, state, cover) with state
    removed, changed, added or malformed. A resource damaged on either side
    is malformed, never added or changed (one damaged in OLD and gone from
    NEW is removed); cover names the damaged string range that takes the
    place of a string dumped alone on the other side."""
    a, b = grouped(old), grouped(new)
    found = []
    for name, item in a.items():
        if name not in b:
            cover = covering(item, b)
            # A damaged range whose strings are dumped alone on the other side
            # is malformed; anything else gone is removed.
            held = item.malformed and any(item.covers(other) for other in b.values())
            found.append((item, None, "malformed" if cover or held else "removed", cover))
        elif item.lines != b[name].lines:
            damaged = item.malformed or b[name].malformed
            found.append((item, b[name], "malformed" if damaged else "changed", None))
    for name, item in b.items():
        if name not in a:
            cover = covering(item, a)
            found.append((None, item, "malformed" if cover or item.malformed else "added", cover))
    return found


def ranges(start, stop):
    """A hunk's range of lines as a unified diff writes it (1-based, "N" for
    one line, "N,0" after line N for none)."""
    length = stop - start
    if length == 1:
        return "%d" % (start + 1)
    return "%d,%d" % (start + 1 if length else start, length)


def unified(a, b, old_offset=0, new_offset=0, n=2):
    """difflib's unified diff of the lines a and b, whose first lines are
    lines old_offset + 1 and new_offset + 1 of their files; no file header."""
    out = []
    for group in difflib.SequenceMatcher(None, a, b).get_grouped_opcodes(n):
        first, last = group[0], group[-1]
        out.append("@@ -%s +%s @@" % (ranges(old_offset + first[1], old_offset + last[2]),
                                      ranges(new_offset + first[3], new_offset + last[4])))
        for tag, i1, i2, j1, j2 in group:
            if tag == "equal":
                out += [" " + line for line in a[i1:i2]]
                continue
            if tag in ("replace", "delete"):
                out += ["-" + line for line in a[i1:i2]]
            if tag in ("replace", "insert"):
                out += ["+" + line for line in b[j1:j2]]
    return out


def report(old, new, labels, windows=None):
    """The comparison's text: what changed, a blank line, the diff. With
    windows (model.windows) old and new are their items, and the diff is
    theirs, with their context and line numbers."""
    out = []
    for was, now, state, cover in changes(old, new):
        name = (now or was).name
        out.append("%s: %s (in %s)" % (state, name, cover) if cover else "%s: %s" % (state, name))
    out.append("")
    # Hunk headers gain the names of the items whose lines they change.
    item_of = {}
    for item in old + new:
        for line in item.lines:
            item_of.setdefault(line, item.name)
    lines = lambda items: [line for item in items for line in item.lines]  # noqa: E731
    diff = []
    for w in windows if windows is not None else [None]:
        if w is None:
            diff += unified(lines(old), lines(new))
        else:
            diff += unified(w.before + lines(w.old) + w.after, w.before + lines(w.new) + w.after,
                            w.old_start - len(w.before), w.new_start - len(w.before))
    if diff:
        diff = ["--- " + labels[0], "+++ " + labels[1]] + diff
    for i, line in enumerate(diff):
        if line.startswith("@@"):
            names = []
            for other in diff[i + 1:]:
                if other.startswith("@@"):
                    break
                if other[:1] in "+-" and other[1:] in item_of and item_of[other[1:]] not in names:
                    names.append(item_of[other[1:]])
            line += " " + ", ".join(names)
        out.append(line)
    return out


def main(argv):
    if len(argv) not in (3, 5):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        windows = model.windows(argv[1], argv[2])
    except model.ModelError as e:
        raise model.ModelError(str(e), status=2)
    old = [item for w in windows for item in w.old]
    new = [item for w in windows for item in w.new]
    if [line for i in old for line in i.lines] == [line for i in new for line in i.lines]:
        return 0
    labels = argv[3:5] if len(argv) == 5 else argv[1:3]
    for line in report(old, new, labels, windows):
        print(line)
    return 1


if __name__ == "__main__":
    # A reader that stops early (head, sed q) is no error: the status still
    # says that they differ.
    model.run(main, stopped=1)
