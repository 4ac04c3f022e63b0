"""The model of a resource library for the Python tools: what the native dump
program (tools/dump/, its JSON described in docs/dump-model.md) reads from
the file, as typed objects. The tools read a library only through here.

    library = model.load("build/qorrcja_.dll")      # or a model's .json
    for r in library.resources: r.type_name, r.id, r.lang, r.state, r.fields
    items = model.items("tests/snapshot/qorrcja_.dump.txt")   # a dump or a library, with lines
    model.names().word(6), model.names().constant(6)          # "string", "RT_STRING"

    model.types().DIALOG, model.style("static", "SS_NOPREFIX")      # 5, (0x80, 0x80)

ModelError is the model's kind of the tools' one error, ToolError
(qorrcja.shared.tool_error): `run(main)` prints any ToolError as one line
naming the program, with no traceback, and exits 1 (or the status given).
Nothing is read at import: the names are read from the dump program on
first use.
The dump program is $QORRCJA_DUMP, else build/native/qorrcja-dump of this
tree (tools/dump.sh builds it).
"""
import dataclasses
import glob
import json
import os
import subprocess
import sys
from typing import Any, Dict, List, Optional, Tuple, Union
from qorrcja.shared.tool_error import ToolError

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
SCHEMA_VERSION = 3


class ModelError(ToolError):
    """A library or model that cannot be read, in one line."""


@dataclasses.dataclass
class Item:
    """What a comparison takes as one thing: a resource, one string, the PE
    header, the exports, the imports; with the dump lines that show it when
    they were asked for (the items of a dump or a library, not the index of
    a model's JSON, which holds fields alone)."""
    name: str
    kind: str              # the type's word, "named type", "resource directory", "pe header", ...
    first: Optional[int]   # the identifiers it covers: one, or a string range
    last: Optional[int]
    lang: Optional[int]
    malformed: bool        # a line reports damage
    pairs: Optional[List[Tuple[str, str]]]   # each line's key and value
    named: Optional[str] = None   # the name of a named resource
    # Each line's value as the dump program splits it: words, a quoted
    # text decoded, words, ... (an odd count).
    parts: Optional[List[List[str]]] = None

    @property
    def lines(self):
        """The dump lines, "key: value"."""
        if self.pairs is None:
            raise ModelError("%s: a model's JSON holds no dump lines; ask the items of the library" % self.name)
        return ["%s: %s" % (k, v) for k, v in self.pairs]

    def text(self, i):
        """The text of line i when its value is one quoted text, else None."""
        p = self.parts[i]
        return p[1] if len(p) == 3 and p[0] == p[2] == "" else None

    def field(self, key):
        """A line's key without the item's name: "style", "control 1 (id 5) text"."""
        return key[len(self.name):].strip() if key.startswith(self.name) else key

    def covers(self, other):
        """True when this item is a damaged string range that holds string item `other`."""
        return (self.malformed and self.kind == other.kind == "string" and self.name != other.name
                and self.lang == other.lang and None not in (self.first, other.first)
                and self.first <= other.first <= self.last)


@dataclasses.dataclass
class Resource:
    type: Union[int, str]          # a number, or the name of a named type
    type_name: Optional[str]       # the dump's word ("dialog"), None for a named type
    id: Union[int, str]            # a number or a name
    lang: Optional[int]
    state: str                     # "read" or "malformed"
    reason: Optional[str]
    size: int
    entries: int                   # data entries: 1, or the languages of a name not read
    file_offset: Optional[int]
    data_entry: int
    fields: Dict[str, Any]
    items: List[Item]

    @property
    def malformed(self):
        return self.state == "malformed"


@dataclasses.dataclass
class TypeName:
    id: int
    name: str       # the dump's word: "dialog"
    constant: str   # the platform's: "RT_DIALOG"


@dataclasses.dataclass
class Names:
    types: List[TypeName]
    classes: Dict[int, str]                  # predefined control classes by ordinal
    styles: Dict[str, List[Dict[str, Any]]]  # flag tables by name: mask, value, name
    metrics: Dict[str, int] = dataclasses.field(default_factory=dict)   # layout the preview assumes

    def word(self, type_id):
        """The dump's word for a resource type: "dialog", or "type-N"."""
        return next((t.name for t in self.types if t.id == type_id), "type-%d" % type_id)

    def constant(self, type_id):
        """The platform's name of a resource type, or None."""
        return next((t.constant for t in self.types if t.id == type_id), None)

    def style(self, table, name):
        """(mask, value) of style or flag `name` in styles[table]: SS_LEFT in
        "static" is (0x1F, 0), the mask being the field it is a value of."""
        for f in self.styles.get(table, []):
            if f["name"] == name:
                return f["mask"], f["value"]
        raise ModelError("no style %s in the names of %s" % (name, table))


