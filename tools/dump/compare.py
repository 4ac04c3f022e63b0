#!/usr/bin/env python3
"""Compares two dumps of a resource library (tools/dump.sh), resource by
resource: first which resources were added, removed or changed, then a
unified diff whose hunk headers name the resources the hunk touches.
Exit status 0 when the dumps are equal, 1 when they differ.

    compare.py OLD NEW [OLD_LABEL NEW_LABEL]
"""
import difflib
import os
import sys

# Line kinds whose first three words (type, identifier, language) name a
# resource; the PE lines are grouped as one item each.
RESOURCE_KINDS = {"cursor", "bitmap", "icon", "menu", "dialog", "string", "accelerators", "rcdata",
                  "cursor-group", "icon-group", "version", "manifest"}
IMAGE_KINDS = {"pe": "pe header", "export": "exports", "import": "imports"}


def resource(line):
    key = line.split(": ", 1)[0]
    words = key.split(" ")
    if words[0] in RESOURCE_KINDS or words[0].startswith("type-"):
        return " ".join(words[:3])
    return IMAGE_KINDS.get(words[0], words[0])


def malformed(lines):
    return any(": malformed: " in line or line.split(": ", 1)[-1].startswith("malformed:") for line in lines)


def covering(name, groups):
    """The malformed string range of `groups` that holds string `name`."""
    words = name.split(" ")
    if words[0] != "string" or len(words) != 3 or not words[1].isdigit():
        return None
    for other, lines in groups.items():
        w = other.split(" ")
        if w[0] == "string" and len(w) == 3 and w[2] == words[2] and "-" in w[1] and malformed(lines):
            low, _, high = w[1].partition("-")
            if low.isdigit() and high.isdigit() and int(low) <= int(words[1]) <= int(high):
                return other
    return None


def grouped(lines):
    groups = {}
    for line in lines:
        groups.setdefault(resource(line), []).append(line)
    return groups


def changes(old, new):
    """What differs between two dumps, resource by resource, in the order the
    comparison lists it: (name, state, cover) with state removed, changed,
    added or malformed. A resource damaged in NEW is malformed, never removed
    or changed; cover names the malformed string range that took the place of
    a string that is no longer dumped alone (None otherwise)."""
    a, b = grouped(old), grouped(new)
    found = []
    for name in a:
        if name not in b:
            cover = covering(name, b)
            found.append((name, "malformed" if cover else "removed", cover))
        elif a[name] != b[name]:
            found.append((name, "malformed" if malformed(b[name]) else "changed", None))
    for name in b:
        if name not in a:
            found.append((name, "malformed" if malformed(b[name]) else "added", None))
    return found


def main(argv):
    if len(argv) not in (3, 5):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        old = f.read().splitlines()
    with open(argv[2], encoding="utf-8") as f:
        new = f.read().splitlines()
    labels = argv[3:5] if len(argv) == 5 else argv[1:3]
    if old == new:
        return 0
    for name, state, cover in changes(old, new):
        print("%s: %s (in %s)" % (state, name, cover) if cover else "%s: %s" % (state, name))
    print()
    # Hunk headers gain the names of the resources whose lines they change.
    diff = list(difflib.unified_diff(old, new, labels[0], labels[1], n=2, lineterm=""))
    i = 0
    while i < len(diff):
        line = diff[i]
        if line.startswith("@@"):
            names = []
            j = i + 1
            while j < len(diff) and not diff[j].startswith("@@"):
                if diff[j][:1] in "+-":
                    name = resource(diff[j][1:])
                    if name not in names:
                        names.append(name)
                j += 1
            line += " " + ", ".join(names)
        print(line)
        i += 1
    return 1


if __name__ == "__main__":
    try:
        status = main(sys.argv)
        sys.stdout.flush()
    except BrokenPipeError:
        # A reader that stops early (head, sed q) is no error: the rest of the
        # output goes nowhere, and the status still says whether they differ.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        status = 1
    sys.exit(status)
