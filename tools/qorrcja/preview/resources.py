"""The resources of a library as the native readers hold them, for the
preview to list (preview.exe --resources): it lists what the dump lists,
draws only those through the platform, and never loads one the readers
refuse, which it lists with their reason instead:

    python3 -m qorrcja.preview.resources LIBRARY

One line a resource, in the dump's order, tab-separated: its type, its
identifier (a number, or "#" and the name), its language (or "-"), the file
offset and size of the data the readers read (or "-"), how the catalogue
names it, then why the readers refuse it (empty when they read it). The
preview draws those bytes: where a resource is stored twice, the copy the
readers read. In a name, a backslash, a control character and a lone surrogate are
written as \\uXXXX, so that any name stays in its field and in UTF-8. A
library the readers refuse whole is one line on standard error naming why,
status 1.
"""
import sys

from qorrcja.shared import model


def escaped(text):
    return "".join("\\u%04X" % ord(c) if c == "\\" or ord(c) < 0x20 or 0xD800 <= ord(c) < 0xE000 else c
                   for c in text)


def key(value):
    return str(value) if isinstance(value, int) else "#" + escaped(value)


def label(r):
    """A resource as the catalogue names it: a string block by its strings."""
    word = r.type_name or "type %s" % key(r.type)
    block = isinstance(r.type, int) and model.names().constant(r.type) == "RT_STRING" and isinstance(r.id, int)
    what = ("strings %d to %d" % (16 * (r.id - 1), 16 * r.id - 1) if block
            else "%s %s" % (word, r.id if isinstance(r.id, int) else '"%s"' % r.id))
    return what if r.lang is None else "%s %04X" % (what, r.lang)


def lines(library):
    """The lines of a model.Library."""
    return ["%s\t%s\t%s\t%s\t%s\t%s\t%s" % (key(r.type), key(r.id), "-" if r.lang is None else r.lang,
                                          "-" if r.file_offset is None or r.malformed else r.file_offset,
                                          "-" if r.file_offset is None or r.malformed else r.size,
                                    escaped(" ".join(label(r).split())),
                                    escaped(" ".join((r.reason or "malformed").split())) if r.malformed else "")
            for r in library.resources]


def main(argv):
    if len(argv) != 2:
        print("usage: python3 -m qorrcja.preview.resources LIBRARY", file=sys.stderr)
        return 2
    for line in lines(model.load(argv[1])):
        print(line)
    return 0


if __name__ == "__main__":
    model.run(main, prog="resources")
