#!/usr/bin/env python3
"""The release review: what changed from an old build of the library to a new
one, written as the Changes section that tools/qorrcja/preview/catalogue.py puts at
the top of the new build's catalogue page, with its pictures, and as text.

    review.py OUTDIR OLD NEW FILL_MAP OLD_LABEL NEW_LABEL [--verdicts FILE]
    review.py --check-dll FILE

OUTDIR holds the new build's catalogue as tools/preview/render.sh writes it,
and OUTDIR/old the old build's; OLD and NEW are the two libraries (or their
models' JSON), read through tools/qorrcja/shared/model.py, and FILL_MAP is what
review_fill_map writes. The section's data goes to OUTDIR/changes/changes.json,
the pictures marking changed pixels beside it, the text to OUTDIR/changes.txt.
Which resources changed, and which of their fields, is the dumps' comparison
(tools/qorrcja/record/compare.py); the pictures and the findings are the two
catalogues'. --check-dll exits 1 with one line on standard error when FILE is
not a 32-bit x86 Windows DLL; --verdicts shows beside each change the verdict
that the page of an earlier review exported (verdicts.json); any input that cannot be read is one line
and exit status 1, a usage error 2.
"""
import collections
import copy
import difflib
import functools
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
from qorrcja.preview import catalogue
from qorrcja.record import compare
from qorrcja.shared import model
from qorrcja.shared import preview_manifest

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


def image_kinds():
    """The dump's words of the image types the review pictures."""
    return tuple(model.word(t) for t in ("BITMAP", "ICON", "CURSOR"))


def image_groups():
    return tuple(model.word(t) for t in ("GROUP_ICON", "GROUP_CURSOR"))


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
        number = item.first if item.named is None else item.named
        out.append({"name": item.name, "kind": item.kind, "number": number, "lang": item.lang, "state": state,
                    "old": was.lines if was else [], "new": now.lines if now else [],
                    "oldPairs": was.pairs if was else [], "newPairs": now.pairs if now else [], "item": item,
                    "oldItem": was, "newItem": now})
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


def same_change(old_path, new_path):
    """What makes two pairs of pictures the same change: the pixels that
    changed, and what they became."""
    from PIL import Image
    a, b = load_picture(old_path), load_picture(new_path)
    if a.size != b.size:
        return None
    mask = changed_pixels(a, b)
    changed = Image.new("RGBA", b.size, (0, 0, 0, 0))
    changed.paste(b, (0, 0), mask)
    return hashlib.sha256(mask.tobytes() + changed.tobytes()).hexdigest()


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


def image_files(manifest, kind, number, lang=None):
    """The catalogue's entries of a bitmap, icon image or cursor image (in
    one language, where the dump names it): each with its picture, or why
    it has none."""
    return [i for i in manifest[kind + "s"] if i["id"] == number and (lang is None or i["lang"] == lang)]


def keyed_findings(manifest):
    """A catalogue's findings, each as findings.txt gives it, by what it is
    about: (dialog, language, kind, the controls or filled item it names),
    or for a finding that names none, its text, which names the controls by
    their texts but not the dialog's caption."""
    catalogue.findings_text(manifest)
    found = {}
    for d in sorted(manifest["dialogs"] + manifest.get("failed", []), key=preview_manifest.order):
        for f in d["findings"]:
            if "error" in d:
                line = "%s: %s" % (d["label"], f["text"])
            else:
                line = "%s %s: %s" % (d["label"], json.dumps(d["caption"], ensure_ascii=False), f["text"])
            subject = tuple(f["about"]) if f.get("about") else f["text"]
            key = (d["id"], d["lang"], f["kind"], subject)
            # Two findings about the same thing stay two.
            while key in found:
                key += ("again",)
            found[key] = line
    return found


def dump_label(kind, key):
    """How a resource the catalogue does not list is named: as the dump
    names it."""
    number, lang = key
    name = json.dumps(number, ensure_ascii=False) if isinstance(number, str) else str(number)
    return "%s %s%s" % (kind, name, "" if lang is None else " %04X" % lang)


