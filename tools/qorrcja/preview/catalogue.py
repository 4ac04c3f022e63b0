#!/usr/bin/env python3
"""Turns what preview.exe wrote into the catalogue: PNG pictures, the layout,
access-key and filled-text findings (findings.txt) and one static page
(index.html) that needs no server.

    catalogue.py OUTDIR [--changes CHANGES.json]
    catalogue.py OUTDIR --parts PARTS

With --changes, the page opens with a release review's list of what changed
since an older build (tools/review/), which review.py writes as JSON. With
--parts, OUTDIR holds a preview rendered in parts (OUTDIR/part-K, as
render.sh and the warm preview leave it), merged first (merge_parts) and
its parts removed.
"""
import concurrent.futures
import json
import os
import shutil
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
from qorrcja.shared.access_keys import key_fold, marks, marks_keys
from qorrcja.shared import jobs
from qorrcja.shared import languages
from qorrcja.shared import model
from qorrcja.shared import preview_manifest
from qorrcja.preview import page_writer



# Static types that only draw a frame or a rectangle, and may enclose others;
# their values come from the dump's tables (model.style) on first use.
FRAME_STATICS = ("SS_BLACKRECT", "SS_GRAYRECT", "SS_WHITERECT", "SS_BLACKFRAME", "SS_GRAYFRAME",
                 "SS_WHITEFRAME", "SS_ETCHEDFRAME")


def style_type(c):
    """The name of a static's or button's type (its style's low field) in
    the dump's tables: "SS_ETCHEDFRAME", "BS_GROUPBOX"; None for another
    class or a value the tables do not name."""
    cls = c["class"].lower()
    table, first = {"static": ("static", "SS_LEFT"), "button": ("button", "BS_PUSHBUTTON")}.get(cls, (None, None))
    if table is None:
        return None
    mask = model.style(table, first)[0]
    return next((f["name"] for f in model.names().styles[table]
                 if f["mask"] == mask and f["value"] == c["style"] & mask), None)


def is_container(c):
    cls = c["class"].lower()
    if cls == "systabcontrol32":
        return True
    return style_type(c) in ("BS_GROUPBOX",) + FRAME_STATICS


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
NOT_CREATED, GLYPH, FIT, BEYOND, OVERLAP, SHARED_KEY, MARKS, END_MARK, COMBO_ITEM, VALUE_TEXT, ITEM_CUT = (
    "dialog not created", "character no font draws", "text does not fit", "reaches beyond the dialog", "overlap",
    "shared access key", "more than one access-key mark", "access-key mark with nothing to mark",
    "combo-box item wider than its list", "value text does not fit", "list item cut off")
KINDS = (NOT_CREATED, GLYPH, FIT, BEYOND, OVERLAP, SHARED_KEY, MARKS, END_MARK, COMBO_ITEM, VALUE_TEXT, ITEM_CUT)


class Finding(str):
    """A finding's text, which also says what it is about: the positions of
    the controls in the template, or a filled control and the strings of its
    item. Reports that compare two renderings (a translation's against the
    source's) match findings by that, not by their wording. A finding about
    a filled item also says where the page draws it on the filled picture:
    the control and the rectangle the item's text needs, in the client
    area's pixels (filled)."""
    about = ()
    filled = None


def about(text, *subjects):
    f = Finding(text)
    f.about = tuple(subjects)
    return f


def position(d, c):
    return "control %d" % (next(i for i, x in enumerate(d["controls"]) if x is c) + 1)


def glyphs(missing):
    return ", ".join('"%s" (U+%04X)' % (c, ord(c)) for c in missing)


def glyph_findings(d):
    """The characters of a dialog's caption and controls that no preview
    font draws (they show as boxes), as (kind, text) pairs."""
    found = []
    if "captionGlyphsMissing" in d:
        found.append((GLYPH, 'caption "%s": no font draws %s' % (d["caption"], glyphs(d["captionGlyphsMissing"]))))
    for c in d["controls"]:
        if "glyphsMissing" in c:
            found.append((GLYPH, about("%s%s: no font draws %s" % (name(c), label(c), glyphs(c["glyphsMissing"])),
                                       position(d, c))))
    return found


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
    # Controls the template lays on top of others for the component to pick
    # from at run time (the manifest's, from the fill map).
    meant = {frozenset(pair) for pair in d.get("overlays", [])}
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


