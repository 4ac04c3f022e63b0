#!/usr/bin/env python3
"""The release review: what changed from an old build of the library to a new
one, written as the Changes section that tools/preview/catalogue.py puts at
the top of the new build's catalogue page, with its pictures, and as text.

    review.py OUTDIR OLD NEW FILL_MAP OLD_LABEL NEW_LABEL
    review.py --check-dll FILE

OUTDIR holds the new build's catalogue as tools/preview/render.sh writes it,
and OUTDIR/old the old build's; OLD and NEW are the two libraries (or their
models' JSON), read through tools/lib/model.py, and FILL_MAP is what
review_fill_map writes. The section goes to OUTDIR/changes/section.html,
the pictures marking changed pixels beside it, the text to OUTDIR/changes.txt.
Which resources changed, and which of their fields, is the dumps' comparison
(tools/dump/compare.py); the pictures and the findings are the two
catalogues'. --check-dll exits 1 with one line on standard error when FILE is
not a 32-bit x86 Windows DLL; any input that cannot be read is one line
and exit status 1, a usage error 2.
"""
import collections
import difflib
import functools
import html
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "dump"))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
import compare  # noqa: E402  (tools/dump/compare.py)
import model  # noqa: E402  (tools/lib/model.py)

# Colours of the pictures that mark changed pixels: the new picture faded,
# the pixels that differ from the old one in red.
MARK = (230, 0, 0, 255)
WHITE = (255, 255, 255, 255)
FADE = 0.4
FRAME = (255, 150, 0, 255)
FRAMED = 64  # pictures larger than this get the frame

# What each of a dialog's pictures shows, in the order the page gives them.
PICTURE_LABELS = {
    "empty": "As the template leaves it",
    "page": "The page alone",
    "all": "With every hidden control shown",
    "filled": "Filled as its component fills it",
}
IMAGE_KINDS = ("bitmap", "icon", "cursor")
DIALOG = 5  # RT_DIALOG


def check_dll(path):
    """None when path is a 32-bit x86 Windows DLL, else what is wrong."""
    if os.path.isdir(path):
        return "a folder, not a DLL"
    if not os.path.isfile(path):
        return "no such file"
    try:
        library = model.load(path)
    except model.ModelError as e:
        return "not a Windows DLL (%s)" % e
    image = library.image
    if image["machineName"] != "i386":
        return "not a 32-bit x86 file (machine %04X)" % image["machine"]
    if not library.flag(image["characteristics"], "file characteristics", "DLL"):
        return "a program, not a DLL"
    return None


# ---------------------------------------------------------------- the dumps

def field_changes(old, new):
    """The lines of one resource that went (-) and came (+), in order."""
    lines = []
    for tag, i1, i2, j1, j2 in difflib.SequenceMatcher(None, old, new, autojunk=False).get_opcodes():
        if tag != "equal":
            lines += [("-", l) for l in old[i1:i2]] + [("+", l) for l in new[j1:j2]]
    return lines


def dump_changes(old_items, new_items):
    """Every resource that changed, was added, was removed or is malformed in
    the new build, as dicts with name, kind, number, lang, state and its old
    and new lines (and their key and value pairs), in the order compare.py
    lists them."""
    out = []
    for was, now, state, _ in compare.changes(old_items, new_items):
        item = now or was
        out.append({"name": item.name, "kind": item.kind, "number": item.first, "lang": item.lang, "state": state,
                    "old": was.lines if was else [], "new": now.lines if now else [],
                    "oldPairs": was.pairs if was else [], "newPairs": now.pairs if now else [], "item": item})
    return out


def ordinal_references(resource):
    """The resource numbers a dialog's controls name as their text."""
    return {c["text"]["ordinal"] for c in resource.fields.get("controls", []) if "ordinal" in c["text"]}


# ---------------------------------------------------------------- pictures

def load_picture(path):
    from PIL import Image
    with Image.open(path) as im:
        return im.convert("RGBA")


