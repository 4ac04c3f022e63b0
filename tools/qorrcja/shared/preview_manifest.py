"""The one reader of the preview's manifest (OUTDIR/manifest.json, which
tools/preview/preview.cpp writes): it checks the file against its schema,
tools/qorrcja/shared/manifest.schema.json, which documents every member, and gives
the manifest as plain dicts and lists. Every tool that reads a manifest (the
catalogue, the review, the record, the localisation kit) reads it here.

The check runs once per content in a process (a kit run reads one manifest
from several places), through the schema compiled into plain checks whose
time is linear in the manifest's size; only a manifest those checks refuse
goes through jsonschema, which words the refusal (its validator spends some
microseconds on every value, seconds on a large library's manifest).
"""
import hashlib
import json
import os
import re
from qorrcja.shared.tool_error import ToolError

SCHEMA_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "manifest.schema.json")


class ManifestError(ToolError):
    """A manifest that cannot be read, in one line naming the file and what
    is wrong."""


def schema():
    with open(SCHEMA_PATH, encoding="utf-8") as f:
        return json.load(f)


def version():
    """The manifest version this reader reads: the schema's."""
    return schema()["properties"]["manifestVersion"]["const"]


def _compile(node, defs, done=None):
    """A function of one value (as json.loads gives it) that says whether
    it is as schema `node` says, for the keywords this schema uses; a
    keyword it does not know is an error here, so that the schema cannot
    grow one the check skips. done: the definitions compiled so far."""
    done = {} if done is None else done
    if "$ref" in node:
        name = node["$ref"][len("#/$defs/"):]
        if name not in done:
            # A definition that refers to itself is left to jsonschema.
            done[name] = None
            done[name] = _compile(defs[name], defs, done)
        if done[name] is None:
            raise ValueError("a definition that refers to itself: " + name)
        return done[name]
    checks = []
    for keyword, value in node.items():
        if keyword in ("description", "title", "$schema", "$id", "$defs"):
            continue
        if keyword == "type":
            kinds = frozenset(t for name in (value if isinstance(value, list) else [value]) for t in _TYPES[name])
            checks.append(lambda v, kinds=kinds: type(v) in kinds)
        elif keyword == "const":
            checks.append(lambda v, c=value: type(v) is type(c) and v == c)
        elif keyword == "enum":
            checks.append(lambda v, options=value: any(type(v) is type(o) and v == o for o in options))
        elif keyword == "pattern":
            checks.append(lambda v, m=re.compile(value).search: type(v) is not str or m(v) is not None)
        elif keyword == "required":
            checks.append(lambda v, names=value: type(v) is not dict or all(n in v for n in names))
        elif keyword == "properties":
            members = {k: _compile(n, defs, done) for k, n in value.items()}
            closed = node.get("additionalProperties", True) is False

            def properties(v, members=members, closed=closed):
                if type(v) is not dict:
                    return True
                for k, x in v.items():
                    check = members.get(k)
                    if check is None:
                        if closed:
                            return False
                    elif not check(x):
                        return False
                return True
            checks.append(properties)
        elif keyword == "additionalProperties":
            if value is not False or "properties" not in node:
                raise ValueError("additionalProperties other than false beside properties")
        elif keyword == "items":
            each = _compile(value, defs, done)
            checks.append(lambda v, each=each: type(v) is not list or all(map(each, v)))
        elif keyword == "minItems":
            checks.append(lambda v, n=value: type(v) is not list or len(v) >= n)
        elif keyword == "maxItems":
            checks.append(lambda v, n=value: type(v) is not list or len(v) <= n)
        elif keyword == "minLength":
            checks.append(lambda v, n=value: type(v) is not str or len(v) >= n)
        elif keyword == "maxLength":
            checks.append(lambda v, n=value: type(v) is not str or len(v) <= n)
        elif keyword == "minimum":
            checks.append(lambda v, n=value: type(v) not in (int, float) or v >= n)
        elif keyword == "maximum":
            checks.append(lambda v, n=value: type(v) not in (int, float) or v <= n)
        elif keyword == "oneOf":
            options = [_compile(n, defs, done) for n in value]
            checks.append(lambda v, options=options: sum(1 for o in options if o(v)) == 1)
        else:
            raise ValueError("a keyword the manifest's check does not know: " + keyword)
    if len(checks) == 1:
        return checks[0]
    return lambda v: all(c(v) for c in checks)


# The Python types json.loads gives for each of the schema's types, none
# laxer than jsonschema's (a float such as 1.0, which it takes for an
# integer, is left to it; a truth value is no number).
_TYPES = {
    "object": (dict,),
    "array": (list,),
    "string": (str,),
    "integer": (int,),
    "number": (int, float),
    "boolean": (bool,),
    "null": (type(None),),
}
_checked = set()
_check = []


def compiled():
    """The schema's plain checks, or None when the schema uses a keyword
    they do not know (every manifest then goes through jsonschema; the
    reader's test says so)."""
    s = schema()
    try:
        done = {}
        for node in s["$defs"].values():
            _compile(node, s["$defs"], done)
        return _compile(s, s["$defs"], done)
    except ValueError:
        return None


def _valid(manifest, text):
    """True when the manifest is as the schema says, checked once for each
    content in this process."""
    digest = hashlib.blake2b(text).digest()
    if digest in _checked:
        return True
    if not _check:
        _check.append(compiled())
    if _check[0] is None or not _check[0](manifest):
        return False
    _checked.add(digest)
    return True


def load(path):
    """The manifest at path (a file, or the folder that holds manifest.json),
    checked against the schema."""
    if os.path.isdir(path):
        path = os.path.join(path, "manifest.json")
    try:
        with open(path, "rb") as f:
            text = f.read()
        manifest = json.loads(text.decode("utf-8"))
    except OSError as e:
        raise ManifestError("%s: cannot be read (%s)" % (path, e.strerror)) from None
    except ValueError as e:
        raise ManifestError("%s: not JSON (%s)" % (path, e)) from None
    found = manifest.get("manifestVersion") if isinstance(manifest, dict) else None
    if found != version():
        raise ManifestError("%s: a manifest of version %s, where this reader reads version %d: render the preview "
                            "again" % (path, found if found is not None else "none", version()))
    if _valid(manifest, text):
        return manifest
    import jsonschema
    error = jsonschema.exceptions.best_match(jsonschema.Draft202012Validator(schema()).iter_errors(manifest))
    if error is not None:
        where = "/".join(str(p) for p in error.absolute_path) or "the top level"
        raise ManifestError("%s: not a preview manifest as %s describes it: at %s: %s"
                            % (path, os.path.basename(SCHEMA_PATH), where, error.message.replace("\n", " ")))
    return manifest


def order(entry):
    """The order the catalogue lists resources in: numbered ones by number,
    then named ones by name, each in its languages' order."""
    rid = entry["id"]
    return (isinstance(rid, str), rid if isinstance(rid, str) else "", rid if isinstance(rid, int) else 0,
            entry.get("lang", 0))


def resource(entry):
    """What names one resource in one language across two manifests: its
    number or name and its language."""
    return entry["id"], entry.get("lang", 0)