# ---------------------------------------------------------------- the review

class Review:
    def __init__(self, out, old_library, new_library, fill_map, old_label, new_label, verdicts=None):
        self.out, self.old_label, self.new_label = out, old_label, new_label
        # The verdicts an earlier run's page exported, shown beside each change.
        self.verdicts = read_verdicts(verdicts) if verdicts else {}
        self.old_dir = os.path.join(out, "old")
        self.marks_dir = os.path.join(out, "changes")
        # A side may also be a dump written earlier (.txt): its items are read,
        # and its templates name no pictures the review could follow.
        self.old_library, self.old_items = self.side(old_library)
        self.new_library, self.new_items = self.side(new_library)
        with open(fill_map, encoding="utf-8") as f:
            self.fill_map = json.load(f)
        self.old = self.read_catalogue(self.old_dir)
        self.new = self.read_catalogue(out)
        self.resources = dump_changes(self.old_items, self.new_items)
        # The resource numbers each dialog's controls name, in either build.
        self.template_refs = collections.defaultdict(set)
        for library in (self.old_library, self.new_library):
            for resource in library.of_type(model.types().DIALOG) if library else []:
                self.template_refs[resource.id] |= ordinal_references(resource)

    @staticmethod
    def side(path):
        """(model, items) of a library, or (None, items) of a dump written earlier."""
        if path.endswith(".txt"):
            return None, model.items(path)
        library = model.load(path)
        return library, library.items()

    @staticmethod
    def read_catalogue(folder):
        """A build's catalogue: its manifest, with its dialogs (and the
        templates it could not create) by number or name and language, and
        its findings."""
        manifest = preview_manifest.load(folder)
        return {"manifest": manifest, "findings": keyed_findings(copy.deepcopy(manifest)),
                "dialogs": {preview_manifest.resource(d): d for d in manifest["dialogs"]},
                "failed": {preview_manifest.resource(d): d for d in manifest["failed"]},
                "strings": {(s["id"], s["lang"]): s["text"] for s in manifest["strings"]},
                "stringKeys": {(s["id"], s["lang"]): s["key"] for s in manifest["strings"]}}

    # What changed, kind by kind.

    def changed(self, kind):
        return [r for r in self.resources if r["kind"] == kind]

    def changed_numbers(self, kind):
        """The numbers of the changed resources of a kind that the fill map
        can name: named ones and malformed string ranges have none."""
        return {r["number"] for r in self.changed(kind) if isinstance(r["number"], int)}

    def counts(self):
        counts = collections.OrderedDict()
        for r in self.resources:
            counts.setdefault(r["kind"], collections.Counter())[r["state"]] += 1
        return counts

    def shown(self, dialog):
        """Whether either build's catalogue shows template `dialog` (by its
        number or name) in some language."""
        return any(i == dialog for side in (self.old, self.new) for i, _ in side["dialogs"])

    def dialog_keys(self, number, lang):
        """The (number or name, language) of each catalogue entry a dialog
        of the dump stands for: every language of it where the dump names
        none."""
        if lang is not None:
            return [(number, lang)]
        keys = {k for side in (self.old, self.new) for k in list(side["dialogs"]) + list(side["failed"])
                if k[0] == number}
        return sorted(keys, key=lambda k: preview_manifest.order({"id": k[0], "lang": k[1]})) or [(number, None)]

    def string_places(self, number):
        """Where the fill map shows a string: (dialog, control, form), in
        the dialogs that either build holds."""
        places = []
        for e in self.fill_map["entries"]:
            if number in e["strings"]:
                places.append((e["dialog"], e["control"], e["form"]))
            if number in e["details"]:
                places.append((e["dialog"], e["control"], e["form"] + ", second column"))
            if number in e.get("alternatives", []):
                places.append((e["dialog"], e["control"], e["form"] + ", in another state"))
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
        if kind in (model.word("BITMAP"),) + image_groups():
            names = {number}
        else:
            names = self.icon_groups(kind, number)
        fill_type = "bitmap" if kind == model.word("BITMAP") else "icon"
        places = [(p["dialog"], p["control"], "picture") for p in self.fill_map["pictures"]
                  if p["type"] == fill_type and p["image"] in names]
        templates = sorted(self.template_refs.items(), key=lambda p: preview_manifest.order({"id": p[0]}))
        places += [(dialog, None, "named in the template") for dialog, refs in templates if refs & names]
        return [p for p in places if self.shown(p[0])]

    def dialog_reasons(self, dialog):
        """Why a dialog whose template did not change may look different:
        the changed strings and pictures it shows."""
        reasons = []
        strings = self.changed_numbers("string")
        for number in sorted(strings):
            if any(d == dialog for d, _, _ in self.string_places(number)):
                reasons.append(("string", number))
        for kind in image_kinds() + image_groups():
            for number in sorted(self.changed_numbers(kind)):
                if any(d == dialog for d, _, _ in self.image_places(kind, number)):
                    reasons.append((kind, number))
        return reasons

    def dialogs(self):
        """Each dialog, in each of its languages, whose template or
        pictures changed, with its pictures side by side and the marked
        changes; a side that has no picture of it says why."""
        os.makedirs(self.marks_dir, exist_ok=True)
        templates = {}
        for r in self.changed("dialog"):
            for key in self.dialog_keys(r["number"], r["lang"]):
                templates.setdefault(key, []).append(r)
        keys = set(templates)
        for side in (self.old, self.new):
            keys |= set(side["dialogs"]) | set(side["failed"])
        entries = []
        for key in sorted(keys, key=lambda k: preview_manifest.order({"id": k[0], "lang": k[1] or 0})):
            old, new = self.old["dialogs"].get(key), self.new["dialogs"].get(key)
            template = templates.get(key)
            state = template[0]["state"] if template else ("added" if old is None else "removed" if new is None
                                                        else "changed")
            pictures, unchanged = [], []
            old_pics = {k: (label, f) for k, label, f in dialog_pictures(old)} if old else {}
            new_pics = {k: (label, f) for k, label, f in dialog_pictures(new)} if new else {}
            for pkey in list(new_pics) + [k for k in old_pics if k not in new_pics]:
                label = (new_pics.get(pkey) or old_pics.get(pkey))[0]
                o = os.path.join(self.old_dir, old_pics[pkey][1]) if pkey in old_pics else None
                n = os.path.join(self.out, new_pics[pkey][1]) if pkey in new_pics else None
                if o and n and not pictures_differ(o, n):
                    unchanged.append(label)
                    continue
                picture = {"key": pkey, "label": label, "old": o, "new": n, "same": []}
                if o and n:
                    # One change that several pictures show (a bitmap in the
                    # empty and the filled dialog) is shown once.
                    digest = same_change(o, n)
                    first = next((p for p in pictures if p.get("digest") == digest), None) if digest else None
                    if first is not None:
                        first["same"].append(label)
                        continue
                    picture["digest"] = digest
                    mark = os.path.join(self.marks_dir, os.path.basename(n))
                    picture["count"], picture["box"] = mark_changes(o, n, mark)
                    picture["mark"] = mark
                pictures.append(picture)
            if template is None and not pictures:
                continue
            d = new or old
            failed = self.new["failed"].get(key) or self.old["failed"].get(key)
            entries.append({"id": key[0], "lang": key[1], "state": state, "caption": d["caption"] if d else "",
                            "label": (d or failed or {}).get("label", dump_label("dialog", key)),
                            "anchor": (d or failed or {}).get("key"), "inNew": key in self.new["dialogs"] or
                            key in self.new["failed"],
                            "notPictured": {"old": self.not_pictured(self.old, key, template, "old"),
                                            "new": self.not_pictured(self.new, key, template, "new")},
                            "template": template, "pictures": pictures, "unchanged": unchanged,
                            "reasons": [] if template else self.dialog_reasons(key[0])})
        return entries

    @staticmethod
    def not_pictured(side, key, template, which):
        """Why one build's catalogue has no picture of a dialog, or None
        when it has one or the build has no such dialog."""
        if key in side["dialogs"]:
            return None
        if key in side["failed"]:
            return side["failed"][key]["error"]
        items = [r[which + "Item"] for r in template or [] if r[which + "Item"] is not None]
        if not items:
            return None
        if any(i.malformed for i in items):
            return "its template is malformed"
        return "the catalogue does not show it (a named template in a dump that does not read it)" \
            if isinstance(key[0], str) else "the catalogue does not show it"

    def strings(self):
        entries = []
        for r in self.changed("string"):
            key = (r["number"], r["lang"])
            anchor = self.new["stringKeys"].get(key) or self.old["stringKeys"].get(key)
            entries.append(dict(r, oldText=self.old["strings"].get(key), newText=self.new["strings"].get(key),
                                anchor=anchor, places=self.string_places(r["number"])))
        return entries

    def images(self):
        entries = []
        for kind in image_kinds():
            for r in self.changed(kind):
                old = image_files(self.old["manifest"], kind, r["number"], r["lang"])
                new = image_files(self.new["manifest"], kind, r["number"], r["lang"])
                entry = dict(r, oldImage=old[0] if old else None, newImage=new[0] if new else None,
                             places=self.image_places(kind, r["number"]))
                if old and new and "file" in old[0] and "file" in new[0]:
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
        shown = set(image_kinds()) | {model.word(t) for t in ("DIALOG", "STRING", "VERSION")}
        return [r for r in self.resources if r["kind"] not in shown]

    def findings(self):
        """The lines of the findings that appeared and went away, matched by
        what each is about, not by its wording or the dialog's caption."""
        old, new = self.old["findings"], self.new["findings"]
        appeared = [line for key, line in new.items() if key not in old]
        gone = [line for key, line in old.items() if key not in new]
        return appeared, gone

    def run(self):
        self.dialog_entries = self.dialogs()
        self.string_entries = self.strings()
        self.image_entries = self.images()
        self.version_rows = self.version_fields()
        self.other_entries = self.others()
        self.appeared, self.gone = self.findings()
        self.none = not (self.resources or self.dialog_entries or self.appeared or self.gone)
        with open(os.path.join(self.marks_dir, "changes.json"), "w", encoding="utf-8") as f:
            json.dump(Page(self).data(), f, ensure_ascii=False)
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
                lines.append("  %s %s (%s): %s" % (d["label"], json.dumps(d["caption"], ensure_ascii=False),
                                                          reasons_text(d["reasons"]),
                                                   "; ".join(l.lower() for p in d["pictures"]
                                                             for l in [p["label"]] + p["same"])))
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

