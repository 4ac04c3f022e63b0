#!/usr/bin/env python3
"""Writes the parts of the accepted record (tests/snapshot/) that are not the
dump, and compares them with the record:

    record.py catalogue LIBRARY        counts and bytes per resource type and the
                                       present string ranges, read from the file
                                       with Debian's python3-pefile
    record.py findings PREVIEW_DIR     the preview's findings counted by kind,
                                       from the manifest that preview.exe wrote
    record.py diff OLD NEW LABEL       a unified diff of two record files;
                                       exit status 1 when they differ

The tests read these files and hold the library against them through the
Windows loader and the rendered catalogue, so the figures are written here
independently of the code under test.
"""
import difflib
import os
import sys

TYPE_NAMES = {1: "RT_CURSOR", 2: "RT_BITMAP", 3: "RT_ICON", 4: "RT_MENU", 5: "RT_DIALOG", 6: "RT_STRING",
              9: "RT_ACCELERATOR", 10: "RT_RCDATA", 12: "RT_GROUP_CURSOR", 14: "RT_GROUP_ICON",
              16: "RT_VERSION", 24: "RT_MANIFEST"}
RT_STRING = 6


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
    import pefile  # Debian's python3-pefile; only this form needs it

    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    lines = ["# The library's resources counted and summed per type, and the string",
             "# identifiers present, as runs. Written by tools/record.sh --accept; the",
             "# catalogue and TV/LCD tests hold the library against it."]
    strings = set()
    for kind in root.entries if root else []:
        if kind.id is None:
            continue
        count, size = 0, 0
        for res in kind.directory.entries:
            count += 1
            for lang in res.directory.entries:
                size += lang.data.struct.Size
            if kind.id == RT_STRING:
                strings.update(i for i, text in res.directory.strings.items())
        name = TYPE_NAMES.get(kind.id, "type %d" % kind.id)
        lines.append("%s: %s, %s" % (name, counted(count, "resource"), counted(size, "byte")))
    lines.append("strings: %d" % len(strings))
    lines.extend("strings present: %d-%d" % (a, b) for a, b in ranges(strings))
    return "\n".join(lines) + "\n"


def finding_kinds(preview):
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, os.path.join(here, "..", "preview"))
    sys.path.insert(0, os.path.join(here, "..", "lib"))
    import catalogue as preview_catalogue
    import preview_manifest

    manifest = preview_manifest.load(preview)
    preview_catalogue.findings_text(manifest)  # gives each dialog its findings
    lines = ["# The preview's findings of the library counted by kind, as its page counts",
             "# them (findings.txt beside this file lists them). Written by",
             "# tools/record.sh --accept."]
    for kind in preview_catalogue.KINDS:
        n = sum(1 for d in manifest["dialogs"] for f in d.get("findings", []) if f["kind"] == kind)
        lines.append("%s: %d" % (kind, n))
    return "\n".join(lines) + "\n"


def diff(old_path, new_path, label):
    old = []
    if os.path.exists(old_path):
        with open(old_path, encoding="utf-8") as f:
            old = f.read().splitlines()
    with open(new_path, encoding="utf-8") as f:
        new = f.read().splitlines()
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
        sys.stdout.flush()
    except BrokenPipeError:
        # A reader that stops early (head, sed q) is no error of ours.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
    except (OSError, ValueError) as e:
        print("record.py: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
