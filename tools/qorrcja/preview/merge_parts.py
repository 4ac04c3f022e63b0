#!/usr/bin/env python3
"""Merges the manifests of a preview rendered in parts (render.sh runs one
preview.exe per processor, each on the dialogs it took, share 0 with the
strings and images) into OUTDIR/manifest.json, and moves the parts' pictures
into OUTDIR:

    merge_parts.py OUTDIR PARTS

The dialogs and the failed templates come in the library's order, as one
preview.exe lists them.
"""
import json
import os

from qorrcja.shared import model
from qorrcja.shared import preview_manifest
from qorrcja.shared.tool_error import ToolError


def main(out, parts):
    # Every part is read and checked before any picture moves: a damaged
    # part leaves the parts as they were.
    folders = [os.path.join(out, "part-%d" % k) for k in range(parts)]
    manifests = [preview_manifest.load(folder) for folder in folders]
    for folder in folders:
        for name in os.listdir(folder):
            if name not in ("manifest.json", "progress", "preview.err"):
                os.replace(os.path.join(folder, name), os.path.join(out, name))
    merged = manifests[0]
    for key in ("dialogs", "failed"):
        merged[key] = sorted((d for m in manifests for d in m[key]), key=preview_manifest.order)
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


def command(argv):
    if len(argv) != 3:
        raise ToolError("usage: merge_parts.py OUTDIR PARTS", status=2)
    main(argv[1], int(argv[2]))
    return 0


if __name__ == "__main__":
    model.run(command)
