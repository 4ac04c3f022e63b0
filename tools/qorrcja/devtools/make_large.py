#!/usr/bin/env python3
"""Writes a compiled resource file (.res) that holds the resources of
another COPIES times over, for the benchmarks of a large library: every
dialog and bitmap again under new numbers in each copy, everything else once.

    make_large.py IN.res OUT.res COPIES

The first copy keeps the numbers the library has (so the fill map still
fills those dialogs); copy k numbers its dialogs from 10000 and its bitmaps
from 20000 on, in the library's order.
"""
import struct

from qorrcja.shared import model
from qorrcja.shared.tool_error import ToolError

RT_BITMAP, RT_DIALOG = 2, 5
FIRST = {RT_DIALOG: 10000, RT_BITMAP: 20000}


def name_field(data, at):
    """(value, end): an ordinal as an int, a name as its raw bytes."""
    if data[at:at + 2] == b"\xff\xff":
        return struct.unpack_from("<H", data, at + 2)[0], at + 4
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end + 2], end + 2


def entries(data):
    """(type, name, header tail, data) of each entry, the empty first one left out."""
    at = 0
    while at < len(data):
        size, header = struct.unpack_from("<II", data, at)
        kind, after = name_field(data, at + 8)
        name, after = name_field(data, after)
        after = (after + 3) & ~3
        tail = data[after:at + header]
        body = data[at + header:at + header + size]
        if size or kind or name:
            yield kind, name, tail, body
        at = (at + header + size + 3) & ~3


def field(value):
    return struct.pack("<HH", 0xFFFF, value) if isinstance(value, int) else value


def entry(kind, name, tail, body):
    head = field(kind) + field(name)
    head += b"\0" * (-(8 + len(head)) % 4)
    out = struct.pack("<II", len(body), 8 + len(head) + len(tail)) + head + tail + body
    return out + b"\0" * (-len(out) % 4)


def main(source, target, copies):
    with open(source, "rb") as f:
        items = list(entries(f.read()))
    out = [entry(0, 0, struct.pack("<IHHII", 0, 0, 0, 0, 0), b"")]
    out += [entry(*item) for item in items]
    for kind in (RT_DIALOG, RT_BITMAP):
        mine = [item for item in items if item[0] == kind and isinstance(item[1], int)]
        number = FIRST[kind]
        for _ in range(1, copies):
            for _, _, tail, body in mine:
                out.append(entry(kind, number, tail, body))
                number += 1
        if number > 0xFFFF:
            raise ToolError("%d copies need numbers past 65535" % copies)
    with open(target, "wb") as f:
        f.write(b"".join(out))


def command(argv):
    if len(argv) != 4:
        raise ToolError(__doc__.strip(), status=2)
    main(argv[1], argv[2], int(argv[3]))
    return 0


if __name__ == "__main__":
    model.run(command)