def takes_access_key(c):
    """Whether a control's text can mark an access key."""
    return "text" in c and marks_keys(c["class"], c["style"])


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


def drawn(finding, control, place, width, height=None):
    """finding, with where the page draws the room its filled item needs:
    from the top left corner of the control as created (place), where the
    item's text starts; a list's or a combo box's item as tall as the
    control. A control the dialog did not create has no place."""
    if place is not None:
        x, y, _, h = place["px"]
        finding.filled = {"control": control, "needs": [x, y, width, h if height is None else height]}
    return finding


def fill_findings(d):
    """Findings of the texts a dialog's component fills in (the "filled"
    part of the manifest), as (kind, text) pairs: a combo-box item wider than
    the list it drops into, a value text that does not fit its control, and a
    list-view, tree or list-box item cut off where the control cannot scroll
    to it. Widths are the pixels from where the item's text starts."""
    found = []
    created = {}
    for t in d["controls"]:
        if "px" in t:
            created.setdefault(t["id"], t)
    for c in d.get("filled", {}).get("controls", []):
        hidden = " (hidden in the template)" if c.get("hidden") else ""
        place = created.get(c["id"])
        # A value text's alternatives are texts it shows in other states.
        for item in c["items"] + c.get("alternatives", []):
            if "need" not in item:
                continue
            what = filled_item(c, item)
            subject = "filled control %d, strings %s%s" % (c["id"], ",".join(map(str, item["strings"])),
                                                           " column %d" % (item["subItem"] + 1) if item.get("subItem") else "")
            need = item["need"]
            if c["form"] == "combo":
                if need > item["room"]:
                    text = "%s: wider than the list it drops into: needs %d px, has %d%s" % (
                        what, need, item["room"], hidden)
                    found.append((COMBO_ITEM, drawn(about(text, subject), c["id"], place, need)))
            elif c["form"] == "text":
                (nw, nh), (rw, rh) = need, item["room"]
                if nw > rw or nh > rh:
                    line = " (%d px on one line)" % item["line"] if "line" in item and item["line"] != nw else ""
                    text = "%s: value text does not fit: needs %d x %d px%s, has %d x %d%s" % (
                        what, nw, nh, line, rw, rh, hidden)
                    found.append((VALUE_TEXT, drawn(about(text, subject), c["id"], place, nw, nh)))
            else:
                # A list view's column cuts its labels wherever it is
                # scrolled to; the control's edge cuts them only where the
                # control cannot scroll.
                bounds = [item[k] for k in ("column", "room") if k in item]
                if not c.get("scrolls", False) and "client" in item:
                    bounds.append(item["client"])
                if bounds and need > min(bounds):
                    text = "%s: cut off where the control cannot scroll to it: needs %d px, has %d%s" % (
                        what, need, min(bounds), hidden)
                    found.append((ITEM_CUT, drawn(about(text, subject), c["id"], place, need)))
    return found


def dialog_findings_by_kind(d):
    """All the findings of one dialog, as (kind, text) pairs."""
    return glyph_findings(d) + layout_findings(d) + access_key_findings(d) + fill_findings(d)


def findings_text(manifest):
    """The findings of every dialog as the text of findings.txt; each dialog
    of the manifest gets the list the page shows, {"kind", "text"} each. A
    template no component shows (the fill map's, as the manifest's "shown"
    says) is a placeholder whose findings are counted, not listed."""
    lines = []
    notes = []
    # A template the dialog manager could not create has that one finding.
    for d in manifest.get("failed", []):
        d["findings"] = [{"kind": NOT_CREATED, "text": "not created: " + d["error"]}]
    for d in sorted(manifest["dialogs"] + manifest.get("failed", []), key=preview_manifest.order):
        if "error" in d:
            lines.append("%s: %s" % (d["label"], d["findings"][0]["text"]))
            continue
        items = dialog_findings_by_kind(d)
        d["findings"] = [
            dict({"kind": k, "text": t}, **({"about": list(t.about)} if getattr(t, "about", ()) else {}),
                 **({"filled": t.filled} if getattr(t, "filled", None) else {}))
            for k, t in items] if d["shown"] else []
        if not d["shown"]:
            if items:
                notes.append("%s is shown by no component; its %d placeholder findings are not listed"
                             % (d["label"], len(items)))
            continue
        head = "%s %s" % (d["label"], json.dumps(d["caption"], ensure_ascii=False))
        lines.extend("%s: %s" % (head, t) for _, t in items)
    text = "\n".join(lines) + "\n" if lines else "no findings\n"
    if notes:
        text += "\n" + "\n".join(notes) + "\n"
    # Resources the readers refuse that have no place of their own.
    refused = ["%s: refused by the readers: %s" % (r["label"], r["reason"]) for r in manifest.get("refused", [])]
    if refused:
        text += "\n" + "\n".join(refused) + "\n"
    return text


