"""Proposes the layout a translation needs: for every text its build's
preview shows cut (it does not fit its control, a value text or an item
does not fit, another control lies on it), the smallest changes of the
dialog's rectangles that remove it without a new overlap. It widens the
control into the free space beside it, moves the controls after it in its
row (or below it in its column) as far as they must go, a column of the
source along with each as far, grows the group
boxes they leave and, where nothing else serves, the dialog; a page grows
no further than its sheet. Where the row cannot grow to the right, the
control widens to its left, the controls before it moving along.

The measures are the preview's (the manifest of the translated build), so
the proposal is built and previewed again until nothing is cut or a round
changes nothing more.
"""
import math
import re

from lxml import etree

from qorrcja.l10n import layout
from qorrcja.l10n import rooms
from qorrcja.l10n import xliff
from qorrcja.preview import catalogue


def cuts(d):
    """The cuts of one dialog of a preview manifest, as the room report
    finds them (tools/qorrcja/l10n/rooms.py), each as (kind, template index
    of the control to change, px wider, px taller, text): the pixels from
    the manifest's measures of the control or the filled item the finding
    is about."""
    found = []
    controls = d.get("controls", [])
    for kind, text in catalogue.dialog_findings_by_kind(d) + rooms.covered_findings(d):
        if kind == catalogue.FIT:
            i = int(text.about[0].split()[1])
            (nw, nh), (rw, rh) = controls[i - 1]["need"], controls[i - 1]["room"]
            found.append((kind, i, max(0, nw - rw), max(0, nh - rh), controls[i - 1].get("text", "")))
        elif kind in (catalogue.VALUE_TEXT, catalogue.COMBO_ITEM, catalogue.ITEM_CUT):
            found.extend(filled_cut(d, kind, text.about[0]))
        elif kind == rooms.COVERED:
            a, b = (int(s.split()[1]) for s in text.about)
            w, h = catalogue.intersection(rooms.text_rect(controls[a - 1]), controls[b - 1]["px"])
            # A caption crossed by a control in its box: that control moves
            # down; a label under its neighbour: the neighbour moves along,
            # or the text moves along where the neighbour comes before it.
            if catalogue.is_container(controls[a - 1]):
                found.append((kind, b, 0, -h, text))
            elif controls[b - 1]["px"][0] >= controls[a - 1]["px"][0]:
                found.append((kind, b, -w, 0, text))
            else:
                found.append((kind, a, -w, 0, text))
    return found


def filled_cut(d, kind, subject):
    """The cut of a filled item a finding names ("filled control ID,
    strings N,M[ column K]"): the item of those strings wider (or, for a
    value text that cannot be wider, taller) than its room."""
    m = re.fullmatch(r"filled control (-?\d+), strings ([\d,]*)(?: column (\d+))?", subject)
    cid, strings = int(m.group(1)), [int(n) for n in m.group(2).split(",") if n]
    index = next(i + 1 for i, c in enumerate(d["controls"]) if c["id"] == cid)
    fc = next(c for c in d["filled"]["controls"] if c["id"] == cid)
    out = []
    for item in fc["items"] + fc.get("alternatives", []):
        if item["strings"] != strings or "need" not in item or (item.get("subItem", 0) + 1 != int(m.group(3))
                                                                 if m.group(3) else item.get("subItem")):
            continue
        if kind == catalogue.VALUE_TEXT:
            # A value text fits on its one line, or wraps in a taller
            # control where it cannot be that wide.
            (nw, nh), (rw, rh) = item["need"], item["room"]
            if nw > rw or nh > rh:
                out.append((kind, index, max(0, item.get("line", nw) - rw), max(0, nh - rh), item["text"]))
        else:
            bounds = [item[k] for k in ("column", "room") if k in item]
            if kind == catalogue.ITEM_CUT and not fc.get("scrolls", False) and "client" in item:
                bounds.append(item["client"])
            if bounds and item["need"] > min(bounds):
                out.append((kind, index, item["need"] - min(bounds), 0, item["text"]))
    return out[:1]


def overlap(a, b, axis):
    """How far two rectangles lie on each other along an axis."""
    return max(0, min(a[axis] + a[axis + 2], b[axis] + b[axis + 2]) - max(a[axis], b[axis]))


