"""The room report of a translated library: every text its preview shows
cut off, covered or overlapping, dialog by dialog with its pictures, each
marked where the source library's preview has the same finding. Findings
are matched by what they are about (the dialog, the controls, the filled
item, the kind), not by their wording, which a translation changes.

The preview measures (tools/preview/measure.cpp, in the manifest) and the
catalogue names the findings (tools/qorrcja/preview/catalogue.py); this module adds
one the catalogue does not make: a text that another control lies on top
of, such as a group box's caption crossed by a slider inside the box.
"""
import os
import re
import sys

from qorrcja.preview import catalogue
from qorrcja.preview import page_writer
from qorrcja.shared import model
from qorrcja.shared import preview_manifest

HERE = os.path.dirname(os.path.abspath(__file__))
# The page's script and style, which build it from its data.
ROOMS_SCRIPT, ROOMS_STYLE = (os.path.join(HERE, "room-report" + ext) for ext in (".js", ".css"))
COVERED = "text covered by another control"
KINDS = (catalogue.NOT_CREATED, catalogue.FIT, catalogue.OVERLAP, COVERED, catalogue.BEYOND, catalogue.COMBO_ITEM,
         catalogue.VALUE_TEXT, catalogue.ITEM_CUT)

# Check boxes and radio buttons draw their text after the box; push buttons
# centre it (the types by their names in the dump's tables).
BOXES = ("BS_CHECKBOX", "BS_AUTOCHECKBOX", "BS_RADIOBUTTON", "BS_3STATE", "BS_AUTO3STATE", "BS_AUTORADIOBUTTON")
PUSH = ("BS_PUSHBUTTON", "BS_DEFPUSHBUTTON")


