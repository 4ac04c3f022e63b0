"""The layout of a translation: each dialog's size and each control's
rectangle in dialog units, as XLIFF 1.2's coord attribute carries them
("x;y;cx;cy"), and the check of a changed layout against the source's.

A translation may lay a dialog out anew in its language: widen a control,
move one, grow the dialog. The check refuses what the translator could not
see in the picture as wrong: a control that leaves its dialog, or one that
now overlaps or covers another where the source's did not, and a property
sheet page grown beyond the sheet (a sheet takes the size of its largest
page, so a larger page would grow every page of the sheet with it).
"""
import re

from qorrcja.l10n import units
from qorrcja.preview import catalogue

COORD = re.compile(r"(-?\d+);(-?\d+);(\d+);(\d+)")
# A closed combo box is this tall in dialog units whatever its template
# says: the template's height is that of its drop-down list.
COMBO_HEIGHT = 14
# Containers, as the catalogue's findings take them: a control inside one
# lies on it by design.
CONTAINER_STYLES = ("BS_GROUPBOX",) + catalogue.FRAME_STATICS


def coord(rect):
    return ";".join(str(v) for v in rect)


def parse_coord(text):
    """The rectangle a coord attribute names, or raises ValueError."""
    m = COORD.fullmatch(text or "")
    if not m:
        raise ValueError("coord %r is not x;y;cx;cy in dialog units (cx and cy not negative)" % text)
    return tuple(int(g) for g in m.groups())


def source(lib):
    """Each dialog's layout as the scripts write it: number -> {"dialog":
    rect, control index: rect}, for the rectangles written as numbers."""
    out = {}
    for number, d in lib.dialogs.items():
        rects = {"dialog": d["rect"].values} if d["rect"] else {}
        for c in d["controls"]:
            if c["rect"]:
                rects[c["index"]] = c["rect"].values
        out[number] = rects
    return out


def merged(lib, changes):
    """The source layout with a translation's changes in place."""
    out = source(lib)
    for number, rects in changes.items():
        out[number].update(rects)
    return out


def is_container(c):
    return c["keyword"] == "GROUPBOX" or c["cls"] == "SysTabControl32" or \
        any(units.has_style(c, s) for s in CONTAINER_STYLES)


def shape(c, rect):
    """The rectangle a control covers: a combo box's closed height."""
    x, y, w, h = rect
    if c["cls"] in ("ComboBox", "ComboBoxEx32"):
        h = min(h, COMBO_HEIGHT)
    return x, y, w, h


def intersects(a, b):
    return min(a[0] + a[2], b[0] + b[2]) > max(a[0], b[0]) and min(a[1] + a[3], b[1] + b[3]) > max(a[1], b[1])


def inside(outer, inner):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2] and \
        inner[1] + inner[3] <= outer[1] + outer[3]


def clash(a, ra, b, rb):
    """Whether two controls at these rectangles lie on each other, other
    than one inside a container."""
    ra, rb = shape(a, ra), shape(b, rb)
    if not intersects(ra, rb):
        return False
    return not ((is_container(a) and inside(ra, rb)) or (is_container(b) and inside(rb, ra)))


def shared(a, ra, b, rb):
    """The area two controls share: a pair that lay on each other in the
    source may not lie on each other further."""
    ra, rb = shape(a, ra), shape(b, rb)
    w = min(ra[0] + ra[2], rb[0] + rb[2]) - max(ra[0], rb[0])
    h = min(ra[1] + ra[3], rb[1] + rb[3]) - max(ra[1], rb[1])
    return max(0, w) * max(0, h)


def leaves(rect, size):
    x, y, w, h = rect
    return x < 0 or y < 0 or x + w > size[0] or y + h > size[1]


def sheet(lib):
    """The size of the property sheet in dialog units: that of the largest
    page in each direction."""
    pages = [d["rect"].values for d in lib.dialogs.values() if d["page"] and d["rect"]]
    return (max(r[2] for r in pages), max(r[3] for r in pages)) if pages else None


def pixels(size, base_units):
    return size[0] * base_units[0] // 4, size[1] * base_units[1] // 8


def problems(lib, changes, lang_base_units=None, lang_tag=""):
    """(dialog, control index or None, text) for each fault of a changed
    layout: a rectangle that leaves its dialog, two controls that now lie on
    each other where the source's did not, a page beyond the sheet."""
    before, after = source(lib), merged(lib, changes)
    found = []
    limit = sheet(lib)
    for number, rects in sorted(changes.items()):
        d = lib.dialogs[number]
        size = after[number]["dialog"][2:]
        old_size = before[number]["dialog"][2:]
        if d["page"] and limit and (size[0] > max(limit[0], old_size[0]) or size[1] > max(limit[1], old_size[1])):
            px = " (%d x %d px against %d x %d px in %s's dialog font)" % (
                pixels(size, lang_base_units) + pixels(limit, lang_base_units) + (lang_tag,)) \
                if lang_base_units else ""
            found.append((number, None, "the page grows to %d x %d dialog units, beyond its sheet's %d x %d%s: "
                          "every page of the sheet would grow with it" % (size + limit + (px,))))
        controls = [c for c in d["controls"] if c["index"] in after[number]]
        for c in controls:
            i = c["index"]
            if leaves(after[number][i], size) and not leaves(before[number][i], old_size):
                found.append((number, i, "coord %s leaves the %d x %d dialog" % ((coord(after[number][i]),) + tuple(size))))
        for k, a in enumerate(controls):
            for b in controls[k + 1:]:
                ia, ib = a["index"], b["index"]
                if ia not in rects and ib not in rects:
                    continue
                if clash(a, after[number][ia], b, after[number][ib]) and (
                        not clash(a, before[number][ia], b, before[number][ib]) or
                        shared(a, after[number][ia], b, after[number][ib]) >
                        shared(a, before[number][ia], b, before[number][ib])):
                    moved = ib if ib in rects else ia
                    other = a if moved == ib else b
                    found.append((number, moved, "coord %s now lies on control %d of the template (id %d) at %s "
                                  "more than the source's does" % (coord(after[number][moved]), other["index"],
                                                                   other["id"], coord(after[number][other["index"]]))))
    return found