def px_to_du(px, base, per):
    return math.ceil(px * per / base) if px > 0 else 0


class Proposal:
    """The rectangles of one dialog being changed: the source's, the
    current, and what moved."""

    def __init__(self, lib, number, current):
        self.lib, self.number = lib, number
        self.d = lib.dialogs[number]
        self.controls = [c for c in self.d["controls"] if c["rect"]]
        self.source = layout.source(lib)[number]
        self.rects = dict(current)
        self.limit = layout.sheet(lib) if self.d["page"] else None

    def set(self, key, rect):
        self.rects[key] = tuple(rect)

    def container_of(self, c):
        """The innermost container the control lies in, in the source."""
        best = None
        for k in self.controls:
            if k is not c and layout.is_container(k) and \
                    layout.inside(self.source[k["index"]], self.source[c["index"]]):
                if best is None or layout.inside(self.source[best["index"]], self.source[k["index"]]):
                    best = k
        return best

    def widen(self, index, du, push=True):
        x, y, w, h = self.rects[index]
        self.set(index, (x, y, w + du, h))
        if push:
            self.settle(index, 0)

    def widen_left(self, index, du, push=True):
        """Widens a control to its left, moving the controls before it in
        its row (in its container) along: the free space of a row of
        buttons is often at its start."""
        c = self.d["controls"][index - 1]
        x, y, w, h = self.rects[index]
        box = self.container_of(c)
        for k in self.controls if push else []:
            r = self.rects[k["index"]]
            if k is not c and not layout.is_container(k) and self.container_of(k) is box and \
                    r[0] + r[2] <= x and min(r[1] + r[3], y + h) > max(r[1], y):
                self.set(k["index"], (r[0] - du,) + r[1:])
        self.set(index, (x - du, y, w + du, h))

    def taller(self, index, du):
        x, y, w, h = self.rects[index]
        self.set(index, (x, y, w, h + du))
        self.settle(index, 1)

    def move(self, index, du, axis):
        r = list(self.rects[index])
        r[axis] += du
        self.set(index, r)
        self.settle(index, axis)

    def settle(self, start, axis):
        """Moves along `axis` (0: the row, 1: the column) every control that
        the changed ones now lie on and that comes after them, grows the
        containers they leave and the dialog they leave."""
        todo = [start]
        for _ in range(500):
            if not todo:
                return
            i = todo.pop(0)
            a = self.d["controls"][i - 1]
            if axis == 0:
                # A column of the source stays one: what stood under the
                # moved control moves as far, each one settling in turn.
                for k in self.column_of(i):
                    r = list(self.rects[k])
                    if r[0] < self.rects[i][0]:
                        r[0] = self.rects[i][0]
                        self.set(k, r)
                        todo.append(k)
            ra = layout.shape(a, self.rects[i])
            for b in self.controls:
                j = b["index"]
                if j == i:
                    continue
                rb = layout.shape(b, self.rects[j])
                if not layout.clash(a, self.rects[i], b, self.rects[j]):
                    continue
                sa, sb = layout.shape(a, self.source[i]), layout.shape(b, self.source[j])
                # A pair that lay on each other in the source moves apart
                # only where the change made them lie on each other more.
                if layout.clash(a, self.source[i], b, self.source[j]) and \
                        overlap(ra, rb, axis) <= overlap(sa, sb, axis):
                    continue
                # Only what comes after the changed control moves, keeping
                # the gap the source has between them.
                if rb[axis] < ra[axis] or (rb[axis] == ra[axis] and j < i):
                    continue
                gap = max(0, min(2, sb[axis] - sa[axis] - sa[axis + 2]))
                step = ra[axis] + ra[axis + 2] + gap - rb[axis]
                moving = {j} | (set(self.row_of(j)) if axis == 1 else set())
                # A box moves with what it holds.
                moving |= {c["index"] for k in list(moving) for c in self.contents(k)}
                for k in sorted(moving):
                    r = list(self.rects[k])
                    r[axis] += step
                    self.set(k, r)
                    todo.append(k)
            k = self.container_of(a)
            if k is not None:
                # The box grows with what it holds, keeping its margin.
                ki, ra = k["index"], self.rects[i]
                rk = list(self.rects[ki])
                src_end = self.source[i][axis] + self.source[i][axis + 2]
                gap = self.source[ki][axis] + self.source[ki][axis + 2] - src_end
                end = ra[axis] + ra[axis + 2]
                if end > src_end and end + min(3, max(0, gap)) > rk[axis] + rk[axis + 2]:
                    rk[axis + 2] = end + min(3, max(0, gap)) - rk[axis]
                    self.set(ki, rk)
                    todo.append(ki)
            self.grow_dialog(i, axis)

    def row_of(self, j):
        """The controls that stand in one row with control j in the source
        (the same container): a label and its value move down together, and
        a group box with the buttons beside it."""
        sj = self.source[j]
        box = self.container_of(self.d["controls"][j - 1])
        c = self.d["controls"][j - 1]

        def beside(k):
            # The same top; or, for a box, within its height beside it (a
            # button next to a group box).
            sk = self.source[k["index"]]
            return abs(sk[1] - sj[1]) <= 1 or (layout.is_container(c) and sj[1] <= sk[1]
                                               and sk[1] + sk[3] <= sj[1] + sj[3])

        return [k["index"] for k in self.controls if k is not c and beside(k) and self.container_of(k) is box
                and k not in self.contents(j) and c not in self.contents(k["index"])]

    def column_of(self, j):
        """The controls that stand in one column with control j in the
        source: of its kind, in its container, with its left edge (the
        sliders after a column of labels)."""
        c = self.d["controls"][j - 1]
        if layout.is_container(c):
            return []
        box = self.container_of(c)
        return [k["index"] for k in self.controls if k is not c and not layout.is_container(k)
                and (k["keyword"], k["cls"]) == (c["keyword"], c["cls"])
                and self.source[k["index"]][0] == self.source[j][0] and self.container_of(k) is box]

    def contents(self, j):
        """The controls a container holds in the source."""
        c = self.d["controls"][j - 1]
        if not layout.is_container(c):
            return []
        return [k for k in self.controls if k is not c and layout.inside(self.source[j], self.source[k["index"]])]

    def grow_dialog(self, i, axis):
        r, size = self.rects[i], list(self.rects["dialog"])
        src = self.source["dialog"]
        margin = min(4, max(0, min(src[axis + 2] - s[axis] - s[axis + 2]
                                   for k, s in self.source.items() if k != "dialog")))
        end = r[axis] + r[axis + 2] + margin
        if end > size[axis + 2] and r[axis] + r[axis + 2] > self.source[i][axis] + self.source[i][axis + 2]:
            size[axis + 2] = max(size[axis + 2], end)
            self.set("dialog", size)

    def changes(self):
        return {k: r for k, r in self.rects.items() if r != self.source[k]}

    def fits_sheet(self):
        if not self.limit:
            return True
        size = self.rects["dialog"][2:]
        old = self.source["dialog"][2:]
        return size[0] <= max(self.limit[0], old[0]) and size[1] <= max(self.limit[1], old[1])


