#!/usr/bin/python3
"""The dump of a few of Wine's own DLLs held against pefile, a reader
written independently: the resources of each type and language, every
string, the dialogs, and every bitmap's and icon image's size (pefile
finds the bytes; their headers, and PNG images through PIL, are read here).

    against_pefile.py DUMP [WINE_DIR]

Exit status 0 when all agree, 1 with each disagreement printed, 77 (a
skipped test) when none of the files is there.
"""
import collections
import io
import json
import os
import re
import struct
import subprocess
import sys

import pefile
from PIL import Image

FILES = ["comctl32.dll", "shell32.dll", "user32.dll", "comdlg32.dll", "aclui.dll", "ieframe.dll", "tzres.dll",
         "mferror.dll", "stdole2.tlb"]
RT_BITMAP, RT_ICON, RT_DIALOG, RT_STRING = 2, 3, 5, 6

KEY = re.compile(r'^((?:type "(?:[^"\\]|\\.)*")|[a-z0-9-]+) ("(?:[^"\\]|\\.)*"|\d+) ([0-9A-F]{4})[ :]')
STRING = re.compile(r'^string (\d+) ([0-9A-F]{4}): (".*")$')
PICTURE = re.compile(r'^(bitmap|icon) (\d+) ([0-9A-F]{4}): (\d+)x(\d+) ')


def leaves(pe):
    """(type, name, lang, bytes) of every resource; names as the dump keys them."""
    out = []
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return out
    for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for n in t.directory.entries:
            for l in n.directory.entries:
                data = pe.get_data(l.data.struct.OffsetToData, l.data.struct.Size)
                out.append((t.id if t.name is None else str(t.name), n.id if n.name is None else str(n.name),
                            l.id, data))
    return out


def picture_size(data, icon):
    """Width and picture height of a packed bitmap or an icon image."""
    if icon and data[:8] == b"\x89PNG\r\n\x1a\n":
        return Image.open(io.BytesIO(data)).size
    size = struct.unpack_from("<I", data)[0]
    if size == 12:
        w, h = struct.unpack_from("<HH", data, 4)
    else:
        w, h = struct.unpack_from("<ii", data, 4)
    h = abs(h)
    return w, h // 2 if icon else h


def key_text(k):
    return str(k) if isinstance(k, int) else json.dumps(k, ensure_ascii=False)


def compare(dump, path):
    problems = []
    pe = pefile.PE(path)
    text = subprocess.run([dump, path], check=True, capture_output=True).stdout.decode("utf-8")
    lines = text.splitlines()
    dumped = collections.defaultdict(set)
    strings, pictures = {}, {}
    for line in lines:
        m = KEY.match(line)
        if m and not line.startswith("string "):
            dumped[m.group(1)].add((m.group(2), m.group(3)))
        m = STRING.match(line)
        if m:
            strings[(int(m.group(1)), int(m.group(2), 16))] = json.loads(m.group(3))
        m = PICTURE.match(line)
        if m:
            pictures[(m.group(1), int(m.group(2)), int(m.group(3), 16))] = (int(m.group(4)), int(m.group(5)))
    # The resources of each type, as sets of (name, language), compared
    # without the types' names: string blocks apart, which the dump shows
    # string by string.
    expected = collections.defaultdict(set)
    expected_strings, expected_pictures = {}, {}
    for rtype, name, lang, data in leaves(pe):
        if rtype == RT_STRING:
            at = 0
            for i in range(16):
                count = struct.unpack_from("<H", data, at)[0]
                if count:
                    expected_strings[((name - 1) * 16 + i, lang)] = data[at + 2:at + 2 + 2 * count].decode(
                        "utf-16-le", "surrogatepass")
                at += 2 + 2 * count
            continue
        expected[rtype].add((key_text(name), "%04X" % lang))
        if rtype in (RT_BITMAP, RT_ICON) and isinstance(name, int):
            kind = "icon" if rtype == RT_ICON else "bitmap"
            expected_pictures[(kind, name, lang)] = picture_size(data, rtype == RT_ICON)
    want = sorted(sorted(v) for v in expected.values())
    got = sorted(sorted(v) for v in dumped.values())
    if want != got:
        problems.append("%s: resources of %d types by pefile (%s), of %d in the dump (%s)" % (
            os.path.basename(path), len(want), [len(v) for v in want], len(got), [len(v) for v in got]))
    for what, want, got in (("strings", expected_strings, strings), ("picture sizes", expected_pictures, pictures)):
        if want != got:
            differ = [k for k in set(want) | set(got) if want.get(k) != got.get(k)]
            problems.append("%s: %d %s by pefile, %d in the dump; %d differ, e.g. %s: %r against %r" % (
                os.path.basename(path), len(want), what, len(got), len(differ), differ[0], want.get(differ[0]),
                got.get(differ[0])))
    if ": malformed:" in text:
        problems.append("%s: the dump calls something malformed: %s" % (
            os.path.basename(path), next(l for l in lines if ": malformed:" in l)))
    return problems, len(expected_strings), sum(len(v) for v in expected.values())


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: against_pefile.py DUMP [WINE_DIR]")
    folder = sys.argv[2] if len(sys.argv) == 3 else "/usr/lib/i386-linux-gnu/wine/i386-windows"
    found = [os.path.join(folder, f) for f in FILES if os.path.exists(os.path.join(folder, f))]
    if not found:
        print("none of Wine's DLLs is in %s: skipped" % folder)
        return 77
    problems = []
    for path in found:
        p, strings, resources = compare(sys.argv[1], path)
        problems += p
        print("%s: %d strings, %d other resources%s" % (os.path.basename(path), strings, resources,
                                                         "" if not p else ", %d disagreements" % len(p)))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
