"""The one reader of the preview's manifest (OUTDIR/manifest.json, which
tools/preview/preview.cpp writes): it checks the file against its schema,
tools/preview/manifest.schema.json, which documents every member, and gives
the manifest as plain dicts and lists. Every tool that reads a manifest (the
catalogue, the review, the record, the localisation kit) reads it here.
"""
import json
import os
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


def load(path):
    """The manifest at path (a file, or the folder that holds manifest.json),
    checked against the schema."""
    import jsonschema
    if os.path.isdir(path):
        path = os.path.join(path, "manifest.json")
    try:
        with open(path, encoding="utf-8") as f:
            manifest = json.load(f)
    except OSError as e:
        raise ManifestError("%s: cannot be read (%s)" % (path, e.strerror)) from None
    except ValueError as e:
        raise ManifestError("%s: not JSON (%s)" % (path, e)) from None
    found = manifest.get("manifestVersion") if isinstance(manifest, dict) else None
    if found != version():
        raise ManifestError("%s: a manifest of version %s, where this reader reads version %d: render the preview "
                            "again" % (path, found if found is not None else "none", version()))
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
