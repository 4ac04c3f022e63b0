"""The translation units of the library: each text the scripts hold, with
what a translator needs beside it (where it is seen, its room, its access
key, whether it stays as it is) and its text cut into plain runs and
protected codes (tokens, format specifiers, line feeds, switch keys).
"""
import fnmatch
import json
import os
import re
import sys
import tomllib

from qorrcja.l10n import fillmap
from qorrcja.l10n import rcscript

# The characters a text marks with & (&& is an ampersand), as the dialog
# manager matches them: upper case, half-width.
from qorrcja.shared import model
from qorrcja.shared.access_keys import marks_keys, pressed_keys as access_keys
from qorrcja.shared import preview_manifest

HERE = os.path.dirname(os.path.abspath(__file__))

# The placeholder rule of the library's texts, which the components' fill
# reads as well: a token in braces, a printf conversion ("%%" a percent sign).
PLACEHOLDERS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(HERE))), "components", "placeholders.json")
_rule = {}


def placeholder_rule():
    """{"token": pattern, "format": pattern} of the rule, read on first use."""
    if not _rule:
        with open(PLACEHOLDERS, encoding="utf-8") as f:
            rule = json.load(f)
        _rule.update(token=rule["token"], format=rule["format"])
    return _rule


def placeholders(text):
    """The placeholders of a text in order, as written: tokens and format
    specifiers, "%%" left out."""
    rule = placeholder_rule()
    return [m.group(0) for m in re.finditer("(?:%s)|(?:%s)" % (rule["token"], rule["format"]), text)
            if m.group(0) != "%%"]


def rules():
    with open(os.path.join(HERE, "keep.toml"), "rb") as f:
        return tomllib.load(f)


def matches(name, patterns):
    return any(fnmatch.fnmatchcase(name, p) for p in patterns)


# XLIFF 1.2 resource types of the common controls a CONTROL statement makes;
# the keyword statements have resource types of their own names.
CONTROL_RESTYPES = {"SysListView32": "list", "SysTreeView32": "tree", "SysTabControl32": "tabcontrol",
                    "msctls_trackbar32": "trackbar", "ComboBoxEx32": "combobox", "Button": "button",
                    "Static": "label", "Edit": "edit"}


def has_style(control, name, negated=False):
    """Whether a control statement's style names `name` (after NOT when
    negated)."""
    words = [t.text for arg in control.get("args") or [] for t in arg]
    for i, w in enumerate(words):
        if w == name and (words[i - 1] == "NOT") == negated:
            return True
    return False


class Unit:
    def __init__(self, text, lib):
        self.text = text
        self.id = text.uid
        self.resname = text.resname
        self.source = text.text
        self.keep = None          # why the text stays, or None
        self.prefix = ""          # a switch's "ValueName\", which the kit keeps
        self.ansi = False
        self.notes = []
        self.room = None          # (width, height) in pixels
        self.need = None          # what the Japanese text needs, in pixels
        self.base_units = None    # the dialog's base units (x, y) the room was measured in
        self.places = []          # (dialog, control) where the components put it
        self.mnemonic = False     # whether a "&" in the text marks an access key
        self.restype = {"string": "string", "caption": "caption", "version": "versioninfo"}.get(text.kind)
        if text.kind == "control":
            c = text.info["control"]
            self.restype = CONTROL_RESTYPES.get(c["cls"], "x-control") if c["keyword"] == "CONTROL" else \
                {"RADIOBUTTON": "radio"}.get(c["keyword"], c["keyword"].lower())

    @property
    def shown(self):
        """The text as the unit carries it: a switch's label without its
        value name."""
        return self.source[len(self.prefix):]

    @property
    def dialog(self):
        return self.text.info.get("dialog")