def changed_pixels(a, b):
    """The mask (255 where they differ) of two pictures of one size: a pixel
    differs when any of its channels does, transparency included."""
    from PIL import ImageChops
    mask = functools.reduce(ImageChops.lighter, ImageChops.difference(a, b).split())
    return mask.point(lambda v: 255 if v else 0)


def pictures_differ(old_path, new_path):
    a, b = load_picture(old_path), load_picture(new_path)
    return a.size != b.size or changed_pixels(a, b).getbbox() is not None


def mark_changes(old_path, new_path, out_path):
    """Writes the new picture, faded, with the pixels that differ from the
    old one in red (where the two sizes differ, the part only one covers
    counts as changed); returns the number of changed pixels and their
    bounding box (x, y, width, height)."""
    from PIL import Image, ImageDraw
    a, b = load_picture(old_path), load_picture(new_path)
    size = (max(a.width, b.width), max(a.height, b.height))
    pa, pb = Image.new("RGBA", size, (0, 0, 0, 0)), Image.new("RGBA", size, (0, 0, 0, 0))
    pa.paste(a, (0, 0))
    pb.paste(b, (0, 0))
    mask = changed_pixels(pa, pb)
    # The new picture over the old one, where only the old one reaches, on
    # white, in grey and faded.
    base = Image.new("RGBA", size, WHITE)
    base.alpha_composite(pa)
    base.alpha_composite(pb)
    marked = Image.blend(Image.new("RGBA", size, WHITE), base.convert("L").convert("RGBA"), FADE)
    marked.paste(Image.new("RGBA", size, MARK), (0, 0), mask)
    box = mask.getbbox()
    if box and max(size) > FRAMED:
        # A few changed pixels in a large picture are easy to miss: a frame
        # around them shows where they are.
        ImageDraw.Draw(marked).rectangle((box[0] - 3, box[1] - 3, box[2] + 2, box[3] + 2), outline=FRAME)
    marked.save(out_path)
    return mask.histogram()[255], (box[0], box[1], box[2] - box[0], box[3] - box[1]) if box else None


def dialog_pictures(d):
    """(key, label, file) of every picture of a catalogue's dialog."""
    found = []
    for key, member in (("empty", "picture"), ("page", "pagePicture"), ("all", "pictureAll")):
        if member in d:
            found.append((key, PICTURE_LABELS[key], d[member]))
    filled = d.get("filled")
    if filled:
        found.append(("filled", PICTURE_LABELS["filled"], filled["picture"]))
        for o in filled["open"]:
            found.append(("open-%d" % o["control"], "Filled, with the list of control %d open" % o["control"],
                          o["picture"]))
    return found


def image_files(manifest, kind, number):
    """The catalogue's pictures of a bitmap, icon image or cursor image."""
    return [i for i in manifest[kind + "s"] if i["id"] == number]


# ---------------------------------------------------------------- the review