def changed_pixels_caption(count, box):
    if box is None:
        return "no pixel changed"
    x, y, w, h = box
    return "%d pixels changed, within %d x %d px at %d, %d" % (count, w, h, x, y)


class Page:
    """The Changes section of the catalogue page, as the data that the page's
    script (tools/qorrcja/preview/review.js) builds it from: every entry links to its
    place in the catalogue below, or for what the new build lacks, in the old
    build's catalogue (old/index.html). Texts are data here, never markup."""

    def __init__(self, review):
        self.r = review

    def rel(self, path):
        return os.path.relpath(path, self.r.out).replace(os.sep, "/")

    @staticmethod
    def link(anchor, text, state="changed"):
        return {"href": ("old/index.html#" if state == "removed" else "#") + anchor, "text": text}

    def dialog_link(self, number, state="changed"):
        """A link to template `number` (or name) in the catalogue: its first
        language in the new build, or in the old one when the new build
        lacks it; its name alone where neither shows it."""
        for side, where in ((self.r.new, state), (self.r.old, "removed")):
            found = sorted((d for k, d in side["dialogs"].items() if k[0] == number), key=preview_manifest.order)
            if found:
                d = found[0]
                return self.link(d["key"], "%s %s" % (d["label"], json.dumps(d["caption"], ensure_ascii=False)),
                                 where)
        return {"text": dump_label("dialog", (number, None))}

    def entry_link(self, d):
        """A link to a changed dialog's place in either catalogue, or its
        name where neither shows it."""
        caption = " %s" % json.dumps(d["caption"], ensure_ascii=False) if d["caption"] else ""
        if d["anchor"] is None:
            return {"text": d["label"] + caption}
        return self.link(d["anchor"], d["label"] + caption, "changed" if d["inNew"] else "removed")

    def places(self, places):
        """Where a string or picture is shown: [link, what] pairs."""
        return [[self.dialog_link(dialog), form if control is None else "control %d (%s)" % (control, form)]
                for dialog, control, form in places]

    @staticmethod
    def fields(resource):
        return [[sign, line] for sign, line in field_changes(resource["old"], resource["new"])]

    def figure(self, path, cls, alt, caption, scale=1, size=None):
        f = {"src": self.rel(path), "class": cls, "alt": alt, "caption": caption}
        if size:
            f["width"], f["height"] = size[0] * scale, size[1] * scale
        return f

    def counts(self):
        counts = self.r.counts()
        # A resource damaged in either build is counted as malformed, in a
        # column of its own where there is one.
        states = ["changed", "added", "removed"]
        if any(c["malformed"] for c in counts.values()):
            states.append("malformed")
        return {"states": states, "rows": [[kind, [c[s] for s in states]] for kind, c in counts.items()]}

    def dialog(self, d):
        alt = d["label"]
        entry = {"key": "dialog %s %s" % (d["id"], d["lang"]), "anchor": d["anchor"], "id": d["id"],
                 "lang": d["lang"], "state": d["state"],
                 "link": self.entry_link(d),
                 "what": "template " + d["state"] if d["template"] else "looks different",
                 "notPictured": [[side, d["notPictured"][side]] for side in ("old", "new") if d["notPictured"][side]],
                 "why": None if d["template"] else reasons_text(d["reasons"]), "pictures": [],
                 "unchanged": ", ".join(l.lower() for l in d["unchanged"]),
                 "fields": [self.fields(t) for t in d["template"] or []]}
        for p in d["pictures"]:
            row = []
            if p["old"]:
                row.append(self.figure(p["old"], "old", alt + " before", "Before: " + p["label"]))
            if p["new"]:
                row.append(self.figure(p["new"], "new", alt + " after", "After: " + p["label"]))
            if "mark" in p:
                row.append(self.figure(p["mark"], "mark", alt + " changed pixels",
                                       changed_pixels_caption(p["count"], p["box"])))
            entry["pictures"].append({"key": p["key"], "figures": row, "box": p.get("box"), "same": p["same"]})
        return entry

    def string_row(self, s):
        # A malformed range of strings has no number of its own and no row in
        # the catalogue.
        number = s["name"].split(" ")[1]
        where = "changed" if s["newText"] is not None else "removed"
        return {"key": "string %s %s" % (number, s["lang"]), "number": number, "state": s["state"],
                "link": self.link(s["anchor"], number, where) if s["anchor"] else {"text": number},
                "old": s["oldText"], "new": s["newText"], "places": self.places(s["places"])}

    def image(self, i):
        """A changed bitmap, icon image or cursor image: both pictures, the
        changed pixels, and for a side that has it but no picture, why."""
        shown = i["newImage"] or i["oldImage"]
        what = shown["label"] if shown else i["name"]
        entry = {"key": "%s %s %s" % (i["kind"], i["number"], i["lang"]), "kind": i["kind"], "number": i["number"],
                 "state": i["state"],
                 "link": {"text": what} if shown is None else
                 self.link(shown["key"], what, "changed" if i["newImage"] else "removed"),
                 "figures": [], "places": self.places(i["places"]), "fields": self.fields(i),
                 "box": i.get("box")}
        for side, image, folder in (("old", i["oldImage"], self.r.old_dir), ("new", i["newImage"], self.r.out)):
            when = "Before" if side == "old" else "After"
            if image and "file" in image:
                size = (image["width"], image["height"])
                scale = 4 if max(size) <= 64 else 2
                entry["figures"].append(self.figure(os.path.join(folder, image["file"]), side + " big",
                                                    "%s %s" % (what, side),
                                                    "%s: %d x %d, %d bits per pixel"
                                                    % (when, size[0], size[1], image["bits"]), scale, size))
            elif image or i[side]:
                # The build has the resource, but its catalogue no picture of it.
                reason = image["notPictured"] if image else "the catalogue lists no picture of it"
                entry["figures"].append({"side": side, "notPictured": reason})
        if "mark" in i:
            size = (i["newImage"]["width"], i["newImage"]["height"])
            scale = 4 if max(size) <= 64 else 2
            entry["figures"].append(self.figure(i["mark"], "mark big", what + " changed pixels",
                                                changed_pixels_caption(i["count"], i["box"]), scale, size))
        return entry

    def finding(self, line, cls):
        """A finding that appeared or went away, its dialog linked: the
        longest label of a catalogue's dialog that starts the line."""
        side = self.r.old if cls == "gone" else self.r.new
        labels = sorted(((d["label"], d["key"]) for d in list(side["dialogs"].values()) +
                         list(side["failed"].values())), key=lambda p: -len(p[0]))
        for label, key in labels:
            if line.startswith(label + " ") or line.startswith(label + ":"):
                return {"link": self.link(key, label, "removed" if cls == "gone" else "changed"),
                        "text": line[len(label):], "dialog": key}
        return {"text": line}

    def data(self):
        r = self.r
        out = {"oldLabel": r.old_label, "newLabel": r.new_label, "none": r.none, "verdicts": r.verdicts}
        if r.none:
            return out
        out.update({
            "counts": self.counts() if r.resources else None,
            "dialogs": [self.dialog(d) for d in r.dialog_entries],
            "strings": [self.string_row(s) for s in r.string_entries],
            "images": [self.image(i) for i in r.image_entries],
            "versions": [list(row) for row in r.version_rows],
            "others": [{"key": o["name"], "kind": o["kind"], "state": o["state"], "name": o["name"],
                        "fields": self.fields(o)} for o in r.other_entries],
            "appeared": [self.finding(l, "appeared") for l in r.appeared],
            "gone": [self.finding(l, "gone") for l in r.gone]})
        # A finding and the change of its dialog link to each other.
        changes = {d["anchor"]: entry for d, entry in zip(r.dialog_entries, out["dialogs"]) if d["anchor"]}
        for entry in out["dialogs"]:
            entry["findings"] = []
        for state in ("appeared", "gone"):
            for n, f in enumerate(out[state], 1):
                f["id"] = "finding-%s-%d" % (state, n)
                entry = changes.get(f.pop("dialog", None))
                if entry is not None:
                    f["change"] = "#change-" + entry["anchor"]
                    entry["findings"].append({"href": "#" + f["id"],
                                              "text": "%s: %s" % (state, f["text"].lstrip(": "))})
        return out