def convert(out, source, target):
    """One picture as a PNG with an alpha channel (Debian's python3-pil): a
    captured or stored BMP, or the one image of an ICO or CUR file, whose mask
    becomes the alpha."""
    if not os.path.exists(os.path.join(out, source)) and os.path.exists(os.path.join(out, target)):
        return None  # converted by an earlier run
    try:
        with Image.open(os.path.join(out, source)) as picture:
            picture.convert("RGBA").save(os.path.join(out, target))
    except (OSError, SyntaxError, ValueError) as e:
        # Data the readers took but the image library cannot decode.
        return "the image library cannot decode it: %s" % (str(e).splitlines() or ["no reason given"])[0]
    return None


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
    """Every picture as a PNG; a bitmap, icon or cursor image that cannot be
    converted is listed with why in place of its picture."""
    pairs = [(png[:-4] + ".bmp", png) for d in manifest["dialogs"] for png in dialog_pictures(d)]
    images = []
    for kind, ext in (("bitmaps", ".bmp"), ("icons", ".ico"), ("cursors", ".cur")):
        for image in manifest[kind]:
            if "file" in image:
                pairs.append((image["file"][:-4] + ext, image["file"]))
                images.append(image)
    # PNG compression lets other threads run.
    dialogs = len(pairs) - len(images)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs.jobs()) as pool:
        for i, reason in enumerate(pool.map(lambda pair: convert(out, *pair), pairs)):
            if reason is None:
                continue
            if i < dialogs:
                raise OSError("%s: %s" % (pairs[i][0], reason))
            image = images[i - dialogs]
            for key in ("file", "width", "height", "bits", "hotSpot"):
                image.pop(key, None)
            image["notPictured"] = reason
    for f in os.listdir(out):
        if f.endswith((".bmp", ".ico", ".cur")):
            os.remove(os.path.join(out, f))


# How often a page that tools/preview.sh --watch keeps up to date loads
# itself again, in seconds.
WATCH_RELOAD = 1


def write_page(out, manifest, changes=None, watch=False):
    """The page, headed with the file it shows: a catalogue, or with a
    review's changes (what tools/qorrcja/review/review.py writes as JSON) a review
    that opens with them. With watch, the page reloads itself while a
    watcher rewrites it."""
    data = dict(manifest, findingKinds=KINDS)
    if changes is None:
        heading = manifest["file"] + " catalogue"
    else:
        data["changes"] = changes
        heading = "%s review: from %s to %s" % (manifest["file"], changes["oldLabel"], changes["newLabel"])
    page_writer.write(os.path.join(out, "index.html"), "page.html", heading, data,
                      scripts=("page.js", "review.js", "reviewer.js"), styles=("page.css",),
                      style_values={"@TEXT_FONTS@": languages.page_fonts()},
                      reload_every=WATCH_RELOAD if watch else None)


def write(out, changes=None):
    """The pictures, the findings and the page of the preview in out."""
    manifest = preview_manifest.load(out)
    convert_all(out, manifest)
    findings = findings_text(manifest)
    with open(os.path.join(out, "findings.txt"), "w", encoding="utf-8") as f:
        f.write(findings)
    write_page(out, manifest, changes)


def write_parts(out, parts):
    """The preview rendered in parts into out (out/part-K for K below
    parts) merged, the parts removed, and its pictures, findings and page
    written."""
    from qorrcja.preview import merge_parts
    merge_parts.main(out, parts)
    for name in os.listdir(out):
        if name.startswith("part-"):
            path = os.path.join(out, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    write(out)


def main():
    out = sys.argv[1]
    if sys.argv[2:3] == ["--parts"]:
        write_parts(out, int(sys.argv[3]))
        return 0
    changes = None
    if sys.argv[2:3] == ["--changes"]:
        with open(sys.argv[3], encoding="utf-8") as f:
            changes = json.load(f)
    write(out, changes)
    return 0


if __name__ == "__main__":
    # A ToolError (an unreadable manifest, picture or library) is one line.
    model.run(lambda argv: main())
