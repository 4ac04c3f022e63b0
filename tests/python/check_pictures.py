#!/usr/bin/python3
"""Builds the fill guide's sample page against an installed tree and takes
its pictures with the installed qorrcja-pictures, as a component author
would, then looks at them.

    check_pictures.py BUILD_DIR WORK_DIR MINGW_CC

The sample opens the LCD page in a property sheet of its own; the command
must give one picture of it, window-1-page-1.png, listed in pictures.txt.
In that picture the page's bitmap (found by its own pixels, read from the
installed library with pefile) must show no magenta: every pixel the bitmap
draws in magenta must be the colour of the page beside the picture, which
Wine paints white here while the face colour of the frame is grey.
"""
import html
import io
import os
import re
import shutil
import struct
import subprocess
import sys

import pefile
from PIL import Image

# The LCD page's picture: IDB_MON_DESKTOP_PANEL_DESKTOP.
BITMAP = 341


def library_bitmap(dll, number):
    """Bitmap `number` of the library as PIL reads a BMP file of it."""
    pe = pefile.PE(dll)
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != pefile.RESOURCE_TYPE["RT_BITMAP"]:
            continue
        for entry in kind.directory.entries:
            if entry.id == number:
                data = entry.directory.entries[0].data.struct
                packed = pe.get_data(data.OffsetToData, data.Size)
                size, = struct.unpack_from("<I", packed)
                bpp, = struct.unpack_from("<H", packed, 14)
                colours, = struct.unpack_from("<I", packed, 32)
                colours = colours or (1 << bpp if bpp <= 8 else 0)
                offset = 14 + size + 4 * colours
                bmp = b"BM" + struct.pack("<IHHI", 14 + len(packed), 0, 0, offset) + packed
                return Image.open(io.BytesIO(bmp)).convert("RGB")
    raise SystemExit("the library has no bitmap %d" % number)


def find(picture, screen):
    """Where the picture's non-magenta pixels lie in the screen, or None."""
    pw, ph = picture.size
    sw, sh = screen.size
    pp, sp = picture.load(), screen.load()
    drawn = [(x, y) for y in range(ph) for x in range(pw) if pp[x, y] != (255, 0, 255)]
    ax, ay = drawn[0]
    for top in range(sh - ph + 1):
        for left in range(sw - pw + 1):
            if sp[left + ax, top + ay] != pp[ax, ay]:
                continue
            if all(sp[left + x, top + y] == pp[x, y] for x, y in drawn):
                return left, top
    return None


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, work, mingw_cc = argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    install = os.path.join(work, "install")
    subprocess.run(["cmake", "--install", build, "--prefix", install], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(install, "share", "doc", "qorrcja", "fill-guide.html"), encoding="utf-8") as f:
        sample = html.unescape(re.findall(r'<code class="sample">(.*?)</code>', f.read(), re.S)[0])
    component = os.path.join(work, "component")
    os.makedirs(component)
    with open(os.path.join(component, "page.c"), "w", encoding="utf-8") as f:
        f.write(sample + "\nint main(void)\n{\n    ShowPage(NULL);\n    return 0;\n}\n")
    subprocess.run([mingw_cc, "-std=c89", "-pedantic", "-Wall", "-Wextra", "-Werror", "-I" + os.path.join(install, "include"),
                    os.path.join(component, "page.c"), "-o", os.path.join(component, "page.exe"),
                    "-lcomctl32", "-lgdi32", "-static"], check=True)

    env = dict(os.environ)
    env.pop("DISPLAY", None)
    out = os.path.join(work, "pictures")
    run = subprocess.run([os.path.join(install, "bin", "qorrcja-pictures"), "--out", out,
                          os.path.join(component, "page.exe")], env=env, capture_output=True, text=True, timeout=240)
    print(run.stdout, end="")
    failures = []
    if run.returncode != 0:
        failures.append("expected qorrcja-pictures to succeed, got status %d: %s" % (run.returncode, run.stderr))
    files = sorted(os.listdir(out)) if os.path.isdir(out) else []
    if files != ["pictures.txt", "window-1-page-1.png"]:
        failures.append("expected pictures.txt and window-1-page-1.png, got %s" % files)
    else:
        listed = open(os.path.join(out, "pictures.txt"), encoding="utf-8").read()
        if not listed.startswith('window-1-page-1.png: #32770 "Display properties", page '):
            failures.append("expected the sheet's page in pictures.txt, got %r" % listed)
        screen = Image.open(os.path.join(out, "window-1-page-1.png")).convert("RGB")
        picture = library_bitmap(os.path.join(install, "bin", "qorrcja_.dll"), BITMAP)
        at = find(picture, screen)
        if at is None:
            failures.append("expected the page's bitmap %d in the picture, found it nowhere" % BITMAP)
        else:
            left, top = at
            page = screen.getpixel((left - 3, top))
            frame = screen.getpixel((3, screen.size[1] - 3))
            magenta = [(x, y) for y in range(picture.size[1]) for x in range(picture.size[0])
                       if picture.getpixel((x, y)) == (255, 0, 255)]
            wrong = [screen.getpixel((left + x, top + y)) for x, y in magenta
                     if screen.getpixel((left + x, top + y)) != page]
            print("bitmap %d at %d,%d: page %r, frame %r, %d background pixels, %d otherwise"
                  % (BITMAP, left, top, page, frame, len(magenta), len(wrong)))
            if wrong:
                failures.append("expected the bitmap's background in the page's colour %r, got %r in %d pixels"
                                % (page, wrong[0], len(wrong)))
            if page == frame:
                failures.append("expected a page painted apart from its frame (%r), got the same colour" % (frame,))
        if (255, 0, 255) in screen.getdata():
            failures.append("expected no magenta in the picture, found some")
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