def propose(lib, number, current, manifest_dialog):
    """The layout of one dialog with its cuts removed: {key: rect} of the
    changes against the source (current: the file's layout so far), and
    the cuts no change removes."""
    p = Proposal(lib, number, layout.merged(lib, {number: current})[number])
    bx, by = manifest_dialog["baseUnits"]
    left = []
    for kind, index, wide, tall, text in cuts(manifest_dialog):
        # One dialog unit more than the pixels take: the preview rounds.
        # Wider first; taller where it cannot be wider; a control on a text
        # moves along its row or down its column.
        steps = []
        if wide > 0:
            # Into free space on either side first, then moving others.
            du = px_to_du(wide, bx, 4) + 1
            steps += [lambda: p.widen(index, du, False), lambda: p.widen_left(index, du, False),
                      lambda: p.widen(index, du), lambda: p.widen_left(index, du)]
        if tall > 0:
            steps.append(lambda: p.taller(index, px_to_du(tall, by, 8) + 1))
        if wide < 0:
            steps.append(lambda: p.move(index, px_to_du(-wide, bx, 4) + 1, 0))
        if tall < 0:
            steps.append(lambda: p.move(index, px_to_du(-tall, by, 8) + 1, 1))
        for step in steps:
            before = dict(p.rects)
            step()
            if p.fits_sheet() and not layout.problems(lib, {number: p.changes()}):
                break
            p.rects = before
        else:
            left.append((kind, text))
    return p.changes(), left


