"""Times the kit export's pictures for a library a hundred times this one
(tools/bench.sh): the units of this tree's scripts, each placed again in
every copy of its dialog that the large library's preview pictured
(make_large.py copies every dialog under new numbers), written by the
export's own picture writer into OUT.

    python3 -m qorrcja.devtools.large_export ROOT MANIFEST OUT

Prints the number of pictures written and the seconds taken.
"""
import copy
import json
import shutil
import sys
import time

from qorrcja.l10n import pictures, units


def signature(d):
    """What a copy of a dialog shares with it: its template as the preview
    created it."""
    return json.dumps([d["caption"], d["du"], d["style"], d["controls"]], sort_keys=True)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, manifest, out = argv[1:]
    cat = units.Catalogue(root, manifest)
    originals = {}
    copies = {}
    for number, d in sorted(cat.manifest.items(), key=lambda p: str(p[0])):
        if isinstance(number, int) and number < 10000:
            originals.setdefault(signature(d), number)
    for number, d in cat.manifest.items():
        if isinstance(number, int) and number >= 10000 and signature(d) in originals:
            copies.setdefault(originals[signature(d)], []).append(number)
    more = []
    for u in cat.units:
        for number in copies.get(getattr(u, "dialog", None), []):
            twin = copy.copy(u)
            twin.text = copy.copy(u.text)
            twin.text.info = dict(u.text.info, dialog=number)
            twin.id = "%s-%d" % (u.id, number)
            more.append(twin)
    cat.units = cat.units + more
    shutil.rmtree(out, ignore_errors=True)
    start = time.monotonic()
    written = pictures.write(cat, out)
    took = time.monotonic() - start
    print("%d %.3f" % (len(written), took))
    shutil.rmtree(out, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