@dataclasses.dataclass
class Library:
    path: str
    bytes: int
    names: Names
    findings: List[str]         # of the resource directory
    directory_bytes: int        # the directory's own tables, entries and names
    directory_items: List[Item]
    resources: List[Resource]   # in dump order
    image: Dict[str, Any]       # the PE facts (docs/dump-model.md), its items under "items"
    image_items: List[Item]
    _items: List[Item] = dataclasses.field(default_factory=list, repr=False, compare=False)

    def index(self):
        """The items as the model's JSON names them, without lines."""
        return self.directory_items + [i for r in self.resources for i in r.items] + self.image_items

    def items(self):
        """The items with their dump lines, as the dump program renders them."""
        if not self._items:
            if self.path.endswith(".json"):
                raise ModelError("%s: a model's JSON holds no dump lines; ask the items of the library" % self.path)
            self._items.extend(items(self.path))
        return self._items

    def lines(self):
        return [line for item in self.items() for line in item.lines]

    def of_type(self, type_id):
        return [r for r in self.resources if r.type == type_id]

    def flag(self, flags, table, name):
        """True when flag `name` of names.styles[table] applies to `flags`
        (a field's {value, names})."""
        for f in self.names.styles.get(table, []):
            if f["name"] == name:
                return flags["value"] & f["mask"] == f["value"]
        raise ModelError("no flag %s in the names of %s" % (name, table))


def native_inputs(tree=None):
    """The files the native build (the dump program, the fill map's writer)
    reads, as native/inputs.txt lists their patterns: what makes a built
    native program stale when it is newer."""
    tree = tree or ROOT
    with open(os.path.join(tree, "native", "inputs.txt"), encoding="utf-8") as f:
        patterns = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    return sorted({path for p in patterns for path in glob.glob(os.path.join(tree, p))})


def native_current(program, tree=None):
    """Whether the native program at `program` is as its sources are: no
    file the native build reads (native_inputs) is newer than the program,
    or than its "checked" stamp (PROGRAM.checked), which native_checked
    leaves once a build found it current. An input the program does not
    depend on leaves it unlinked, and the stamp keeps such an input from
    asking for a build at every call, as the shell's check does."""
    if not os.path.exists(program):
        return False
    stamp = program + ".checked"
    reference = max(os.path.getmtime(program), os.path.getmtime(stamp) if os.path.exists(stamp) else 0)
    return all(os.path.getmtime(path) <= reference for path in native_inputs(tree))


def native_checked(program, started):
    """Stamps `program` as checked as of `started` (the build's start, so
    that an edit during the build is newer)."""
    stamp = program + ".checked"
    with open(stamp, "w"):
        pass
    os.utime(stamp, (started, started))


def dump_program():
    program = os.environ.get("QORRCJA_DUMP") or os.path.join(
        os.environ.get("QORRCJA_BUILD") or os.path.join(ROOT, "build"), "native", "qorrcja-dump")
    if not os.access(program, os.X_OK):
        raise ModelError("no dump program %s: build it (tools/dump.sh does) or set QORRCJA_DUMP" % program)
    return program


def _native(args):
    """The dump program's JSON output for args; its one-line refusal as a ModelError."""
    p = subprocess.run([dump_program()] + args, capture_output=True, stdin=subprocess.DEVNULL)
    if p.returncode != 0:
        message = p.stderr.decode("utf-8", "replace").strip().splitlines()
        line = message[-1] if message else "the dump program failed (status %d)" % p.returncode
        raise ModelError(line[len("dump: "):] if line.startswith("dump: ") else line)
    return _json(p.stdout, args[-1])


def _json(data, path):
    try:
        value = json.loads(data)
    except ValueError as e:
        raise ModelError("%s: not the dump's JSON: %s" % (path, e))
    if not isinstance(value, dict) or value.get("version") != SCHEMA_VERSION:
        raise ModelError("%s: not version %d of the dump's JSON" % (path, SCHEMA_VERSION))
    return value


def _items(values):
    return [Item(i["name"], i["kind"], i["first"], i["last"], i["lang"], i["malformed"],
                 [(line[0], line[1]) for line in i["lines"]] if "lines" in i else None, i.get("named"),
                 [line[2] for line in i["lines"]] if "lines" in i else None) for i in values]