class Review:
    def __init__(self, out, old_library, new_library, fill_map, old_label, new_label):
        self.out, self.old_label, self.new_label = out, old_label, new_label
        self.old_dir = os.path.join(out, "old")
        self.marks_dir = os.path.join(out, "changes")
        self.old_library, self.new_library = model.load(old_library), model.load(new_library)
        self.old_items, self.new_items = self.old_library.items(), self.new_library.items()
        with open(fill_map, encoding="utf-8") as f:
            self.fill_map = json.load(f)
        self.old = self.read_catalogue(self.old_dir)
        self.new = self.read_catalogue(out)
        self.resources = dump_changes(self.old_items, self.new_items)
        # The resource numbers each dialog's controls name, in either build.
        self.template_refs = collections.defaultdict(set)
        for library in (self.old_library, self.new_library):
            for resource in library.of_type(DIALOG):
                self.template_refs[resource.id] |= ordinal_references(resource)

    @staticmethod
    def read_catalogue(folder):
        with open(os.path.join(folder, "manifest.json"), encoding="utf-8") as f:
            manifest = json.load(f)
        with open(os.path.join(folder, "findings.txt"), encoding="utf-8") as f:
            findings = [l for l in f.read().splitlines() if l and l != "no findings"]
        return {"manifest": manifest, "findings": findings,
                "dialogs": {d["id"]: d for d in manifest["dialogs"]},
                "strings": {(s["id"], s["lang"]): s["text"] for s in manifest["strings"]}}

    # What changed, kind by kind.

    def changed(self, kind):
        return [r for r in self.resources if r["kind"] == kind]

    def changed_numbers(self, kind):
        return {r["number"] for r in self.changed(kind)}

    def counts(self):
        counts = collections.OrderedDict()
        for r in self.resources:
            counts.setdefault(r["kind"], collections.Counter())[r["state"]] += 1
        return counts

    def shown(self, dialog):
        return dialog in self.old["dialogs"] or dialog in self.new["dialogs"]

    def string_places(self, number):
        """Where the fill map shows a string: (dialog, control, form), in
        the dialogs that either build holds."""
        places = []
        for e in self.fill_map["entries"]:
            if number in e["strings"]:
                places.append((e["dialog"], e["control"], e["form"]))
            if number in e["details"]:
                places.append((e["dialog"], e["control"], e["form"] + ", second column"))
        for h in self.fill_map["headings"]:
            if number in h["strings"]:
                places.append((h["dialog"], h["control"], "column headings or tabs"))
        return [p for p in places if self.shown(p[0])]

    def icon_groups(self, kind, number):
        """The groups of the icon or cursor image number, in either build."""
        return {i["group"] for side in (self.old, self.new) for i in side["manifest"][kind + "s"]
                if i["id"] == number and i["group"]}

    def image_places(self, kind, number):
        """The dialogs that show a bitmap, icon image or cursor image: those
        the fill map puts it into and those whose controls name it."""
        if kind in ("bitmap", "icon-group", "cursor-group"):
            names = {number}
        else:
            names = self.icon_groups(kind, number)
        fill_type = "bitmap" if kind == "bitmap" else "icon"
        places = [(p["dialog"], p["control"], "picture") for p in self.fill_map["pictures"]
                  if p["type"] == fill_type and p["image"] in names]
        places += [(dialog, None, "named in the template") for dialog, refs in sorted(self.template_refs.items())
                   if refs & names]
        return [p for p in places if self.shown(p[0])]

    def dialog_reasons(self, dialog):
        """Why a dialog whose template did not change may look different:
        the changed strings and pictures it shows."""
        reasons = []
        strings = self.changed_numbers("string")
        for number in sorted(strings):
            if any(d == dialog for d, _, _ in self.string_places(number)):
                reasons.append(("string", number))
        for kind in IMAGE_KINDS + ("icon-group", "cursor-group"):
            for number in sorted(self.changed_numbers(kind)):
                if any(d == dialog for d, _, _ in self.image_places(kind, number)):
                    reasons.append((kind, number))
        return reasons

    def dialogs(self):
        """Each dialog whose template or pictures changed, with its
        pictures side by side and the marked changes."""
        os.makedirs(self.marks_dir, exist_ok=True)
        # A template in more than one language is one entry, with the fields
        # of each.
        templates = {}
        for r in self.changed("dialog"):
            templates.setdefault(r["number"], []).append(r)
        ids = sorted(set(self.old["dialogs"]) | set(self.new["dialogs"]) | set(templates))
        entries = []
        for i in ids:
            old, new = self.old["dialogs"].get(i), self.new["dialogs"].get(i)
            template = templates.get(i)
            state = template[0]["state"] if template else ("added" if old is None else "removed" if new is None
                                                        else "changed")
            pictures, unchanged = [], []
            old_pics = {k: (label, f) for k, label, f in dialog_pictures(old)} if old else {}
            new_pics = {k: (label, f) for k, label, f in dialog_pictures(new)} if new else {}
            for key in list(new_pics) + [k for k in old_pics if k not in new_pics]:
                label = (new_pics.get(key) or old_pics.get(key))[0]
                o = os.path.join(self.old_dir, old_pics[key][1]) if key in old_pics else None
                n = os.path.join(self.out, new_pics[key][1]) if key in new_pics else None
                if o and n and not pictures_differ(o, n):
                    unchanged.append(label)
                    continue
                picture = {"key": key, "label": label, "old": o, "new": n}
                if o and n:
                    mark = os.path.join(self.marks_dir, os.path.basename(n))
                    picture["count"], picture["box"] = mark_changes(o, n, mark)
                    picture["mark"] = mark
                pictures.append(picture)
            if template is None and not pictures:
                continue
            d = new or old
            entries.append({"id": i, "state": state, "caption": d["caption"] if d else "",
                            "template": template, "pictures": pictures, "unchanged": unchanged,
                            "reasons": [] if template else self.dialog_reasons(i)})
        return entries

    def strings(self):
        entries = []
        for r in self.changed("string"):
            lang = r["lang"]
            key = (r["number"], lang)
            entries.append(dict(r, lang=lang, oldText=self.old["strings"].get(key),
                                newText=self.new["strings"].get(key), places=self.string_places(r["number"])))
        return entries

    def images(self):
        entries = []
        for kind in IMAGE_KINDS:
            for r in self.changed(kind):
                old = image_files(self.old["manifest"], kind, r["number"])
                new = image_files(self.new["manifest"], kind, r["number"])
                entry = dict(r, oldImage=old[0] if old else None, newImage=new[0] if new else None,
                             places=self.image_places(kind, r["number"]))
                if old and new:
                    mark = os.path.join(self.marks_dir, os.path.basename(new[0]["file"]))
                    entry["count"], entry["box"] = mark_changes(os.path.join(self.old_dir, old[0]["file"]),
                                                                os.path.join(self.out, new[0]["file"]), mark)
                    entry["mark"] = mark
                entries.append(entry)
        return entries

    def version_fields(self):
        """(resource, field, old value, new value) of each version field
        that changed; None for a value that one side lacks."""
        rows = []
        for r in self.changed("version"):
            old = collections.OrderedDict((r["item"].field(k), v or "") for k, v in r["oldPairs"])
            new = collections.OrderedDict((r["item"].field(k), v or "") for k, v in r["newPairs"])
            for field in list(new) + [f for f in old if f not in new]:
                if old.get(field) != new.get(field):
                    rows.append((r["name"], field or "size and hash", old.get(field), new.get(field)))
        return rows

    def others(self):
        shown = set(IMAGE_KINDS) | {"dialog", "string", "version"}
        return [r for r in self.resources if r["kind"] not in shown]

    def findings(self):
        old, new = collections.Counter(self.old["findings"]), collections.Counter(self.new["findings"])
        appeared = [l for l in self.new["findings"] if (new - old)[l]]
        gone = [l for l in self.old["findings"] if (old - new)[l]]
        return list(dict.fromkeys(appeared)), list(dict.fromkeys(gone))

    def run(self):
        self.dialog_entries = self.dialogs()
        self.string_entries = self.strings()
        self.image_entries = self.images()
        self.version_rows = self.version_fields()
        self.other_entries = self.others()
        self.appeared, self.gone = self.findings()
        self.none = not (self.resources or self.dialog_entries or self.appeared or self.gone)
        with open(os.path.join(self.marks_dir, "section.html"), "w", encoding="utf-8") as f:
            f.write(Page(self).section())
        with open(os.path.join(self.out, "changes.txt"), "w", encoding="utf-8") as f:
            f.write(self.text())

    # The text form.

    def text(self):
        if self.none:
            return "no changes from %s to %s\n" % (self.old_label, self.new_label)
        lines = ["changes from %s to %s" % (self.old_label, self.new_label), ""]
        if self.resources:
            lines += compare.report(self.old_items, self.new_items, (self.old_label, self.new_label)) + [""]
        else:
            lines += ["no difference in the dump", ""]
        looks = [d for d in self.dialog_entries if d["template"] is None]
        if looks:
            lines.append("dialogs that look different though their templates did not change:")
            for d in looks:
                lines.append("  dialog %d %s (%s): %s" % (d["id"], json.dumps(d["caption"], ensure_ascii=False),
                                                          reasons_text(d["reasons"]),
                                                          "; ".join(p["label"].lower() for p in d["pictures"])))
            lines.append("")
        for title, found in (("findings that appeared", self.appeared), ("findings that went away", self.gone)):
            lines.append("%s (%d)%s" % (title, len(found), ":" if found else ""))
            lines += ["  " + l for l in found]
        return "\n".join(lines) + "\n"


