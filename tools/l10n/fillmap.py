"""The kit's one reading of the fill map (components/fill_map_data.cpp):
which of the library's strings the suite's components put into which
control of which template, as list items, a value text, a list view's second
column, or column headings and tabs. The map is C++ data; the kit builds
fill_places.cpp with it for the build machine and reads what that prints.
"""
import json
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


class FillMapError(Exception):
    pass


FORMS = {"ComboItems": "combo-box item", "ListBoxItems": "list-box item", "ListViewItems": "list-view item",
         "TreeItems": "tree item", "Text": "value text", "Headings": "column heading or tab"}


def entries(root):
    """The map's entries and headings as the compiled data gives them."""
    with tempfile.TemporaryDirectory() as work:
        program = os.path.join(work, "fill_places")
        build = subprocess.run(
            [os.environ.get("CXX", "g++"), "-std=c++17", "-O0", "-I", root, "-I", os.path.join(root, "include"),
             os.path.join(root, "components", "fill_map_data.cpp"), os.path.join(HERE, "fill_places.cpp"),
             "-o", program], capture_output=True, text=True)
        if build.returncode != 0:
            raise FillMapError("cannot build the fill map's reader: %s" % build.stderr.strip().splitlines()[-1:])
        run = subprocess.run([program], capture_output=True, text=True, check=True)
    return json.loads(run.stdout)


def read(root):
    """Places of strings: string number -> list of dicts (dialog, control,
    form), in the map's order."""
    places = {}

    def add(n, place):
        if place not in places.setdefault(n, []):
            places[n].append(place)

    for e in entries(root):
        for n in e["strings"]:
            add(n, dict(dialog=e["dialog"], control=e["control"], form=FORMS[e["form"]]))
        for n in e["details"]:
            add(n, dict(dialog=e["dialog"], control=e["control"], form="second column of a list view"))
    if not places:
        raise FillMapError("the fill map places no string")
    return places
