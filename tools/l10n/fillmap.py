"""The kit's one reading of the fill map (components/fill_map.cpp): which of
the library's strings the suite's components put into which control of which
template, as list items, a value text, column headings or tabs. The map is
C++ data in calls of a few forms (Items, Value, Details, Run and the
headings' brace lists); this reads those forms and nothing else, and fails
loudly when it meets one it does not know.
"""
import os
import re


class FillMapError(Exception):
    pass


FORMS = {"ComboItems": "combo-box item", "ListBoxItems": "list-box item", "ListViewItems": "list-view item",
         "TreeItems": "tree item", "Text": "value text"}


def _split_args(s):
    """Top-level comma-separated arguments of a call's argument text."""
    out, depth, cur = [], 0, []
    for c in s:
        if c in "({":
            depth += 1
        elif c in ")}":
            depth -= 1
        if c == "," and depth == 0:
            out.append("".join(cur).strip())
            cur = []
        else:
            cur.append(c)
    if "".join(cur).strip():
        out.append("".join(cur).strip())
    return out


def _call_at(s, start):
    """The argument text of the call whose '(' is at start."""
    depth = 0
    for i in range(start, len(s)):
        if s[i] in "({":
            depth += 1
        elif s[i] in ")}":
            depth -= 1
            if depth == 0:
                return s[start + 1:i], i + 1
    raise FillMapError("unbalanced call in the fill map")


class Reader:
    def __init__(self, number):
        self.number = number  # name -> number

    def value(self, expr):
        expr = expr.strip()
        if re.fullmatch(r"\d+", expr):
            return int(expr)
        return self.number(expr)

    def strings(self, expr):
        expr = expr.strip()
        if expr.startswith("{"):
            return [self.value(x) for x in _split_args(expr[1:-1])]
        m = re.match(r"Run\s*\(", expr)
        if m:
            args = _split_args(_call_at(expr, m.end() - 1)[0])
            first, last = self.value(args[0]), self.value(args[1])
            absent = set(self.strings(args[2])) if len(args) > 2 else set()
            return [n for n in range(first, last + 1) if n not in absent]
        m = re.match(r"std::vector<UINT>\s*\(\s*(\d+)\s*,\s*(\w+)\s*\)", expr)
        if m:
            return [self.value(m.group(2))] * int(m.group(1))
        raise FillMapError("fill map: cannot read the string list %r" % expr)


def read(root, number):
    """Places of strings: string number -> list of dicts (dialog, control,
    form, as), in the map's order."""
    path = os.path.join(root, "components", "fill_map.cpp")
    with open(path, encoding="utf-8") as f:
        src = re.sub(r"//[^\n]*", "", f.read())
    r = Reader(number)
    places = {}

    def add(n, dialog, control, form):
        places.setdefault(n, []).append(dict(dialog=dialog, control=control, form=form))

    def entry(call, args):
        if call == "Details":
            inner = re.match(r"(Items|Value)\s*\(", args[0])
            if not inner:
                raise FillMapError("fill map: Details of %r" % args[0][:40])
            dialog, control, form = entry(inner.group(1), _split_args(_call_at(args[0], inner.end() - 1)[0]))
            for n in r.strings(args[1]):
                add(n, dialog, control, "second column of a list view")
            return dialog, control, form
        dialog, control = r.value(args[0]), r.value(args[1])
        if call == "Items":
            form = FORMS[args[2].split("::")[-1]]
            strings = r.strings(args[3])
        else:
            form = FORMS["Text"]
            strings = r.strings(args[2])
        for n in strings:
            add(n, dialog, control, form)
        return dialog, control, form

    body = src[src.index("BuildMap()"):src.index("BuildHeadings()")]
    for m in re.finditer(r"\b(Details|Items|Value)\s*\(", body):
        # Items() and Value() inside Details() are read with it.
        before = body[:m.start()].rstrip()
        if before.endswith("Details("):
            continue
        if body[m.start() - 4:m.start()] == "ry::" or re.match(r"\s*FillEntry", body[m.start() - 12:m.start()]):
            continue
        args = _split_args(_call_at(body, m.end() - 1)[0])
        if len(args) < 3 or not re.match(r"IDD_\w+|\d+", args[0]):
            continue
        entry(m.group(1), args)

    heads = src[src.index("BuildHeadings()"):src.index("BuildPictures()")]
    for m in re.finditer(r"\{\s*(IDD_\w+)\s*,\s*(IDC_\w+)\s*,\s*(\{[^{}]*\})\s*\}", heads):
        for n in r.strings(m.group(3)):
            add(n, r.value(m.group(1)), r.value(m.group(2)), "column heading or tab")
    if not places:
        raise FillMapError("fill map: no entries read from %s" % path)
    return places