def _read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        raise ModelError("%s: no such file" % path)
    except IsADirectoryError:
        raise ModelError("%s: not a file" % path)
    except OSError as e:
        raise ModelError("%s: %s" % (path, e.strerror or e))


def _missing(path):
    if not os.path.exists(path):
        raise ModelError("%s: no such file" % path)
    if not os.path.isfile(path):
        raise ModelError("%s: not a file" % path)


def _names(n):
    return Names([TypeName(t["id"], t["name"], t["constant"]) for t in n["types"]],
                 {c["ordinal"]: c["name"] for c in n["classes"]}, n["styles"], n.get("metrics", {}))


_NAMES = []


def names():
    """The names the model uses (resource types, classes, styles), without a library."""
    if not _NAMES:
        _NAMES.append(_names(_native(["--names"])["names"]))
    return _NAMES[0]


class Types:
    """The resource type numbers by the platform's names without RT_, from
    the dump's table: types().DIALOG is 5, types().GROUP_ICON 14."""

    def __init__(self, table):
        for t in table:
            setattr(self, t.constant[len("RT_"):], t.id)


_TYPES = []


def types():
    """The resource type numbers as attributes (Types), read on first use."""
    if not _TYPES:
        _TYPES.append(Types(names().types))
    return _TYPES[0]


def word(constant):
    """The dump's word of a resource type by its constant without RT_:
    word("GROUP_ICON") is "icon-group"."""
    return names().word(getattr(types(), constant))


_STYLES = {}


def style(table, name):
    """(mask, value) of style `name` in the dump's table `table`, as
    names().style gives it, looked up once."""
    key = (table, name)
    if key not in _STYLES:
        _STYLES[key] = names().style(table, name)
    return _STYLES[key]


def from_json(value, path):
    """A Library from the dump's JSON (already parsed)."""
    if value.get("schema") != "qorrcja-dump model":
        raise ModelError("%s: not a library's model" % path)
    try:
        return _library(value, path)
    except (KeyError, TypeError, ValueError) as e:
        raise ModelError("%s: the model's JSON is damaged (%s: %s)" % (path, type(e).__name__, e))


def _library(value, path):
    names = _names(value["names"])
    resources = [Resource(r["type"], r["typeName"], r["id"], r["lang"], r["state"], r["reason"], r["size"],
                          r["entries"], r["fileOffset"], r["dataEntry"], r["fields"], _items(r["items"]))
                 for r in value["resources"]]
    image = value["image"]
    directory = value["directory"]
    return Library(path, value["bytes"], names, directory["findings"], directory["bytes"], _items(directory["items"]),
                   resources, image, _items(image["items"]))


def load(path):
    """The model of a library file, or of a model's JSON written earlier (.json)."""
    _missing(path)
    if path.endswith(".json"):
        return from_json(_json(_read(path), path), path)
    return from_json(_native(["--json", path]), path)


@dataclasses.dataclass
class Window:
    """A part of two libraries or dumps where they differ (model.windows):
    the items inside on each side, the count of lines before it on each
    side, and up to two of the equal lines before and after it, as context."""
    old_start: int
    new_start: int
    before: List[str]
    after: List[str]
    old: List[Item]
    new: List[Item]


def windows(old, new):
    """What a comparison of two libraries or dumps written earlier (.txt)
    needs of them: the windows where they differ, in dump order (none when
    they are equal; one of everything when either is damaged)."""
    for path in (old, new):
        _missing(path)
        if path.endswith(".json"):
            raise ModelError("%s: a model's JSON holds no dump lines; ask the items of the library" % path)
    return [Window(w["oldStart"], w["newStart"], w["before"], w["after"], _items(w["old"]), _items(w["new"]))
            for w in _native(["--window", old, new])["windows"]]


def items(path):
    """The items of a library or of a dump written earlier (.txt, as the
    accepted snapshot), in dump order, with their lines: the dump program
    renders a library's, and reads a dump's back."""
    _missing(path)
    if path.endswith(".json"):
        raise ModelError("%s: a model's JSON holds no dump lines; ask the items of the library" % path)
    return _items(_native(["--items" if path.endswith(".txt") else "--lines", path])["items"])


def run(main, stopped=0, prog=None):
    """Runs main(sys.argv) as a command: its status, a ToolError as one
    line naming prog (the script's name); a reader that stops early (head)
    gives status `stopped`."""
    prog = prog or os.path.basename(sys.argv[0])
    try:
        status = main(sys.argv)
        sys.stdout.flush()
    except ToolError as e:
        print("%s: %s" % (prog, e), file=sys.stderr)
        status = e.status
    except BrokenPipeError:
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        status = stopped
    sys.exit(status)
