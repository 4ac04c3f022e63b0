#!/usr/bin/python3
"""Builds the fill guide's sample page against an installed tree and runs it
through the installed commands alone, as a component author would: the
pictures qorrcja-pictures takes of it, and how qorrcja-run's runs of it end.

    check_commands.py BUILD_DIR WORK_DIR MINGW_CC

The sample opens the LCD page in a property sheet of its own and exits with
the status its first argument names. qorrcja-pictures must pass that status
on and give one picture of the page, window-1-page-1.png, listed in
pictures.txt. In that picture the page's bitmap (found by its own pixels,
read from the installed library with pefile) must show no magenta: every
pixel the bitmap draws in magenta must be the colour of the page beside the
picture, which Wine paints white here while the face colour of the frame
is grey.

Under the null driver the sheet waits for a click for ever: qorrcja-run must
end it on SIGTERM and SIGINT (with 128 + the signal's number), on --timeout
(124), and with --close-after by closing the sheet (the program's status).
A second run waits for the first and ends at once on a signal, leaving the
first run's program running. However a run ends, no process of the commands' prefix may be left: the
program, Wine's processes, the prefix's wineserver and the virtual display
all run with that WINEPREFIX in their environment.
"""
import html
import io
import os
import re
import signal
import struct
import subprocess
import sys
import time

import pefile
from PIL import Image

import support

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


def prefix_processes(prefix):
    """The processes that run with WINEPREFIX=prefix: (pid, command line)."""
    found = []
    wanted = b"WINEPREFIX=" + os.fsencode(prefix)
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if wanted not in f.read().split(b"\0"):
                    continue
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        if command:  # a zombie has none, and is gone once reaped
            found.append((int(pid), command))
    return found


def left_behind(prefix):
    """The prefix's processes still there after a run, given a moment to go
    (on a loaded machine Wine's processes take seconds to end once told)."""
    deadline = time.monotonic() + 20
    while True:
        left = prefix_processes(prefix)
        if not left or time.monotonic() > deadline:
            return left
        time.sleep(0.2)


def wait_for_program(prefix, name, process):
    """Waits until the program runs in the prefix, with a moment for its
    sheet to come up; False when the command ended or it never came."""
    deadline = time.monotonic() + 90
    while time.monotonic() < deadline and process.poll() is None:
        if any(name in command for _, command in prefix_processes(prefix)):
            time.sleep(2)
            return True
        time.sleep(0.2)
    return False


def check_pictures(install, page, env, failures):
    out = os.path.join(os.path.dirname(page), "pictures")
    run = subprocess.run([os.path.join(install, "bin", "qorrcja-pictures"), "--out", out, page, "3"],
                         env=env, capture_output=True, text=True, timeout=240)
    print(run.stdout, end="")
    if run.returncode != 3:
        failures.append("expected qorrcja-pictures to pass the program's status 3 on, got %d: %s"
                        % (run.returncode, run.stderr))
    files = sorted(os.listdir(out)) if os.path.isdir(out) else []
    if files != ["pictures.txt", "window-1-page-1.png"]:
        failures.append("expected pictures.txt and window-1-page-1.png, got %s" % files)
        return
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
        page_colour = screen.getpixel((left - 3, top))
        frame = screen.getpixel((3, screen.size[1] - 3))
        magenta = [(x, y) for y in range(picture.size[1]) for x in range(picture.size[0])
                   if picture.getpixel((x, y)) == (255, 0, 255)]
        wrong = [screen.getpixel((left + x, top + y)) for x, y in magenta
                 if screen.getpixel((left + x, top + y)) != page_colour]
        print("bitmap %d at %d,%d: page %r, frame %r, %d background pixels, %d otherwise"
              % (BITMAP, left, top, page_colour, frame, len(magenta), len(wrong)))
        if wrong:
            failures.append("expected the bitmap's background in the page's colour %r, got %r in %d pixels"
                            % (page_colour, wrong[0], len(wrong)))
        if page_colour == frame:
            failures.append("expected a page painted apart from its frame (%r), got the same colour" % (frame,))
    if (255, 0, 255) in screen.getdata():
        failures.append("expected no magenta in the picture, found some")