def write(path, cat, changes, marked, notes):
    """Writes the layout into the translation file: each dialog's coord on
    its <group>, each control's on its unit or its <kx:control>; the units
    of the controls that changed (for the dialog's size and the controls
    without a text, its caption or first unit) get the state
    needs-review-l10n, their text being translated, and a note naming the
    pictures before and after. changes: dialog -> {key: rect} as the file
    is to hold them; marked: the dialogs this fit changed."""
    tree = etree.parse(path)
    root = tree.getroot()
    ns = etree.QName(root).namespace
    X = "{%s}" % ns
    source = layout.source(cat.lib)
    groups = {g.get("id") for g in root.iter(X + "group")}
    missing = sorted(n for n in marked if "dialog-%d" % n not in groups)
    if missing:
        raise xliff.LayoutError("%s holds no layout of dialog %d (an export older than the layout's): export it "
                                "again with --previous %s, and fit that" % (path, missing[0], path))
    for g in root.iter(X + "group"):
        if not (g.get("id") or "").startswith("dialog-"):
            continue
        number = int(g.get("id")[7:])
        if number not in marked:
            continue
        rects = dict(source[number])
        rects.update(changes.get(number, {}))
        g.set("coord", layout.coord(rects["dialog"]))
        textless = {int(c.get("index")): c for c in g.iter("{%s}control" % xliff.KX)}
        flagged = []
        for c in cat.lib.dialogs[number]["controls"]:
            if c["rect"] is None or c["text"] is not None:
                continue
            el = textless.get(c["index"])
            if el is None:
                el = etree.Element("{%s}control" % xliff.KX, index=str(c["index"]), id=str(c["id"]))
                g.insert(0, el)
            el.set("coord", layout.coord(rects[c["index"]]))
        units = [tu for tu in g.iter(X + "trans-unit") if tu.get("id") in cat.by_id]
        for tu in units:
            u = cat.by_id[tu.get("id")]
            if u.text.kind == "control":
                i = u.text.info["control"]["index"]
                tu.set("coord", layout.coord(rects[i]))
                if i in marked[number]:
                    flagged.append(tu)
        others = [k for k in marked[number] if k == "dialog" or cat.lib.dialogs[number]["controls"][k - 1]["text"] is None]
        if others or not flagged:
            lead = [tu for tu in units if tu.get("translate") != "no"]
            if lead and lead[0] not in flagged:
                flagged.append(lead[0])
        for tu in flagged:
            tgt = tu.find(X + "target")
            if tu.get("translate") == "no" or tgt is None:
                continue
            if tgt.get("state") != xliff.LAYOUT_REVIEW:
                tu.set("{%s}state-before-fit" % xliff.KX, tgt.get("state") or "translated")
            tgt.set("state", xliff.LAYOUT_REVIEW)
            for n in tu.findall(X + "note"):
                if n.get("from") == "fit":
                    tu.remove(n)
            note = etree.SubElement(tu, X + "note", {"from": "fit"})
            note.text = notes[number]
            # The note belongs with the others, before any <alt-trans>.
            alt = tu.find(X + "alt-trans")
            if alt is not None:
                alt.addprevious(note)
    tree.write(path, encoding="UTF-8", xml_declaration=True)


def accept(path):
    """The layout fit proposed, reviewed: each unit it marked takes back the
    state it had; the layout and the notes stay. The number of units."""
    tree = etree.parse(path)
    X = "{%s}" % etree.QName(tree.getroot()).namespace
    before = "{%s}state-before-fit" % xliff.KX
    n = 0
    for tu in tree.getroot().iter(X + "trans-unit"):
        tgt = tu.find(X + "target")
        if tu.get(before) is None or tgt is None:
            continue
        if tgt.get("state") == xliff.LAYOUT_REVIEW:
            tgt.set("state", tu.get(before))
            n += 1
        del tu.attrib[before]
    tree.write(path, encoding="UTF-8", xml_declaration=True)
    return n