def reasons_text(reasons):
    if not reasons:
        return "nothing it shows is known to have changed"
    return "shows " + ", ".join("changed %s %d" % r for r in reasons)


# ---------------------------------------------------------------- the page

STYLE = """<style>
#changes { border: 2px solid #c60; padding: 0.2em 1em 1em; margin: 1em 0 2em; }
#changes h3 { margin-top: 1.2em; }
#changes .change { margin: 0.6em 0 1.4em; }
#changes .pictures { display: flex; gap: 0 1em; align-items: flex-start; overflow-x: auto; }
#changes figure { margin: 0 0 0.5em; }
#changes figcaption, #changes .meta { color: #555; font-size: 0.85em; }
#changes img { display: block; border: 1px solid #ccc; }
#changes img.big { image-rendering: pixelated;
                   background: repeating-conic-gradient(#ddd 0 25%, #fff 0 50%) 0 0 / 16px 16px; }
#changes pre.fields { background: #f6f6f6; padding: 0.4em; white-space: pre-wrap; font-size: 0.85em; }
#changes .gone-line { color: #a00; } #changes .came-line { color: #060; }
#changes td { overflow-wrap: anywhere; }
#changes td.text { white-space: pre-wrap; font-family: "IPAPGothic", "IPA Pゴシック", sans-serif; }
#changes li.appeared { color: #a00; } #changes li.gone { color: #060; }
</style>
"""


