#!/usr/bin/env python3
"""Turns what preview.exe wrote into the catalogue: PNG pictures, the layout,
access-key and filled-text findings (findings.txt) and one static page
(index.html) that needs no server.

    catalogue.py OUTDIR [--changes SECTION.html]

With --changes, the page opens with that section, a release review's list of
what changed since an older build (tools/review/).
"""
import concurrent.futures
import html
import json
import os
import sys
import unicodedata

from PIL import Image


# Overlaps that the templates mean: controls laid on top of others for the
# component to pick from at run time.
DELIBERATE_OVERLAPS = {
    187: {frozenset((1235, 1225)), frozenset((1233, 1189))},
}
# Dialogs that no component shows: placeholders whose controls reach beyond
# the dialog and lie on top of each other.
NOT_SHOWN = {9989}

# Static types that only draw a frame or a rectangle, and may enclose others.
FRAME_STATICS = {0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0x12}
SS_TYPEMASK = 0x1F
BS_TYPEMASK = 0xF
BS_GROUPBOX = 0x7


def is_container(c):
    cls = c["class"].lower()
    if cls == "button" and c["style"] & BS_TYPEMASK == BS_GROUPBOX:
        return True
    if cls == "systabcontrol32":
        return True
    return cls == "static" and c["style"] & SS_TYPEMASK in FRAME_STATICS


def contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


def template_rect(c, units):
    """A control's rectangle in dialog units as the template places it; a
    combo box with the height it shows closed, not that of its drop list."""
    x, y, w, h = c["du"]
    if c["class"].lower() in ("combobox", "comboboxex32"):
        h = c["px"][3] * 8 / units[1]
    return x, y, w, h


