"""A picture for each unit: the preview's picture of the dialog where the
unit's text appears, with its control framed (the title bar for a caption),
written beside the export so that a translator sees where every text goes.
Each dialog's picture is decoded once and its units' pictures written from
it, the dialogs spread over the machine's share of processes (QORRCJA_JOBS:
a large library's export is mostly encoding PNG files).
"""
import concurrent.futures
import os

from PIL import Image, ImageDraw

from qorrcja.shared.jobs import jobs

FRAME = (230, 0, 0, 255)
WIDTH = 2


def place(cat, u):
    """(dialog entry of the manifest, picture name, rectangle in the
    picture) where the unit's text is seen, or None."""
    m = cat.manifest
    if m is None:
        return None
    if u.text.kind == "caption":
        d = m.get(u.dialog)
        if d is None or "picture" not in d:
            return None
        x, y = d["clientOrigin"]
        # A page's caption is its tab's label; a dialog's is its title bar.
        return d, d["picture"], (0, 0, d["window"][2], y) if d.get("kind") != "page" else None
    if u.text.kind == "control":
        d = m.get(u.dialog)
        index = u.text.info["control"]["index"]
        if d is None or "picture" not in d or index > len(d["controls"]) or "px" not in d["controls"][index - 1]:
            return None
        c = d["controls"][index - 1]
        picture = d.get("pictureAll", d["picture"]) if c.get("hidden") else d["picture"]
        return d, picture, rect(d, c["px"])
    for dialog, control in u.places:
        d = m.get(dialog)
        if d is None or "filled" not in d:
            continue
        for c in d["controls"]:
            if c["id"] == control and "px" in c:
                return d, d["filled"]["picture"], rect(d, c["px"])
    return None


def rect(d, px):
    x, y = d["clientOrigin"]
    return (px[0] + x, px[1] + y, px[2], px[3])


def draw(source, units, folder):
    """Writes the picture of each (unit id, rectangle or None) of units from
    the one picture at source; the units' ids."""
    with Image.open(source) as im:
        whole = im.convert("RGBA")
    done = []
    for uid, box in units:
        im = whole.copy()
        if box:
            x, y, w, h = box
            # Just outside the control, inside the picture.
            ImageDraw.Draw(im).rectangle((max(0, x - WIDTH), max(0, y - WIDTH), min(im.width - 1, x + w + WIDTH - 1),
                                          min(im.height - 1, y + h + WIDTH - 1)), outline=FRAME, width=WIDTH)
        im.save(os.path.join(folder, "%s.png" % uid))
        done.append(uid)
    return done


def write(cat, folder):
    """Writes one picture per unit that appears in a previewed dialog into
    folder: unit id -> the picture's file name."""
    source = os.path.dirname(os.path.abspath(cat.manifest_path))
    os.makedirs(folder, exist_ok=True)
    by_picture = {}
    for u in cat.units:
        found = place(cat, u)
        if found is None:
            continue
        d, picture, box = found
        path = os.path.join(source, picture)
        if path in by_picture or os.path.exists(path):
            by_picture.setdefault(path, []).append((u.id, box))
    written = set()
    workers = min(jobs(), len(by_picture))
    if workers <= 1:
        for path, units in by_picture.items():
            written.update(draw(path, units, folder))
    else:
        with concurrent.futures.ProcessPoolExecutor(workers) as pool:
            for done in pool.map(draw, by_picture, by_picture.values(), [folder] * len(by_picture),
                                 chunksize=max(1, len(by_picture) // (workers * 8))):
                written.update(done)
    # In the units' order, whichever process wrote them.
    return {u.id: "%s.png" % u.id for u in cat.units if u.id in written}
