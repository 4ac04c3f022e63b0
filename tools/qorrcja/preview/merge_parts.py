#!/usr/bin/env python3
"""Merges the manifests of a preview rendered in parts (render.sh runs one
preview.exe per processor, each on every N-th dialog, share 0 with the
strings and images) into OUTDIR/manifest.json, and moves the parts' pictures
into OUTDIR:

    merge_parts.py OUTDIR PARTS

The dialogs and the failed templates come in the library's order, as one
preview.exe lists them.
"""
import json
import os
import sys


def order(d):
    """preview.exe's order: numbered templates by number, then named ones
    (whose id is their name), each in its languages' order."""
    named = isinstance(d["id"], str)
    return (named, d["id"] if named else "", 0 if named else d["id"], d.get("lang", 0))


def main(out, parts):
    manifests = []
    for k in range(parts):
        folder = os.path.join(out, "part-%d" % k)
        with open(os.path.join(folder, "manifest.json"), encoding="utf-8") as f:
            manifests.append(json.load(f))
        for name in os.listdir(folder):
            if name not in ("manifest.json", "progress", "preview.err"):
                os.replace(os.path.join(folder, name), os.path.join(out, name))
    merged = manifests[0]
    for key in ("dialogs", "failed"):
        merged[key] = sorted((d for m in manifests for d in m[key]), key=order)
    # Compact, one dialog, string or image a line, as preview.exe writes it.
    def compact(value):
        return json.dumps(value, ensure_ascii=False, separators=(",", ":"))

    fields = []
    for key, value in merged.items():
        if isinstance(value, list):
            value = "[" + ",".join("\n" + compact(v) for v in value) + "]"
        else:
            value = compact(value)
        fields.append(compact(key) + ":" + value)
    with open(os.path.join(out, "manifest.json"), "w", encoding="utf-8") as f:
        f.write("{" + ",\n".join(fields) + "}\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    main(sys.argv[1], int(sys.argv[2]))
