"""Pseudo-translation: every translatable text about 40 % longer, between
markers, with characters outside ASCII, its tokens, format specifiers, line
feeds, switch value names and access keys kept; and the room report of a
library built from it, from the preview's findings."""
import html
import math
import os
import sys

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


def room_report(base_manifest, pseudo_manifest, out_dir):
    """Every control whose text the pseudo-translation cuts or makes
    overlap, dialog by dialog with its pictures: (text, HTML page, counts
    by kind). Findings the Japanese library has too are marked."""
    tools = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sys.path.insert(0, os.path.join(tools, "preview"))
    sys.path.insert(0, os.path.join(tools, "lib"))
    import catalogue
    import preview_manifest
    kinds = (catalogue.NOT_CREATED, catalogue.FIT, catalogue.OVERLAP, catalogue.BEYOND, catalogue.COMBO_ITEM, catalogue.VALUE_TEXT,
             catalogue.ITEM_CUT)

    def findings(path):
        m = preview_manifest.load(path)
        catalogue.findings_text(m)
        return m

    before = {preview_manifest.resource(d): {f["text"] for f in d["findings"]}
              for d in findings(base_manifest)["dialogs"]} \
        if base_manifest else {}
    lines, page, counts = [], [], {}
    for d in findings(pseudo_manifest)["dialogs"]:
        found = [f for f in d["findings"] if f["kind"] in kinds]
        if not found:
            continue
        pictures = [p for p in (d.get("picture"), d.get("pictureAll"), d.get("filled", {}).get("picture")) if p]
        head = "%s \"%s\"" % (d["label"], d.get("caption", ""))
        lines.append("%s (%s)" % (head, ", ".join(os.path.join(out_dir, p) for p in pictures)))
        page.append("<h2>%s</h2>\n<ul>" % html.escape(head))
        for f in found:
            old = before and f["text"] in before.get(preview_manifest.resource(d), set())
            counts[f["kind"]] = counts.get(f["kind"], 0) + 1
            lines.append("  %s%s: %s" % (f["kind"], " (also in Japanese)" if old else "", f["text"]))
            page.append("<li>%s%s</li>" % (html.escape(f["text"]), " <i>(also in Japanese)</i>" if old else ""))
        page.append("</ul>\n<p>" + " ".join('<img src="%s" alt="%s">' % (html.escape(p), html.escape(p))
                                            for p in pictures) + "</p>")
    summary = "Room report of the pseudo-translated library: " + ", ".join(
        "%d %s" % (n, k) for k, n in sorted(counts.items()))
    text = "\n".join([summary, ""] + lines) + "\n"
    doc = ('<!DOCTYPE html>\n<meta charset="utf-8">\n<title>Room report</title>\n<h1>%s</h1>\n%s\n'
           % (html.escape(summary), "\n".join(page)))
    return text, doc, counts
