"""What the Python tests share: the library's texts as the accepted record
holds them, a build tree installed afresh, a page as a browser leaves it, and the preview manifest's
dialogs and controls as small fixtures written out by hand (the shape
tools/preview/preview.exe writes them in).
"""
import os
import shutil
import subprocess
import tempfile

from qorrcja.shared import model

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RECORD = os.path.join(ROOT, "tests", "snapshot", "qorrcja_.dump.txt")
_record = {}
_strings = {}


def recorded(key):
    """The value of a line of the accepted record, through the model's reader
    of a dump: recorded("string 1103 0411") is the string's text in quotes as
    the dump writes it. A test takes the library's texts from here, so that
    an accepted change of the library needs no edit of a test."""
    if not _record:
        _record.update(pair for item in model.items(RECORD) for pair in item.pairs)
    return _record[key]


def installed(build, work, under="install"):
    """Installs the build tree BUILD with `cmake --install` into WORK/UNDER
    (WORK itself when UNDER is empty), WORK emptied first; gives the prefix."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    prefix = os.path.join(work, under) if under else work
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    return prefix


def fill_guide(prefix):
    """The path of the fill guide's page in an installed tree."""
    return os.path.join(prefix, "share", "doc", "qorrcja", "fill-guide.html")


def strings_of(dll, lang=None):
    """{number: text} of a library's strings in one language (default: the
    source language of the language table), read through the model."""
    from qorrcja.shared import languages
    lang = lang or languages.source().langid
    if (dll, lang) not in _strings:
        _strings[dll, lang] = {s["id"]: s["text"] for r in model.load(dll).of_type(model.types().STRING)
                               if r.lang == lang for s in r.fields.get("strings", [])}
    return _strings[dll, lang]


def chromium_dump(url):
    """The page at url as headless Chromium leaves it once its script has run."""
    profile = tempfile.mkdtemp(prefix="preview-chromium-")
    try:
        args = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        return subprocess.run(args + ["--dump-dom", url], check=True, capture_output=True, text=True,
                              timeout=120).stdout
    finally:
        shutil.rmtree(profile, ignore_errors=True)


WS_VISIBLE = 0x10000000
# Pixels for 4 x 8 dialog units: two pixels a unit both ways.
UNITS = [8, 16]
# A check box's text from the library that marks its access key twice.
TWO_MARKS = 'Overcloc&k速度(&k)'


def control(cid, cls="Button", text=None, px=(0, 0, 20, 10), style=0, hidden=False, need=None, room=None,
            du=None):
    c = {"id": cid, "class": cls, "style": style | (0 if hidden else WS_VISIBLE), "exStyle": 0,
         "du": list(du or [v / 2 for v in px]), "hidden": hidden, "px": list(px)}
    if text is not None:
        c["text"] = text
    if need is not None:
        c["need"], c["room"] = list(need), list(room)
    return c


def dialog(did, *controls, client=(200, 100), shown=True):
    w, h = client
    return {"id": did, "lang": 0x411, "key": "dialog-%d" % did, "label": "dialog %d" % did, "shown": shown,
            "caption": "fixture %d" % did, "kind": "dialog", "extended": False, "style": 0,
            "exStyle": 0, "du": [0, 0, w / 2, h / 2], "font": "MS Shell Dlg", "points": 9, "baseUnits": UNITS,
            "client": [w, h], "clientOrigin": [3, 22], "window": [0, 0, w + 6, h + 25],
            "picture": "dialog-%d.png" % did, "controls": list(controls)}


def model_listing(library):
    """What the catalogue of a library must list, from its model: the
    (type, id, lang) of each dialog, bitmap, icon and cursor image, refused
    or not; ("string", number, lang) of each string of a block the readers
    read, and (type, block, lang) of a block they refuse."""
    t = model.types()
    pictured = {t.DIALOG, t.BITMAP, t.ICON, t.CURSOR}
    keys = set()
    for r in library.resources:
        if r.type in pictured or (r.type == t.STRING and r.malformed):
            keys.add((r.type, r.id, r.lang))
        elif r.type == t.STRING:
            keys.update(("string", s["id"], r.lang) for s in r.fields.get("strings", []))
    return keys


def catalogue_listing(manifest):
    """The same of a preview manifest (qorrcja.shared.preview_manifest),
    the types of its refused entries kept to those model_listing names."""
    t = model.types()
    keys = {(t.DIALOG, d["id"], d["lang"]) for d in manifest["dialogs"] + manifest["failed"]}
    keys |= {(t.BITMAP, b["id"], b["lang"]) for b in manifest["bitmaps"]}
    keys |= {(t.ICON, i["id"], i["lang"]) for i in manifest["icons"]}
    keys |= {(t.CURSOR, c["id"], c["lang"]) for c in manifest["cursors"]}
    keys |= {("string", s["id"], s["lang"]) for s in manifest["strings"]}
    keys |= {(r["type"], r["id"], r.get("lang")) for r in manifest.get("refused", [])
             if r["type"] in (t.DIALOG, t.BITMAP, t.ICON, t.CURSOR, t.STRING)}
    return keys