def intersection(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return (w, h) if w > 0 and h > 0 else None


def name(c):
    return "control %d (%s)" % (c["id"], c["class"]) if c["id"] != -1 else "an unnamed %s" % c["class"]


def label(c):
    text = c.get("text", "")
    return ' "%s"' % text.replace("\n", "\\n") if text else ""


# The kinds of findings, in the order the page counts them; the last three
# are those of the texts the components fill in at run time.
NOT_CREATED, FIT, BEYOND, OVERLAP, SHARED_KEY, MARKS, END_MARK, COMBO_ITEM, VALUE_TEXT, ITEM_CUT = (
    "dialog not created", "text does not fit", "reaches beyond the dialog", "overlap", "shared access key",
    "more than one access-key mark", "access-key mark with nothing to mark",
    "combo-box item wider than its list", "value text does not fit", "list item cut off")
KINDS = (NOT_CREATED, FIT, BEYOND, OVERLAP, SHARED_KEY, MARKS, END_MARK, COMBO_ITEM, VALUE_TEXT, ITEM_CUT)
SS_NOPREFIX = 0x80


class Finding(str):
    """A finding's text, which also says what it is about: the positions of
    the controls in the template, or a filled control and the strings of its
    item. Reports that compare two renderings (a translation's against the
    source's) match findings by that, not by their wording."""
    about = ()


def about(text, *subjects):
    f = Finding(text)
    f.about = tuple(subjects)
    return f


def position(d, c):
    return "control %d" % (next(i for i, x in enumerate(d["controls"]) if x is c) + 1)


def layout_findings(d):
    """Layout findings of one dialog, as (kind, text) pairs."""
    found = []
    controls = [c for c in d["controls"] if "px" in c]
    cw, ch = d["client"]
    for c in controls:
        if "need" in c:
            (nw, nh), (rw, rh) = c["need"], c["room"]
            if nw > rw or nh > rh:
                found.append((FIT, about("%s%s: text does not fit: needs %d x %d px, has %d x %d%s"
                                         % (name(c), label(c), nw, nh, rw, rh,
                                            " (hidden in the template)" if c["hidden"] else ""), position(d, c))))
        x, y, w, h = c["px"]
        if not c["hidden"] and (x < 0 or y < 0 or x + w > cw or y + h > ch):
            found.append((BEYOND, about("%s%s: reaches beyond the dialog (%d, %d, %d x %d px in a %d x %d client area)"
                                        % (name(c), label(c), x, y, w, h, cw, ch), position(d, c))))
    visible = [c for c in controls if not c["hidden"]]
    meant = DELIBERATE_OVERLAPS.get(d["id"], set())
    # Overlaps are those of the template's rectangles: rounding dialog units
    # to pixels can make controls that only touch share a pixel.
    for i, a in enumerate(visible):
        for b in visible[i + 1:]:
            cut = intersection(a["px"], b["px"])
            if cut is None or intersection(template_rect(a, d["baseUnits"]), template_rect(b, d["baseUnits"])) is None:
                continue
            if frozenset((a["id"], b["id"])) in meant:
                continue
            if (is_container(a) and contains(a["px"], b["px"])) or \
               (is_container(b) and contains(b["px"], a["px"])):
                continue
            found.append((OVERLAP, about("%s%s and %s%s overlap by %d x %d px"
                                         % (name(a), label(a), name(b), label(b), cut[0], cut[1]),
                                         position(d, a), position(d, b))))
    return found


def marks(text):
    """The access-key marks of a text as the control draws it: the letters
    after each "&" ("&&" is an ampersand), and whether a last "&" marks
    nothing."""
    keys, i, dangling = [], 0, False
    while i < len(text):
        if text[i] == "&":
            if i + 1 == len(text):
                dangling = True
            elif text[i + 1] != "&":
                keys.append(text[i + 1])
            i += 2
        else:
            i += 1
    return keys, dangling


def key_fold(key):
    """An access key as the dialog manager matches it: the case of a letter
    and the width of a full-width or half-width form make no difference."""
    return unicodedata.normalize("NFKC", key).casefold()


def takes_access_key(c):
    """Whether a control's text can mark an access key: buttons and static
    texts do (a static with SS_NOPREFIX draws "&" as it is)."""
    cls = c["class"].lower()
    if "text" not in c or cls not in ("button", "static"):
        return False
    return not (cls == "static" and c["style"] & SS_NOPREFIX)


def access_key_findings(d):
    """Access-key findings of one dialog, as (kind, text) pairs: two visible
    controls whose first marks are the same key, a text with more than one
    mark, and a mark with nothing after it."""
    found = []
    keyed = [c for c in d["controls"] if takes_access_key(c)]
    for c in keyed:
        keys, dangling = marks(c["text"])
        hidden = " (hidden in the template)" if c["hidden"] else ""
        if len(keys) > 1:
            found.append((MARKS, "%s%s: marks %d access keys (%s)%s"
                          % (name(c), label(c), len(keys), ", ".join("&" + k for k in keys), hidden)))
        if dangling:
            found.append((END_MARK, "%s%s: the access-key mark at the end of the text marks nothing%s"
                          % (name(c), label(c), hidden)))
    # The dialog manager goes to the first control whose first mark is the
    # key pressed, so a second control with the same key cannot be reached.
    first = [(c, marks(c["text"])[0]) for c in keyed if not c["hidden"]]
    first = [(c, keys[0]) for c, keys in first if keys]  # (control, its first key)
    for i, (a, ka) in enumerate(first):
        for b, kb in first[i + 1:]:
            if key_fold(ka) == key_fold(kb):
                found.append((SHARED_KEY, "%s%s and %s%s mark the same access key (&%s, &%s)"
                              % (name(a), label(a), name(b), label(b), ka, kb)))
    return found


def filled_item(c, item):
    """A filled control's item as a finding names it: the control, the
    library's strings it shows and its text."""
    numbers = item["strings"]
    strings = ("string %d" % numbers[0] if len(numbers) == 1 else
               "strings " + ", ".join(map(str, numbers)) if numbers else "no string of the library")
    column = " in column %d" % (item["subItem"] + 1) if item.get("subItem") else ""
    return '%s, %s "%s"%s' % (name(c), strings, item["text"].replace("\n", "\\n"), column)


def fill_findings(d):
    """Findings of the texts a dialog's component fills in (the "filled"
    part of the manifest), as (kind, text) pairs: a combo-box item wider than
    the list it drops into, a value text that does not fit its control, and a
    list-view, tree or list-box item cut off where the control cannot scroll
    to it. Widths are the pixels from where the item's text starts."""
    found = []
    for c in d.get("filled", {}).get("controls", []):
        hidden = " (hidden in the template)" if c.get("hidden") else ""
        for item in c["items"]:
            if "need" not in item:
                continue
            what = filled_item(c, item)
            subject = "filled control %d, strings %s%s" % (c["id"], ",".join(map(str, item["strings"])),
                                                           " column %d" % (item["subItem"] + 1) if item.get("subItem") else "")
            need = item["need"]
            if c["form"] == "combo":
                if need > item["room"]:
                    found.append((COMBO_ITEM, about("%s: wider than the list it drops into: needs %d px, has %d%s"
                                                    % (what, need, item["room"], hidden), subject)))
            elif c["form"] == "text":
                (nw, nh), (rw, rh) = need, item["room"]
                if nw > rw or nh > rh:
                    line = " (%d px on one line)" % item["line"] if "line" in item and item["line"] != nw else ""
                    found.append((VALUE_TEXT, about("%s: value text does not fit: needs %d x %d px%s, has %d x %d%s"
                                                    % (what, nw, nh, line, rw, rh, hidden), subject)))
            else:
                # A list view's column cuts its labels wherever it is
                # scrolled to; the control's edge cuts them only where the
                # control cannot scroll.
                bounds = [item[k] for k in ("column", "room") if k in item]
                if not c.get("scrolls", False) and "client" in item:
                    bounds.append(item["client"])
                if bounds and need > min(bounds):
                    found.append((ITEM_CUT, about("%s: cut off where the control cannot scroll to it: needs %d px, has %d%s"
                                                  % (what, need, min(bounds), hidden), subject)))
    return found


def dialog_findings_by_kind(d):
    """All the findings of one dialog, as (kind, text) pairs."""
    return layout_findings(d) + access_key_findings(d) + fill_findings(d)


def findings_text(manifest):
    """The findings of every dialog as the text of findings.txt; each dialog
    of the manifest gets the list the page shows, {"kind", "text"} each."""
    lines = []
    notes = []
    # A template the dialog manager could not create has that one finding.
    for d in manifest.get("failed", []):
        d["findings"] = [{"kind": NOT_CREATED, "text": "not created: " + d["error"]}]
    for d in sorted(manifest["dialogs"] + manifest.get("failed", []), key=lambda d: d["id"]):
        if "error" in d:
            lines.append("dialog %d: %s" % (d["id"], d["findings"][0]["text"]))
            continue
        items = dialog_findings_by_kind(d)
        d["findings"] = [] if d["id"] in NOT_SHOWN else [
            dict({"kind": k, "text": t}, **({"about": list(t.about)} if getattr(t, "about", ()) else {}))
            for k, t in items]
        if d["id"] in NOT_SHOWN:
            if items:
                notes.append("dialog %d is shown by no component; its %d placeholder findings are not listed"
                             % (d["id"], len(items)))
            continue
        head = "dialog %d %s" % (d["id"], json.dumps(d["caption"], ensure_ascii=False))
        lines.extend("%s: %s" % (head, t) for _, t in items)
    text = "\n".join(lines) + "\n" if lines else "no findings\n"
    if notes:
        text += "\n" + "\n".join(notes) + "\n"
    return text


def convert(out, source, target):
    """One picture as a PNG with an alpha channel (Debian's python3-pil): a
    captured or stored BMP, or the one image of an ICO or CUR file, whose mask
    becomes the alpha."""
    if not os.path.exists(os.path.join(out, source)) and os.path.exists(os.path.join(out, target)):
        return  # converted by an earlier run
    with Image.open(os.path.join(out, source)) as picture:
        picture.convert("RGBA").save(os.path.join(out, target))


def dialog_pictures(d):
    """The names of every picture of one dialog: empty, filled and with each
    drop-down list open."""
    names = [d[key] for key in ("picture", "pictureAll", "pagePicture") if key in d]
    filled = d.get("filled")
    if filled:
        names.append(filled["picture"])
        names.extend(o["picture"] for o in filled["open"])
    return names


def convert_all(out, manifest):
    pairs = [(png[:-4] + ".bmp", png) for d in manifest["dialogs"] for png in dialog_pictures(d)]
    for kind, ext in (("bitmaps", ".bmp"), ("icons", ".ico"), ("cursors", ".cur")):
        pairs.extend((image["file"][:-4] + ext, image["file"]) for image in manifest[kind])
    # PNG compression lets other threads run.
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        for done in pool.map(lambda pair: convert(out, *pair), pairs):
            pass
    for f in os.listdir(out):
        if f.endswith((".bmp", ".ico", ".cur")):
            os.remove(os.path.join(out, f))


PAGE = """<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>qorrcja_.dll catalogue</title>
<style>
body { font-family: sans-serif; margin: 1em 2em; }
nav a { margin-right: 1em; }
.dialog { display: inline-block; vertical-align: top; margin: 0 1.5em 1.5em 0; }
.dialog h3 { font-size: 1em; margin: 0.2em 0; }
.dialog .meta { color: #555; font-size: 0.85em; }
.dialog img { display: block; border: 1px solid #ccc; margin-top: 0.3em; }
.dialog .pictures { display: flex; flex-wrap: wrap; gap: 0 1em; align-items: flex-start; }
.dialog figure { margin: 0; }
.dialog figcaption { color: #555; font-size: 0.85em; }
table { border-collapse: collapse; }
td, th { border-bottom: 1px solid #ddd; padding: 2px 8px; text-align: left; vertical-align: top; }
td.text { white-space: pre-wrap; font-family: "IPAPGothic", "IPA Pゴシック", sans-serif; }
.image { display: inline-block; vertical-align: top; margin: 0 1.5em 1.5em 0; }
.image img { display: inline-block; vertical-align: bottom; margin-right: 0.5em;
             background: repeating-conic-gradient(#ddd 0 25%, #fff 0 50%) 0 0 / 16px 16px; }
.image img.big { image-rendering: pixelated; }
.image figcaption { font-size: 0.85em; }
ul.findings { color: #a00; font-size: 0.85em; max-width: 60em; padding-left: 1.2em; }
pre.findings { background: #f6f6f6; padding: 0.5em; white-space: pre-wrap; }
</style>
</head>
<body>
<h1>qorrcja_.dll catalogue</h1>
<nav><a href="#dialogs">Dialogs</a><a href="#strings">Strings</a><a href="#images">Images</a><a href="#findings">Findings</a></nav>
@CHANGES@
<h2 id="dialogs">Dialogs (<span id="dialog-count"></span>)</h2>
<div id="dialog-list"></div>
<h2 id="strings">Strings (<span id="string-count"></span>)</h2>
<p><label>Search by number or text: <input id="search" type="search" size="40"></label>
<span id="search-count"></span></p>
<table><thead><tr><th>No.</th><th>Language</th><th>Text</th></tr></thead><tbody id="string-list"></tbody></table>
<h2 id="images">Images</h2>
<h3>Bitmaps (<span id="bitmap-count"></span>)</h3><div id="bitmap-list"></div>
<h3>Icons (<span id="icon-count"></span>)</h3><div id="icon-list"></div>
<h3>Cursors (<span id="cursor-count"></span>)</h3><div id="cursor-list"></div>
<h2 id="findings">Findings (<span id="finding-count"></span>)</h2>
<table><thead><tr><th>Kind</th><th>Findings</th></tr></thead><tbody id="finding-kinds"></tbody></table>
<p>As in findings.txt:</p>
<pre class="findings">@FINDINGS@</pre>
<script id="catalogue" type="application/json">@DATA@</script>
<script>
"use strict";
const data = JSON.parse(document.getElementById("catalogue").textContent);
function el(tag, attrs, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
  for (const c of children) e.append(c);
  return e;
}
function hex(n) { return "0x" + (n >>> 0).toString(16).toUpperCase().padStart(4, "0"); }

// A dialog's findings, as listed under its pictures.
function findingList(d) {
  const list = el("ul", {"class": "findings"});
  for (const f of d.findings) list.append(el("li", {"class": "finding", "data-kind-name": f.kind}, f.text));
  return list;
}

// Every template in number order; one the dialog manager could not create
// has its place with that finding and no picture.
const dialogs = document.getElementById("dialog-list");
const allDialogs = data.dialogs.concat(data.failed || []).sort((a, b) => a.id - b.id);
for (const d of allDialogs) {
  if (d.error !== undefined) {
    const box = el("section", {"class": "dialog", "id": "dialog-" + d.id, "data-id": d.id},
      el("h3", {}, "Dialog " + d.id + ": not created"));
    box.append(findingList(d));
    dialogs.append(box);
    continue;
  }
  const meta = (d.kind === "page" ? "property-sheet page, tab \\u201c" + d.tabLabel + "\\u201d; " : "")
    + d.du[2] + " x " + d.du[3] + " dialog units = " + d.client[0] + " x " + d.client[1] + " px; "
    + d.font + " " + d.points + " pt; " + (d.extended ? "extended" : "standard") + " template";
  const box = el("section", {"class": "dialog", "id": "dialog-" + d.id, "data-id": d.id},
    el("h3", {}, "Dialog " + d.id + ": ", el("span", {"class": "caption"}, d.caption)),
    el("div", {"class": "meta"}, meta));
  const empty = el("img", {"src": d.picture, "alt": "dialog " + d.id, "width": d.window[2], "height": d.window[3]});
  if (d.filled) {
    // The template as it is and as its component fills it, side by side,
    // then the filled dialog with each drop-down list open.
    const f = d.filled;
    const row = el("div", {"class": "pictures"},
      el("figure", {}, empty, el("figcaption", {}, "As the template leaves it")),
      el("figure", {}, el("img", {"src": f.picture, "alt": "dialog " + d.id + " filled", "class": "filled",
                                  "width": f.window[2], "height": f.window[3]}),
         el("figcaption", {}, "Filled as its component fills it")));
    for (const o of f.open) {
      row.append(el("figure", {},
        el("img", {"src": o.picture, "alt": "dialog " + d.id + " filled, list " + o.control + " open",
                   "class": "open", "data-control": o.control, "width": o.rect[2], "height": o.rect[3]}),
        el("figcaption", {}, "Filled, with the list of control " + o.control + " open")));
    }
    box.append(row);
  } else {
    box.append(empty);
  }
  if (d.findings && d.findings.length) box.append(findingList(d));
  if (d.pictureAll) {
    box.append(el("div", {"class": "meta"}, "With every hidden control shown:"),
      el("img", {"src": d.pictureAll, "alt": "dialog " + d.id + " with hidden controls shown",
                 "class": "all", "width": d.window[2], "height": d.window[3]}));
  }
  dialogs.append(box);
}
document.getElementById("dialog-count").textContent = allDialogs.length;

const strings = document.getElementById("string-list");
for (const s of data.strings) {
  strings.append(el("tr", {"class": "string", "id": "string-" + s.id, "data-id": s.id},
    el("td", {}, String(s.id)), el("td", {}, hex(s.lang)), el("td", {"class": "text"}, s.text)));
}
document.getElementById("string-count").textContent = data.strings.length;

// A query of digits finds numbers that start with it; any query finds texts
// that contain it, ignoring the width of kana and Latin letters and case (and
// as typed, so that a part of a half-width kana with its voicing mark, which
// folding joins to one letter, still finds the text).
function fold(t) { return t.normalize("NFKC").toLowerCase(); }
function search(query) {
  const q = fold(query.trim());
  let shown = 0;
  Array.from(strings.children).forEach((row, i) => {
    const s = data.strings[i];
    const hit = q === "" || (/^[0-9]+$/.test(q) && String(s.id).startsWith(q)) || fold(s.text).includes(q)
      || s.text.toLowerCase().includes(query.trim().toLowerCase());
    row.hidden = !hit;
    if (hit) shown++;
  });
  document.getElementById("search-count").textContent =
    q === "" ? "" : (shown ? shown + " found" : "no string matches");
}
const input = document.getElementById("search");
input.addEventListener("input", () => search(input.value));
const start = new URLSearchParams(location.search).get("q");
if (start) { input.value = start; search(start); }

// The findings of the dialogs the page shows, counted by kind; a kind with
// none is listed too, to show that it was looked for.
const kinds = document.getElementById("finding-kinds");
let findings = 0;
for (const kind of data.findingKinds) {
  let n = 0;
  for (const d of allDialogs)
    n += (d.findings || []).filter(f => f.kind === kind).length;
  findings += n;
  kinds.append(el("tr", {"class": "finding-kind", "data-kind-name": kind},
    el("td", {}, kind), el("td", {"class": "count"}, String(n))));
}
document.getElementById("finding-count").textContent = findings;

function images(list, kind, title) {
  const box = document.getElementById(kind + "-list");
  for (const i of list) {
    const scale = Math.max(i.width, i.height) <= 64 ? 4 : 2;
    const what = kind === "bitmap" ? "Bitmap " + i.id
      : (kind === "icon" ? "Icon " + i.group + ", image " + i.id : "Cursor " + i.group + ", image " + i.id);
    const extra = i.hotSpot ? ", hot spot " + i.hotSpot[0] + "," + i.hotSpot[1] : "";
    const anchor = kind + "-" + (kind === "bitmap" ? i.id : i.group + "-" + i.id);
    box.append(el("figure", {"class": "image", "data-kind": kind, "data-id": i.id, "id": anchor},
      el("img", {"src": i.file, "width": i.width, "height": i.height, "alt": what}),
      el("img", {"src": i.file, "class": "big", "width": i.width * scale, "height": i.height * scale,
                 "alt": what + " enlarged"}),
      el("figcaption", {}, what + ": " + i.width + " x " + i.height + ", " + i.bits + " bits per pixel" + extra)));
  }
  document.getElementById(kind + "-count").textContent = list.length;
}
images(data.bitmaps, "bitmap");
images(data.icons, "icon");
images(data.cursors, "cursor");
document.body.setAttribute("data-ready", "yes");
</script>
</body>
</html>
"""


def write_page(out, manifest, findings, changes=""):
    # The data sits in a script element: "</" must not end it early.
    data = json.dumps(dict(manifest, findingKinds=KINDS), ensure_ascii=False).replace("</", "<\\/")
    page = PAGE.replace("@FINDINGS@", html.escape(findings)).replace("@CHANGES@", changes).replace("@DATA@", data)
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)


def main():
    out = sys.argv[1]
    changes = ""
    if sys.argv[2:3] == ["--changes"]:
        with open(sys.argv[3], encoding="utf-8") as f:
            changes = f.read()
    with open(os.path.join(out, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    convert_all(out, manifest)
    findings = findings_text(manifest)
    with open(os.path.join(out, "findings.txt"), "w", encoding="utf-8") as f:
        f.write(findings)
    write_page(out, manifest, findings, changes)


if __name__ == "__main__":
    main()