class Catalogue:
    """Every unit of the library under `root`, in script order."""

    def __init__(self, root, manifest=None):
        self.root = root
        self.lib = rcscript.read(root)
        self.rules = rules()
        self.tokens = {t.text for t in self.lib.texts if t.kind == "string" and matches(t.resname, ["IDS_TOKEN_*"])}
        self.places = fillmap.read(root)
        self.not_shown = fillmap.not_shown(root)
        self.manifest = None
        self.manifest_path = manifest
        if manifest:
            self.manifest = {d["id"]: d for d in preview_manifest.load(manifest)["dialogs"]}
        self.units = [Unit(t, self.lib) for t in self.lib.texts]
        self.by_id = {u.id: u for u in self.units}
        for u in self.units:
            self.describe(u)

    def number(self, name):
        return self.lib.number(rcscript.Token("name", name, "", 0, 0, 0))

    def dialog_label(self, number):
        d = self.lib.dialogs[number]
        cap = d["caption"].text if d["caption"] else None
        return "dialog %d %s%s" % (number, d["name"], ' "%s"' % cap if cap is not None else "")

    def keep_reason(self, u):
        t = u.text
        if u.dialog is not None and u.dialog in self.not_shown:
            return "a placeholder dialog"
        for rule in self.rules["keep"]:
            if t.kind == "string" and matches(u.resname, rule.get("strings", [])):
                return rule["why"]
            if t.kind == "version" and u.resname in rule.get("version", []):
                return rule["why"]
            if u.dialog is not None and self.lib.dialogs[u.dialog]["name"] in rule.get("dialogs", []):
                return rule["why"]
            if t.kind == "control" and t.info["control"]["cls"] in rule.get("classes", []):
                return rule["why"]
            if u.source in rule.get("texts", []):
                return rule["why"]
            if any(c in u.source.lower() for c in rule.get("containing", [])):
                return rule["why"]
        return None

    def describe(self, u):
        t = u.text
        u.keep = self.keep_reason(u)
        if t.kind == "string":
            n = t.info["number"]
            if matches(u.resname, self.rules["switch_keys"]["strings"]) and "\\" in u.source:
                u.prefix = u.source[:u.source.index("\\") + 1]
            u.ansi = matches(u.resname, self.rules["ansi"]["strings"])
            places = self.places.get(n, [])
            script = os.path.relpath(t.info["file"], self.root)
            u.notes.append("string %d (%s), block %d, %s" % (n, u.resname, (n >> 4) + 1, script))
            for p in places:
                c = self.control(p["dialog"], p["control"])
                u.notes.append("shown by the components as %s of %s, control %d%s" % (
                    p["form"], self.dialog_label(p["dialog"]), p["control"],
                    " (%s, %s)" % (c["idname"], c["cls"]) if c else ""))
                u.places.append((p["dialog"], p["control"]))
            if not places:
                u.notes.append("not put into a template by the fill map "
                               "(a message, a title or data the components read)")
            # List items, tree labels and value texts show "&" as it is; a
            # text the map does not place may be a button's or a menu's.
            u.mnemonic = not places
            if u.ansi:
                u.notes.append("read through LoadStringA: only characters of the target language's ANSI code page")
            self.string_room(u, n, places)
        elif t.kind == "caption":
            script = os.path.relpath(t.info["file"], self.root)
            u.notes.append("caption of %s, %s" % (self.dialog_label(u.dialog), script))
            u.notes.append("room unknown: a caption's room is the title bar or the tab, "
                           "which the preview does not measure")
        elif t.kind == "control":
            c = t.info["control"]
            u.notes.append("%s, control %d of the template, id %d (%s), %s statement, class %s" % (
                self.dialog_label(u.dialog), c["index"], c["id"], c["idname"], c["keyword"], c["cls"]))
            self.control_room(u, u.dialog, c["index"])
            u.mnemonic = marks_keys(c["cls"], model.style("static", "SS_NOPREFIX")[1] if has_style(c, "SS_NOPREFIX") else 0)
        else:
            u.notes.append("version block value %s, in all %d translations' tables"
                           % (u.resname, len(t.info["tables"])))
        comment = self.lib.comments.get(u.resname)
        if comment:
            u.notes.append("the public header on %s: %s" % (u.resname, comment))
        if u.prefix:
            u.notes.append("the label of a switch: the library stores it after the registry value name %s, "
                           "which the kit keeps" % u.prefix)
        if u.keep:
            u.notes.append("not translated: %s" % u.keep)
        keys = access_keys(u.source) if u.mnemonic else []
        if keys:
            u.notes.append("access key: %s" % " ".join(keys))

    def control(self, dialog, cid):
        d = self.lib.dialogs.get(dialog)
        for c in d["controls"] if d else []:
            if c["id"] == cid:
                return c
        return None

    def control_room(self, u, dialog, index):
        if self.manifest is None:
            u.notes.append("room unknown: no preview manifest was given")
            return
        d = self.manifest.get(dialog)
        c = d["controls"][index - 1] if d and index - 1 < len(d["controls"]) else None
        if c is None or "room" not in c:
            u.notes.append("room unknown: the preview measures no text in this control")
            return
        u.room = tuple(c["room"])
        u.need = tuple(c["need"])
        u.base_units = tuple(d["baseUnits"])
        u.notes.append("room %d x %d px; the Japanese text needs %d x %d px (preview, in the control's font)"
                       % (u.room + u.need))

    def string_room(self, u, n, places):
        if not places:
            return
        if self.manifest is None:
            u.notes.append("room unknown: no preview manifest was given")
            return
        best = None
        for p in places:
            d = self.manifest.get(p["dialog"])
            for fc in (d or {}).get("filled", {}).get("controls", []):
                if fc["id"] != p["control"]:
                    continue
                for item in fc["items"] + fc.get("alternatives", []):
                    if n not in item.get("strings", []):
                        continue
                    if isinstance(item.get("room"), list):
                        room, need = tuple(item["room"]), tuple(item["need"])
                    else:
                        w = item.get("room", item.get("column", item.get("client")))
                        if w is None:
                            continue
                        room, need = (w, None), (item["need"], None)
                    composed = len(item.get("strings", [])) > 1 or fc.get("form") == "text"
                    if best is None or room[0] < best[0][0]:
                        best = (room, need, composed, item["text"], tuple(d["baseUnits"]))
        if best is None:
            u.notes.append("room unknown: the preview measured no item of this string")
            return
        room, need, composed, shown, u.base_units = best
        u.room = room
        u.need = need
        u.notes.append("room %s px; shown as \"%s\", which needs %s px%s" % (
            " x ".join(str(x) for x in room if x is not None), shown,
            " x ".join(str(x) for x in need if x is not None),
            " (composed with sample values: the room is the whole text's)" if composed else ""))

    # Inline codes ------------------------------------------------------

    def segments(self, u, text):
        """The text cut into ("text", s) runs and (ctype, s) codes."""
        out = []
        rest = text
        rule = placeholder_rule()
        pattern = re.compile(r"(\n)|(%s)|(%s)" % (rule["format"], rule["token"]))
        pos = 0
        for m in pattern.finditer(rest):
            if m.start() > pos:
                out.append(("text", rest[pos:m.start()]))
            if m.group(1):
                out.append(("lb", "\n"))
            elif m.group(2):
                out.append(("x-format" if m.group(2) != "%%" else "text", m.group(2)))
            elif m.group(3)[1:-1] in self.tokens:
                out.append(("x-token", m.group(3)))
            else:
                out.append(("text", m.group(3)))
            pos = m.end()
        if pos < len(rest):
            out.append(("text", rest[pos:]))
        return out
