"""The kit's one reading of the fill map (components/fill_map_data.cpp):
which of the library's strings the suite's components put into which
control of which template, as list items, a value text, a list view's second
column, or column headings and tabs. The map is C++ data; the kit builds the
program that writes it as JSON for the release review
(tools/review/fill_map_json.cpp) with it for the build machine, and reads
that JSON.
"""
import glob
import hashlib
import json
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


class FillMapError(Exception):
    pass


FORMS = {"combo-box items": "combo-box item", "list-box items": "list-box item", "list-view items": "list-view item",
         "tree items": "tree item", "value text": "value text"}


def entries(root):
    """The map as the compiled data writes it: {"entries", "headings",
    "pictures"}. The program is kept in build/l10n-fill/ under a name made of
    its sources' digest, so that it is built once for each version of the
    map."""
    sources = [os.path.join(root, "components", "fill_map_data.cpp"),
               os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "review", "fill_map_json.cpp"),
               os.path.join(root, "components", "fill_map_data.h")]
    sources += sorted(glob.glob(os.path.join(root, "include", "**", "*.h"), recursive=True))
    digest = hashlib.sha256()
    for path in sources:
        with open(path, "rb") as f:
            digest.update(f.read())
    cache = os.path.join(root, "build", "l10n-fill")
    program = os.path.join(cache, "fill_map_json-" + digest.hexdigest()[:16])
    if not os.path.exists(program):
        os.makedirs(cache, exist_ok=True)
        partial = "%s.%d" % (program, os.getpid())
        build = subprocess.run(
            [os.environ.get("CXX", "g++"), "-std=c++17", "-O0", "-I", root, "-I", os.path.join(root, "include"),
             sources[0], sources[1], "-o", partial], capture_output=True, text=True)
        if build.returncode != 0:
            raise FillMapError("cannot build the fill map's writer: %s" % " ".join(build.stderr.split())[-300:])
        os.replace(partial, program)
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "fill_map.json")
        subprocess.run([program, out], check=True)
        with open(out, encoding="utf-8") as f:
            return json.load(f)


def not_shown(root):
    """The templates no component shows, as the map says."""
    return {t["dialog"] for t in entries(root)["templates"] if t["kind"] == "not shown"}


def read(root):
    """Places of strings: string number -> list of dicts (dialog, control,
    form), in the map's order."""
    places = {}

    def add(n, place):
        if place not in places.setdefault(n, []):
            places[n].append(place)

    fill = entries(root)
    for e in fill["entries"]:
        for n in e["strings"]:
            add(n, dict(dialog=e["dialog"], control=e["control"], form=FORMS[e["form"]]))
        for n in e["details"]:
            add(n, dict(dialog=e["dialog"], control=e["control"], form="second column of a list view"))
    for h in fill["headings"]:
        for n in h["strings"]:
            add(n, dict(dialog=h["dialog"], control=h["control"], form="column heading or tab"))
    if not places:
        raise FillMapError("the fill map places no string")
    return places
