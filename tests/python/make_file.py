"""Writes a translation file for the kit's tests: the export with every
target equal to its source, then the targets of a table of units replaced
(unit id -> text, '' for a unit to drop, None to add a copy of it), each
marked translated.
Usage: make_file.py EXPORT OUT LANGUAGE [ID=TEXT ...] (read from JSON on stdin)."""
import json
import sys

from lxml import etree

NS = "{urn:oasis:names:tc:xliff:document:1.2}"


def make(export, out, language, changes):
    tree = etree.parse(export)
    for f in tree.getroot().iter(NS + "file"):
        if language:
            f.set("target-language", language)
    units = {tu.get("id"): tu for tu in tree.getroot().iter(NS + "trans-unit")}
    for uid, text in changes.items():
        tu = units[uid]
        if text is None:
            tu.addnext(etree.fromstring(etree.tostring(tu)))
            continue
        if text == "":
            tu.getparent().remove(tu)
            continue
        tgt = tu.find(NS + "target")
        if tgt is None:
            tgt = etree.SubElement(tu, NS + "target")
            tu.insert(1, tgt)
        for child in list(tgt):
            tgt.remove(child)
        # Written as text: the checks read tokens in plain text as well.
        tgt.text = text.replace("\\n", "\n")
        # As a translation tool marks a unit it translated.
        tgt.set("state", "translated")
    tree.write(out, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    make(sys.argv[1], sys.argv[2], sys.argv[3] or None, json.load(sys.stdin))