def read_verdicts(path):
    """The verdicts of a file the review page exported: change key ->
    {"verdict": "accepted" or "questioned", "comment": text}."""
    try:
        with open(path, encoding="utf-8") as f:
            found = json.load(f)
    except (OSError, ValueError) as e:
        raise model.ModelError("%s: cannot read the verdicts (%s)" % (path, e))
    verdicts = found.get("verdicts") if isinstance(found, dict) else None
    if not isinstance(verdicts, dict):
        raise model.ModelError("%s: not a file of verdicts (no \"verdicts\" object)" % path)
    out = {}
    for key, v in verdicts.items():
        if isinstance(v, dict):
            out[str(key)] = {k: str(v[k]) for k in ("verdict", "comment") if k in v}
    return out


def main(argv):
    if len(argv) == 3 and argv[1] == "--check-dll":
        problem = check_dll(argv[2])
        if problem:
            print("%s: %s" % (argv[2], problem), file=sys.stderr)
            return 1
        return 0
    verdicts = None
    if len(argv) == 9 and argv[7] == "--verdicts":
        verdicts = argv[8]
        argv = argv[:7]
    if len(argv) != 7:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    review = Review(*argv[1:], verdicts=verdicts)
    review.run()
    return 0


if __name__ == "__main__":
    model.run(main)
