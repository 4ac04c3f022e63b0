"""Compares the dump of a library built from a translation file with the
snapshot of the Japanese library: the expected dump is the snapshot with the
text line of each translated unit replaced by its translation, the language
of every resource that took a translation (a dialog, a whole string block,
the version block) set to the file's language, and the version block's size
and digest left out when a version value was translated. Any other
difference is a fault of the build.
"""
import re


def quote(text):
    """A text as the dump writes it (tools/dump/dump_text.cpp: Quoted)."""
    out = ['"']
    for c in text:
        o = ord(c)
        named = {"\\": "\\\\", '"': '\\"', "\n": "\\n", "\r": "\\r", "\t": "\\t"}.get(c)
        if named:
            out.append(named)
        elif o < 0x20 or o == 0x7F or 0x80 <= o <= 0x9F or 0xD800 <= o <= 0xDFFF:
            out.append("\\u%04X" % o)
        else:
            out.append(c)
    out.append('"')
    return "".join(out)


def text_line(text):
    """The key of the dump line that shows a Text (up to its language), the
    rest of the line after the language, and the resource it belongs to."""
    kind = text.kind
    if kind == "string":
        n = text.info["number"]
        return ("string", n), "string %d" % n, ": "
    if kind == "caption":
        n = text.info["dialog"]
        return ("dialog", n), "dialog %d" % n, " caption: "
    if kind == "control":
        n = text.info["dialog"]
        c = text.info["control"]
        return ("dialog", n), "dialog %d" % n, " control %d (id %d) text: " % (c["index"], c["id"])
    return ("version", 1), "version 1", None


_LINE = re.compile(r"^(string|dialog|version) (-?\d+) ([0-9A-F]{4})(.*)$")


def block_of(number):
    return number >> 4


def expected(snapshot_lines, translated, language, font=None):
    """The dump a build of `translated` (Text -> target text) must give;
    language: the LANGID the translated resources take (None: they keep
    theirs); font: (face, points) a translated dialog takes (None: it keeps
    its own)."""
    lang = "%04X" % language if language is not None else None
    moved = set()
    replace = {}
    values = {}
    version_changed = False
    for t, target in translated.items():
        res, _, rest = text_line(t)
        if res[0] == "string":
            moved.add(("block", block_of(res[1])))
        else:
            moved.add(res)
        if t.kind == "version":
            version_changed = True
            for table in t.info["tables"]:
                values[(table, t.info["key"])] = target
        else:
            replace[(res, rest)] = target
    out = []
    for line in snapshot_lines:
        m = _LINE.match(line)
        if not m:
            out.append(line)
            continue
        kind, number, own, tail = m.group(1), int(m.group(2)), m.group(3), m.group(4)
        res = (kind, number)
        key = ("block", block_of(number)) if kind == "string" else res
        if key not in moved:
            out.append(line)
            continue
        if kind == "version":
            v = re.match(r"^ node \d+ StringFileInfo ([0-9A-F]{8}) (\w+): ", tail)
            if v and (v.group(1), v.group(2)) in values:
                tail = tail[:v.end()] + quote(values[(v.group(1), v.group(2))])
            elif version_changed and re.match(r"^: bytes \d+ sha256 ", tail):
                tail = ": bytes * sha256 *"
        elif kind == "dialog" and font and re.match(r'^ font: \d+ pt "', tail):
            tail = re.sub(r'^ font: \d+ pt "(?:[^"\\]|\\.)*"', lambda m: " font: %d pt %s" % (font[1], quote(font[0])),
                          tail)
        else:
            for (r, rest), target in replace.items():
                if r == res and rest is not None and tail.startswith(rest):
                    tail = rest + quote(target)
                    break
        out.append("%s %d %s%s" % (kind, number, lang or own, tail))
    return out


def mask(lines):
    """A dump with the version block's size and digest left out."""
    return [re.sub(r"^(version 1 [0-9A-F]{4}): bytes \d+ sha256 \w+$", r"\1: bytes * sha256 *", l) for l in lines]


def differences(expected_lines, got_lines, limit=20):
    """Lines that differ, as '-expected' / '+got' pairs in order."""
    import difflib
    diff = [l for l in difflib.unified_diff(expected_lines, got_lines, "expected", "built", n=0, lineterm="")
            if not l.startswith(("---", "+++", "@@"))]
    return diff[:limit], len(diff)
