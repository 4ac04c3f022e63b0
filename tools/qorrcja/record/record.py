#!/usr/bin/env python3
"""Writes the parts of the accepted record (tests/snapshot/) that are not the
dump, and compares them with the record:

    record.py catalogue LIBRARY        counts and bytes per resource type and the
                                       present string ranges, read from the file
                                       through the native readers (tools/qorrcja/shared/model.py)
    record.py findings PREVIEW_DIR     the preview's findings counted by kind,
                                       from the manifest that preview.exe wrote
    record.py diff OLD NEW LABEL       a unified diff of two record files; exit
                                       status as diff(1): 1 when they differ, 2 when
                                       NEW cannot be read (a missing OLD is empty)

The tests read these files and hold the library against them through the
Windows loader and the rendered catalogue, so the figures are written here
independently of the code under test. Exit status 0 done, 1 an input that
cannot be read (one line on standard error), 2 a usage error.
"""
import difflib
import os
import sys

from qorrcja.shared import model



def ranges(ids):
    """Sorted identifiers as (first, last) runs."""
    runs = []
    for i in sorted(ids):
        if runs and runs[-1][1] + 1 == i:
            runs[-1][1] = i
        else:
            runs.append([i, i])
    return runs


def counted(n, noun):
    """"1 resource", "2 resources"."""
    return "%d %s%s" % (n, noun, "" if n == 1 else "s")


def catalogue(path):
    library = model.load(path)
    lines = ["# The library's resources counted and summed per type, and the string",
             "# identifiers present, as runs. Written by tools/record.sh --accept; the",
             "# tests take the library's counts and identifiers from it."]
    # Numbered types in order, each with its names (identifiers or names)
    # and the bytes of all their languages; named types are not counted.
    types = {}
    for r in library.resources:
        if isinstance(r.type, int):
            names, size = types.setdefault(r.type, (set(), [0]))
            names.add(r.id)
            size[0] += r.size
    strings = {s["id"] for r in library.of_type(model.types().STRING) for s in r.fields.get("strings", [])}
    for t in sorted(types):
        names, size = types[t]
        label = library.names.constant(t) or "type %d" % t
        lines.append("%s: %s, %s" % (label, counted(len(names), "resource"), counted(size[0], "byte")))
    lines.append("strings: %d" % len(strings))
    lines.extend("strings present: %d-%d" % (a, b) for a, b in ranges(strings))
    return "\n".join(lines) + "\n"


def finding_kinds(preview):
    from qorrcja.preview import catalogue as preview_catalogue
    from qorrcja.shared import preview_manifest

    manifest = preview_manifest.load(preview)
    preview_catalogue.findings_text(manifest)  # gives each dialog its findings
    lines = ["# The preview's findings of the library counted by kind, as its page counts",
             "# them (findings.txt beside this file lists them). Written by",
             "# tools/record.sh --accept."]
    for kind in preview_catalogue.KINDS:
        n = sum(1 for d in manifest["dialogs"] for f in d.get("findings", []) if f["kind"] == kind)
        lines.append("%s: %d" % (kind, n))
    return "\n".join(lines) + "\n"


def lines_of(path):
    """A record file's lines: only a line feed ends one (a text may hold
    U+2028, which str.splitlines would also split at)."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    return lines[:-1] if lines and lines[-1] == "" else lines


def diff(old_path, new_path, label):
    old = lines_of(old_path) if os.path.exists(old_path) else []
    new = lines_of(new_path)
    if old == new:
        return 0
    for line in difflib.unified_diff(old, new, label, label + " (new)", n=1, lineterm=""):
        print(line)
    return 1


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "catalogue":
            sys.stdout.write(catalogue(argv[2]))
        elif len(argv) == 3 and argv[1] == "findings":
            sys.stdout.write(finding_kinds(argv[2]))
        elif len(argv) == 5 and argv[1] == "diff":
            return diff(argv[2], argv[3], argv[4])
        else:
            print(__doc__.strip(), file=sys.stderr)
            return 2
    except (OSError, ValueError) as e:
        message = "%s: %s" % (e.filename, e.strerror.lower()) if isinstance(e, OSError) and e.filename else str(e)
        raise model.ModelError(message, status=2 if argv[1:2] == ["diff"] else 1)
    return 0


if __name__ == "__main__":
    model.run(main)