# How a run of the sheet ends: the options, the signal sent once the sheet
# is up (None: none), the exit status expected.
RUN_ENDS = [
    ("SIGTERM", [], signal.SIGTERM, 128 + signal.SIGTERM),
    ("SIGINT", [], signal.SIGINT, 128 + signal.SIGINT),
    ("--timeout", ["--timeout", "5"], None, 124),
    ("--close-after", ["--close-after"], None, 7),
]


def check_run_ends(install, page, env, prefix, failures):
    for case, options, sent, expected in RUN_ENDS:
        command = [os.path.join(install, "bin", "qorrcja-run")] + options + [page, "7"]
        started = time.monotonic()
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL)
        try:
            if sent is not None:
                if not wait_for_program(prefix, os.path.basename(page), process):
                    failures.append("%s: expected the program running in %s, it never was (status %s)"
                                    % (case, prefix, process.poll()))
                    continue
                process.send_signal(sent)
            status = process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            failures.append("%s: expected qorrcja-run to end, it ran on for 120 s" % case)
            status = None
        print("%s: status %s after %.1f s" % (case, status, time.monotonic() - started))
        if status is not None and status != expected:
            failures.append("%s: expected status %d, got %d" % (case, expected, status))
        left = left_behind(prefix)
        if left:
            failures.append("%s: expected no process of the prefix left, got %s" % (case, left))
            for pid, _ in left:
                os.kill(pid, signal.SIGKILL)


def check_waiting_run(install, page, env, prefix, failures):
    """A second run waits for the first, and a signal ends the wait at once
    without touching the first run's program."""
    run = os.path.join(install, "bin", "qorrcja-run")
    first = subprocess.Popen([run, page], env=env, stdin=subprocess.DEVNULL)
    second = None
    try:
        if not wait_for_program(prefix, os.path.basename(page), first):
            failures.append("waiting run: expected the first run's program, it never came (status %s)" % first.poll())
            return
        second = subprocess.Popen([run, page], env=env, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        said = second.stderr.readline()
        if "waiting for another run" not in said:
            failures.append("waiting run: expected the second run to say it waits, got %r" % said)
        second.send_signal(signal.SIGTERM)
        status = second.wait(timeout=10)
        if status != 128 + signal.SIGTERM:
            failures.append("waiting run: expected status %d from the waiting run, got %d"
                            % (128 + signal.SIGTERM, status))
        if not any(os.path.basename(page) in command for _, command in prefix_processes(prefix)):
            failures.append("waiting run: expected the first run's program to go on, it is gone")
        first.send_signal(signal.SIGTERM)
        first.wait(timeout=60)
        print("waiting run: status %d, the first run's program went on" % status)
    except subprocess.TimeoutExpired:
        failures.append("waiting run: expected both runs to end on SIGTERM, one ran on")
    finally:
        for process in (first, second):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
    left = left_behind(prefix)
    if left:
        failures.append("waiting run: expected no process of the prefix left, got %s" % left)
        for pid, _ in left:
            os.kill(pid, signal.SIGKILL)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, work, mingw_cc = argv[1:]
    install = support.installed(build, work)
    with open(support.fill_guide(install), encoding="utf-8") as f:
        sample = html.unescape(re.findall(r'<code class="sample">(.*?)</code>', f.read(), re.S)[0])
    component = os.path.join(work, "component")
    os.makedirs(component)
    with open(os.path.join(component, "page.c"), "w", encoding="utf-8") as f:
        f.write(sample + "\n#include <stdlib.h>\n\nint main(int argc, char** argv)\n{\n    ShowPage(NULL);\n"
                "    return argc > 1 ? atoi(argv[1]) : 0;\n}\n")
    page = os.path.join(component, "page.exe")
    subprocess.run([mingw_cc, "-std=c89", "-pedantic", "-Wall", "-Wextra", "-Werror", "-I" + os.path.join(install, "include"),
                    os.path.join(component, "page.c"), "-o", page, "-lcomctl32", "-lgdi32", "-static"], check=True)

    # The prefix the package tests share, in the build tree.
    home = os.path.join(build, "package-check", "wine-home")
    prefix = os.path.join(home, "wine", "prefix")
    env = dict(os.environ, QORRCJA_WINE_HOME=home)
    env.pop("DISPLAY", None)
    failures = []
    check_pictures(install, page, env, failures)
    left = left_behind(prefix)
    if left:
        failures.append("qorrcja-pictures: expected no process of the prefix left, got %s" % left)
    check_run_ends(install, page, env, prefix, failures)
    check_waiting_run(install, page, env, prefix, failures)
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