def text_rect(c):
    """Where a control draws its text, in the dialog's pixels: the measured
    need, clipped to the room, placed as the control aligns it; None for a
    control whose text the preview does not measure."""
    if "need" not in c or "px" not in c:
        return None
    x, y, w, h = c["px"]
    (nw, nh), (rw, rh) = c["need"], c["room"]
    tw, th = min(nw, rw), min(nh, rh)
    cls, style = c["class"].lower(), c["style"]
    kind = catalogue.style_type(c)
    if cls == "static":
        dx = (rw - tw) // 2 if kind == "SS_CENTER" else (rw - tw if kind == "SS_RIGHT" else 0)
        dy = (rh - th) // 2 if style & model.style("static", "SS_CENTERIMAGE")[1] else 0
        return (x + dx, y + dy, tw, th)
    if cls == "button":
        if kind == "BS_GROUPBOX":
            # The caption starts where the preview's room of it does (the dump's metrics).
            return (x + model.names().metrics["groupCaptionInset"], y, tw, th)
        if kind in BOXES:
            return (x + w - rw, y + (h - th) // 2, tw, th)
        if kind in PUSH:
            return (x + (w - tw) // 2, y + (h - th) // 2, tw, th)
    return None


def covered_findings(d):
    """(kind, text) pairs of the texts another visible control lies on: a
    label under a neighbour, a caption crossed by a control inside its group
    box. A frame that encloses a text draws no more than its border."""
    if not d.get("shown", True):
        return []
    visible = [c for c in d["controls"] if "px" in c and not c["hidden"]]
    meant = {frozenset(pair) for pair in d.get("overlays", [])}
    found = []
    for a in visible:
        ta = text_rect(a)
        if ta is None or ta[2] <= 0 or ta[3] <= 0:
            continue
        for b in visible:
            if b is a or frozenset((a["id"], b["id"])) in meant:
                continue
            if catalogue.is_container(b) and catalogue.contains(b["px"], a["px"]):
                continue
            if catalogue.is_container(b) and not catalogue.contains(a["px"], b["px"]) and \
                    b["class"].lower() == "static":
                continue
            cut = catalogue.intersection(ta, b["px"])
            if cut is None:
                continue
            found.append((COVERED, catalogue.about(
                "%s%s: its text lies under %s%s by %d x %d px"
                % (catalogue.name(a), catalogue.label(a), catalogue.name(b), catalogue.label(b), cut[0], cut[1]),
                catalogue.position(d, a), catalogue.position(d, b))))
    return found


def findings(manifest):
    """Every dialog's room findings: dialog id -> [(kind, about, text)]. A
    translation moves a dialog to another language, so the source's and the
    translation's findings are matched by the dialog alone."""
    catalogue.findings_text(manifest)
    out = {}
    for d in manifest["dialogs"] + manifest.get("failed", []):
        items = [(f["kind"], tuple(f.get("about", [f["text"]])), f["text"]) for f in d["findings"]
                 if f["kind"] in KINDS]
        if "controls" in d:
            items += [(k, t.about, str(t)) for k, t in covered_findings(d)]
        out[d["id"]] = items
    return out


class Translated:
    """What a translation file translates, as the room report tells the
    translator's findings from the others: per dialog, the template
    positions of the controls whose text it translates (or that show a
    string it translates) and of those with a text to translate; the strings it
    translates; the dialogs it moves into its language (one of their texts
    translated, so that they take its font)."""

    def __init__(self, controls, texts, strings, dialogs):
        self.controls, self.texts, self.strings, self.dialogs = controls, texts, strings, dialogs

    def mine(self, dialog, subjects):
        """Whether a finding about these subjects of a dialog comes from a
        text the file translates. One about no text at all (a slider
        beyond the page) is the translator's where the file moves the
        dialog, and not where the dialog stays as it was."""
        about_text = False
        for s in subjects:
            m = re.fullmatch(r"control (\d+)", s)
            if m:
                n = int(m.group(1))
                if n in self.controls.get(dialog, ()):
                    return True
                about_text = about_text or n in self.texts.get(dialog, ())
                continue
            m = re.match(r"filled control \d+, strings ([\d,]+)", s)
            if m:
                if set(map(int, m.group(1).split(","))) & self.strings:
                    return True
                about_text = True
        return not about_text and dialog in self.dialogs


NOT_MINE = "not the translator's: texts the file does not translate"


def report(title, base_manifest, manifest_path, out_dir, translated=None):
    """The report of the library whose preview wrote manifest_path into
    out_dir: (text, HTML page, counts by kind). base_manifest: the source
    library's preview manifest, whose findings are marked (None: none);
    translated: what the file translates (a Translated), whose findings are
    told from those of the texts it leaves (None: every finding is the
    translation's)."""
    load = preview_manifest.load
    before = {}
    if base_manifest:
        before = {dialog: {(k, a) for k, a, _ in items} for dialog, items in findings(load(base_manifest)).items()}
    manifest = load(manifest_path)
    found = findings(manifest)
    lines, page, counts = [], [], {}
    new = others = 0
    for d in sorted(manifest["dialogs"] + manifest.get("failed", []), key=preview_manifest.order):
        items = found.get(d["id"], [])
        if not items:
            continue
        # Every picture of the dialog: empty, filled, and with each of its
        # drop-down lists open, where a combo box's cut items show.
        pictures = catalogue.dialog_pictures(d) if "controls" in d else []
        head = "%s \"%s\"" % (d["label"], d.get("caption", ""))
        lines.append("%s (%s)" % (head, ", ".join(os.path.join(out_dir, p) for p in pictures)))
        entry = {"head": head, "findings": [], "pictures": pictures}
        page.append(entry)
        for kind, subject, text in items:
            old = (kind, subject) in before.get(d["id"], set())
            theirs = translated is not None and not translated.mine(d["id"], subject)
            new += not old
            others += theirs
            counts[kind] = counts.get(kind, 0) + 1
            marks = [m for m, on in (("also in the source", old), (NOT_MINE, theirs)) if on]
            lines.append("  %s%s: %s" % (kind, "".join(" (%s)" % m for m in marks), text))
            entry["findings"].append({"kind": kind, "text": text, "marks": marks})
    summary = "Room report of %s: %s%s" % (title, ", ".join("%d %s" % (n, k) for k, n in sorted(counts.items()))
                                            or "nothing cut, covered or overlapping",
                                            ("; %d not in the source" % new if base_manifest and counts else "") +
                                            ("; %d not the translator's (texts the file does not translate)" % others
                                             if translated is not None and counts else ""))
    text = "\n".join([summary, ""] + lines) + "\n"
    doc = page_writer.render_files(os.path.join(HERE, "room-report.html"), "Room report of " + title,
                                   {"summary": summary, "dialogs": page}, scripts=(ROOMS_SCRIPT,),
                                   styles=(ROOMS_STYLE,))
    return text, doc, counts
