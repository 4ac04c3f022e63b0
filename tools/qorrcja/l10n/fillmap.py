"""The kit's one reading of the fill map (components/fill_map_data.cpp):
which of the library's strings the suite's components put into which
control of which template, as list items, a value text, a list view's second
column, or column headings and tabs, and the strings a value text shows in
place of its first in other states (its alternatives). The map is C++ data;
the kit runs the program that writes it as JSON for the release review
(tools/review/fill_map_json.cpp, built by the native build) and reads that
JSON.
"""
import fcntl
import json
import os
import subprocess
import tempfile
import time

from qorrcja.shared import model
from qorrcja.shared.tool_error import ToolError

HERE = os.path.dirname(os.path.abspath(__file__))


class FillMapError(ToolError):
    pass


def entries(root):
    """The map as the compiled data writes it: {"entries", "headings",
    "pictures"}. The writer is the native build's review_fill_map in the
    kit's build tree (QORRCJA_L10N_TEST_BUILD, or build/ of the kit's own
    tree), brought up to date first when one of its sources is newer. The
    tree under `root` must hold the same map (the kit writes no map)."""
    tree = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
    data = os.path.join("components", "fill_map_data.cpp")
    with open(os.path.join(root, data), "rb") as mine, open(os.path.join(tree, data), "rb") as built:
        if mine.read() != built.read():
            raise FillMapError("%s differs from the fill map the kit builds (%s)"
                               % (os.path.join(root, data), os.path.join(tree, data)))
    # The writer is stale when a file the native build reads is newer; one
    # build at a time, under the native build's lock, as the shell's.
    build = os.environ.get("QORRCJA_L10N_TEST_BUILD") or os.path.join(tree, "build")
    program = os.path.join(build, "native", "review_fill_map")
    if not model.native_current(program, tree):
        os.makedirs(build, exist_ok=True)
        with open(os.path.join(build, "native.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not model.native_current(program, tree):
                started = time.time()
                steps = [["cmake", "--build", build, "--target", "review_fill_map"]]
                if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
                    steps.insert(0, ["sh", os.path.join(tree, "tools", "lib", "configure.sh"), build])
                for step in steps:
                    done = subprocess.run(step, capture_output=True, text=True)
                    if done.returncode != 0:
                        raise FillMapError("cannot build the fill map's writer: %s"
                                           % " ".join((done.stdout + done.stderr).split())[-300:])
                model.native_checked(program, started)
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
    form), in the map's order; a form as the map's writer names it
    ("combo-box items", "value text")."""
    places = {}

    def add(n, place):
        if place not in places.setdefault(n, []):
            places[n].append(place)

    fill = entries(root)
    for e in fill["entries"]:
        for n in e["strings"]:
            add(n, dict(dialog=e["dialog"], control=e["control"], form=e["form"]))
        for n in e.get("alternatives", []):
            add(n, dict(dialog=e["dialog"], control=e["control"],
                        form="%s, in place of string %d in another state" % (e["form"], e["strings"][0])))
        for n in e["details"]:
            add(n, dict(dialog=e["dialog"], control=e["control"], form="the second column of a list view"))
    for h in fill["headings"]:
        for n in h["strings"]:
            add(n, dict(dialog=h["dialog"], control=h["control"], form="column headings or tabs"))
    if not places:
        raise FillMapError("the fill map places no string")
    return places
