"""Pseudo-translation: every translatable text about 40 % longer, between
markers, with characters outside ASCII, its tokens, format specifiers, line
feeds, switch value names and access keys kept; and the room report of a
library built from it, from the preview's findings."""
import json
import math
import os

OPEN, CLOSE = "【", "】"
# Padding and accented vowels. Texts read through LoadStringA get only
# characters of code page 932 (half-width prolonged sound marks).
PAD = "ｰ"
ACCENTS = str.maketrans("aeiouAEIOU", "áéíóúÁÉÍÓÚ")


def pseudo(cat, u):
    segs = cat.segments(u, u.shown)
    plain = sum(len(s) for c, s in segs if c == "text")
    out = []
    for ctype, s in segs:
        if ctype != "text":
            out.append(s)
            continue
        if not u.ansi:
            # Keep the character after & as it is: it is the access key.
            parts = s.split("&")
            s = "&".join([parts[0].translate(ACCENTS)] + [p[:1] + p[1:].translate(ACCENTS) for p in parts[1:]])
        out.append(s)
    pad = PAD * max(1, math.ceil(0.4 * plain) - 2)
    return u.prefix + OPEN + "".join(out) + pad + CLOSE


def targets(cat):
    return {u.id: (u.source if u.keep or not u.source.strip() else pseudo(cat, u)) for u in cat.units}


LAYOUT_KINDS = ("text does not fit", "overlap", "beyond", "wider than", "cut off", "does not fit")


def room_report(base_manifest, pseudo_manifest, out_dir):
    """Every control whose text the pseudo-translation cuts or makes
    overlap, dialog by dialog with its pictures; (text, counts by kind)."""
    import sys
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "preview"))
    import catalogue

    def findings(path):
        with open(path, encoding="utf-8") as f:
            m = json.load(f)
        catalogue.findings_text(m)
        return m

    before = {d["id"]: {f["text"] for f in d["findings"]} for d in findings(base_manifest)["dialogs"]} \
        if base_manifest else {}
    m = findings(pseudo_manifest)
    lines, counts = [], {}
    for d in m["dialogs"]:
        if d["id"] == 9989:
            continue
        found = [f for f in d["findings"] if f["kind"] in (catalogue.FIT, catalogue.OVERLAP, catalogue.BEYOND,
                                                            catalogue.COMBO_ITEM, catalogue.VALUE_TEXT,
                                                            catalogue.ITEM_CUT)]
        if not found:
            continue
        pictures = [p for p in (d.get("picture"), d.get("filled", {}).get("picture")) if p]
        lines.append("dialog %d \"%s\" (%s)" % (d["id"], d.get("caption", ""),
                                                 ", ".join(os.path.join(out_dir, p) for p in pictures)))
        for f in found:
            new = f["text"] not in before.get(d["id"], set())
            counts[f["kind"]] = counts.get(f["kind"], 0) + 1
            lines.append("  %s%s: %s" % (f["kind"], "" if new or not before else " (also in Japanese)", f["text"]))
    summary = ["%d %s" % (n, k) for k, n in sorted(counts.items())]
    return "\n".join(["Room report of the pseudo-translated library: " + ", ".join(summary), ""] + lines) + "\n", counts