def changed_pixels_caption(count, box):
    if box is None:
        return "no pixel changed"
    x, y, w, h = box
    return "%d pixels changed, within %d x %d px at %d, %d" % (count, w, h, x, y)


def esc(text):
    return html.escape(text, quote=True)


class Page:
    """The Changes section of the catalogue page, as static HTML: every
    entry links to its place in the catalogue below, or for what the new
    build lacks, in the old build's catalogue (old/index.html)."""

    def __init__(self, review):
        self.r = review

    def rel(self, path):
        return os.path.relpath(path, self.r.out).replace(os.sep, "/")

    def link(self, anchor, text, state="changed"):
        href = ("old/index.html#" if state == "removed" else "#") + anchor
        return '<a href="%s">%s</a>' % (esc(href), esc(text))

    def dialog_link(self, number, state="changed"):
        d = self.r.new["dialogs"].get(number) or self.r.old["dialogs"].get(number)
        caption = " %s" % json.dumps(d["caption"], ensure_ascii=False) if d else ""
        if number not in self.r.new["dialogs"] and number in self.r.old["dialogs"]:
            state = "removed"
        return self.link("dialog-%d" % number, "dialog %d%s" % (number, caption), state)

    def places(self, places):
        if not places:
            return "shown in no dialog the fill map fills"
        parts = []
        for dialog, control, form in places:
            where = self.dialog_link(dialog)
            parts.append("%s, %s" % (where, esc(form if control is None else "control %d (%s)" % (control, form))))
        return "; ".join(parts)

    def fields(self, resource):
        lines = []
        for sign, line in field_changes(resource["old"], resource["new"]):
            cls = "gone-line" if sign == "-" else "came-line"
            lines.append('<span class="%s">%s %s</span>' % (cls, sign, esc(line)))
        return '<pre class="fields">%s</pre>' % "\n".join(lines)

    def img(self, path, cls, alt, scale=1, size=None):
        size_attr = ' width="%d" height="%d"' % (size[0] * scale, size[1] * scale) if size else ""
        return '<img src="%s" class="%s" alt="%s"%s>' % (esc(self.rel(path)), cls, esc(alt), size_attr)

    def figure(self, body, caption):
        return "<figure>%s<figcaption>%s</figcaption></figure>" % (body, esc(caption))

    def counts(self):
        counts = self.r.counts()
        # A resource damaged in the new build is counted as malformed, in a
        # column of its own where there is one.
        states = ["changed", "added", "removed"]
        if any(c["malformed"] for c in counts.values()):
            states.append("malformed")
        rows = []
        for kind, c in counts.items():
            rows.append('<tr class="count" data-kind="%s"><td>%s</td>%s</tr>'
                        % (esc(kind), esc(kind), "".join('<td class="%s">%d</td>' % (s, c[s]) for s in states)))
        return ('<table class="counts"><thead><tr><th>Type</th>%s</tr></thead><tbody>%s</tbody></table>'
                % ("".join("<th>%s</th>" % s.capitalize() for s in states), "".join(rows)))

    def dialog(self, d):
        alt = "dialog %d" % d["id"]
        parts = ['<div class="change" data-kind="dialog" data-id="%d" data-change="%s">' % (d["id"], d["state"]),
                 "<h4>%s (%s)</h4>" % (self.dialog_link(d["id"], d["state"]),
                                       "template " + d["state"] if d["template"] else "looks different")]
        if not d["template"]:
            parts.append('<p class="why">The template is unchanged; it %s.</p>' % esc(reasons_text(d["reasons"])))
        for p in d["pictures"]:
            row = []
            if p["old"]:
                row.append(self.figure(self.img(p["old"], "old", alt + " before"), "Before: " + p["label"]))
            if p["new"]:
                row.append(self.figure(self.img(p["new"], "new", alt + " after"), "After: " + p["label"]))
            if "mark" in p:
                row.append(self.figure(self.img(p["mark"], "mark", alt + " changed pixels"),
                                       changed_pixels_caption(p["count"], p["box"])))
            parts.append('<div class="pictures" data-picture="%s">%s</div>' % (esc(p["key"]), "".join(row)))
        if d["unchanged"]:
            parts.append('<p class="meta">Unchanged: %s.</p>' % esc(", ".join(l.lower() for l in d["unchanged"])))
        for template in d["template"] or []:
            parts.append(self.fields(template))
        parts.append("</div>")
        return "\n".join(parts)

    def string_row(self, s):
        def text(t):
            return '<td class="text %s">%s</td>' % ("none" if t is None else "", "" if t is None else esc(t))
        return ('<tr class="change" data-kind="string" data-id="%d" data-change="%s"><td>%s</td><td>%s</td>'
                '%s%s<td class="where">%s</td></tr>'
                % (s["number"], s["state"], self.link("string-%d" % s["number"], str(s["number"]), s["state"]),
                   esc(s["state"]), text(s["oldText"]), text(s["newText"]), self.places(s["places"])))

    def image(self, i):
        kind = i["kind"]
        parts = ['<div class="change" data-kind="%s" data-id="%d" data-change="%s">' % (kind, i["number"],
                                                                                     i["state"])]
        shown = i["newImage"] or i["oldImage"]
        anchor = kind + "-" + (str(i["number"]) if kind == "bitmap" else "%d-%d" % (shown["group"], i["number"]))
        what = "%s %d" % (kind, i["number"]) if kind == "bitmap" else "%s image %d" % (kind, i["number"])
        parts.append("<h4>%s (%s)</h4>" % (self.link(anchor, what, i["state"]), esc(i["state"])))
        row = []
        for side, image, folder in (("old", i["oldImage"], self.r.old_dir), ("new", i["newImage"], self.r.out)):
            if image:
                size = (image["width"], image["height"])
                scale = 4 if max(size) <= 64 else 2
                path = os.path.join(folder, image["file"])
                row.append(self.figure(self.img(path, side + " big", "%s %s" % (what, side), scale, size),
                                       "%s: %d x %d, %d bits per pixel" % ("Before" if side == "old" else "After",
                                                                           size[0], size[1], image["bits"])))
        if "mark" in i:
            size = (i["newImage"]["width"], i["newImage"]["height"])
            scale = 4 if max(size) <= 64 else 2
            row.append(self.figure(self.img(i["mark"], "mark big", what + " changed pixels", scale, size),
                                   changed_pixels_caption(i["count"], i["box"])))
        parts.append('<div class="pictures">%s</div>' % "".join(row))
        parts.append('<p class="meta">Where: %s</p>' % self.places(i["places"]))
        parts.append(self.fields(i))
        parts.append("</div>")
        return "\n".join(parts)

    def finding(self, line, cls):
        m = re.match(r"dialog (\d+) ", line)
        text = esc(line)
        if m:
            number = int(m.group(1))
            where = "removed" if cls == "gone" else "changed"
            text = '%s %s' % (self.link("dialog-%d" % number, "dialog %d" % number, where), esc(line[m.end():]))
        return '<li class="finding-change %s">%s</li>' % (cls, text)

    def section(self):
        r = self.r
        out = [STYLE, '<section id="changes">', "<h2>Changes</h2>",
               '<p class="against">From <code>%s</code> to <code>%s</code>; the old build\'s catalogue is in '
               '<a href="old/index.html">old/index.html</a>, the same report as text in '
               '<a href="changes.txt">changes.txt</a>.</p>' % (esc(r.old_label), esc(r.new_label))]
        if r.none:
            out += ['<p class="no-changes">No changes.</p>', "</section>"]
            return "\n".join(out) + "\n"
        if r.resources:
            out.append(self.counts())
        else:
            out.append('<p class="meta">No resource changed.</p>')
        if r.dialog_entries:
            out.append('<h3 id="changes-dialogs">Dialogs (%d)</h3>' % len(r.dialog_entries))
            out += [self.dialog(d) for d in r.dialog_entries]
        if r.string_entries:
            out.append('<h3 id="changes-strings">Strings (%d)</h3>' % len(r.string_entries))
            out.append("<table><thead><tr><th>No.</th><th>Change</th><th>Before</th><th>After</th>"
                       "<th>Where it is shown</th></tr></thead><tbody>")
            out += [self.string_row(s) for s in r.string_entries]
            out.append("</tbody></table>")
        if r.image_entries:
            out.append('<h3 id="changes-images">Images (%d)</h3>' % len(r.image_entries))
            out += [self.image(i) for i in r.image_entries]
        if r.version_rows:
            out.append('<h3 id="changes-version">Version block (%d fields)</h3>' % len(r.version_rows))
            out.append("<table><thead><tr><th>Resource</th><th>Field</th><th>Before</th><th>After</th></tr>"
                       "</thead><tbody>")
            for name, field, old, new in r.version_rows:
                out.append('<tr class="change" data-kind="version-field"><td>%s</td><td class="field">%s</td>'
                           '<td class="old">%s</td><td class="new">%s</td></tr>'
                           % (esc(name), esc(field), esc(old or ""), esc(new or "")))
            out.append("</tbody></table>")
        if r.other_entries:
            out.append('<h3 id="changes-other">Other (%d)</h3>' % len(r.other_entries))
            for o in r.other_entries:
                out.append('<div class="change" data-kind="%s" data-change="%s"><h4>%s (%s)</h4>%s</div>'
                           % (esc(o["kind"]), o["state"], esc(o["name"]), o["state"], self.fields(o)))
        out.append('<h3 id="changes-findings">Findings: %d appeared, %d went away</h3>'
                   % (len(r.appeared), len(r.gone)))
        if r.appeared:
            out.append('<p>Appeared:</p><ul class="findings-appeared">%s</ul>'
                       % "".join(self.finding(l, "appeared") for l in r.appeared))
        if r.gone:
            out.append('<p>Went away:</p><ul class="findings-gone">%s</ul>'
                       % "".join(self.finding(l, "gone") for l in r.gone))
        out.append("</section>")
        return "\n".join(out) + "\n"


def main(argv):
    if len(argv) == 3 and argv[1] == "--check-dll":
        problem = check_dll(argv[2])
        if problem:
            print("%s: %s" % (argv[2], problem), file=sys.stderr)
            return 1
        return 0
    if len(argv) != 7:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    review = Review(*argv[1:])
    review.run()
    return 0


if __name__ == "__main__":
    model.run(main)
