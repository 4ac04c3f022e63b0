#!/usr/bin/env python3
"""The warm preview and the watch, under Wine on virtual displays of their own:
a dialog drawn warm, twice, has the cold preview's very pixels; a stop and
the idle time each leave no process behind (the display, the prefix's
wineserver and every Wine process, the renderers); and a save of one script
in a copy of the library's scripts redraws that dialog only and rewrites the
page, which reloads itself in headless Chromium, opened from disk under its
strict policy, and shows the new picture.

    test_warm.py BUILD_DIR FIXTURE_DLL
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

from PIL import Image

from browser import Browser, file_url
from qorrcja.devtools import redraw
from qorrcja.preview import warm
from qorrcja.shared import preview_manifest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MODAL, PAGE = 101, 100


def pixels(path):
    with Image.open(path) as picture:
        return picture.size, picture.convert("RGB").tobytes()


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ", 1)[1][0] != "Z"
    except (FileNotFoundError, ProcessLookupError):
        return False


def in_prefix(prefix):
    """The processes whose environment names this Wine prefix (its
    wineserver and every Wine program in it)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if ("WINEPREFIX=%s" % prefix).encode() in f.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            continue
    return [p for p in found if alive(p)]


class WarmPreview(unittest.TestCase):
    def setUp(self):
        self.prefix = os.path.join(BUILD, "wine", "preview-prefix")
        self.pids = os.path.join(BUILD, "wine", "warm-preview-prefix.pids")
        self.work = os.path.join(BUILD, "warm-test")
        shutil.rmtree(self.work, ignore_errors=True)
        self.env = dict(os.environ)
        self.env.pop("DISPLAY", None)

    def tearDown(self):
        warm.stop(BUILD)

    def render(self, out, *options):
        subprocess.run(["sh", os.path.join(ROOT, "tools", "preview", "render.sh"), BUILD, FIXTURE, out] + list(options),
                       env=self.env, check=True, stdout=subprocess.DEVNULL)

    def running(self):
        """The warm preview's processes, as it lists them."""
        with open(self.pids) as f:
            listed = json.load(f)
        return [listed["server"], listed["display"]] + listed["renderers"]

    def assertGone(self, pids, case):
        deadline = time.time() + 30
        while time.time() < deadline and (any(map(alive, pids)) or in_prefix(self.prefix)):
            time.sleep(0.2)
        self.assertEqual([], [p for p in pids if alive(p)], msg="%s: the warm preview's processes" % case)
        self.assertEqual([], in_prefix(self.prefix), msg="%s: processes in the preview prefix" % case)
        self.assertFalse(os.path.exists(self.pids), msg=case)

    def test_warm_pictures_are_the_cold_ones_and_a_stop_leaves_nothing(self):
        cold = os.path.join(self.work, "cold")
        self.render(cold, "--only=%d,%d" % (MODAL, PAGE))
        names = sorted(n for n in os.listdir(cold) if n.startswith("dialog-") and n.endswith(".png"))
        self.assertIn("dialog-%d.png" % MODAL, names)
        self.assertIn("dialog-%d-page.png" % PAGE, names)
        for run in ("first", "second"):
            out = os.path.join(self.work, run)
            self.render(out, "--only=%d,%d" % (MODAL, PAGE), "--warm")
            got = sorted(n for n in os.listdir(out) if n.startswith("dialog-") and n.endswith(".png"))
            self.assertEqual(names, got, msg=run)
            for name in names:
                with self.subTest(run=run, picture=name):
                    self.assertEqual(pixels(os.path.join(cold, name)), pixels(os.path.join(out, name)),
                                     msg="%s warm request: %s as the cold preview draws it" % (run, name))
        pids = self.running()
        self.assertTrue(all(map(alive, pids)), msg="the warm preview runs between requests")
        subprocess.run(["sh", os.path.join(ROOT, "tools", "preview.sh"), "--stop", BUILD], check=True)
        self.assertGone(pids, "tools/preview.sh --stop")

    def test_idle_time_stops_the_warm_preview(self):
        self.env["QORRCJA_PREVIEW_IDLE"] = "2"
        self.render(os.path.join(self.work, "idle"), "--only=%d" % MODAL, "--warm")
        self.assertGone(self.running(), "2 s idle")


def dialog_number(name):
    """A dialog's number as the library's headers define it."""
    for folder, _, files in os.walk(os.path.join(ROOT, "include")):
        for f in files:
            with open(os.path.join(folder, f), encoding="utf-8") as header:
                m = re.search(r"^#define\s+%s\s+(\d+)" % re.escape(name), header.read(), re.M)
            if m:
                return int(m.group(1))
    raise AssertionError("no #define of %s" % name)


class Watch(unittest.TestCase):
    def tearDown(self):
        warm.stop(BUILD)

    def test_a_save_redraws_the_dialog_it_changed_and_the_page(self):
        work = os.path.join(BUILD, "watch-test")
        shutil.rmtree(work, ignore_errors=True)
        build = redraw.scratch_tree(BUILD, work)
        out = os.path.join(work, "page")
        watcher = redraw.Watcher(build, out)
        browser = None
        try:
            watcher.line("catalogue:")
            browser = Browser()
            browser.driver.get(file_url(os.path.join(out, "index.html")))
            before = {n: os.stat(os.path.join(out, n)).st_mtime_ns for n in os.listdir(out) if n.endswith(".png")}
            with open(os.path.join(out, "manifest.json"), encoding="utf-8") as f:
                shown = {d["key"]: d for d in json.load(f)["dialogs"]}
            page = os.stat(os.path.join(out, "index.html")).st_mtime_ns
            time.sleep(0.3)
            key = "dialog-%d" % dialog_number(redraw.widen(os.path.join(work, "resources", redraw.SCRIPT), 30))
            said = watcher.line("redrawn:")
            with open(os.path.join(out, "manifest.json"), encoding="utf-8") as f:
                width = next(d for d in json.load(f)["dialogs"] if d["key"] == key)["window"][2]
            # The page shows the new picture without being asked to.
            shown_width = None
            deadline = time.time() + 10
            while time.time() < deadline and shown_width != width:
                time.sleep(0.2)
                shown_width = browser.driver.execute_script(
                    "var i = document.querySelector('img[src=\"%s.png\"]'); return i && i.naturalWidth;" % key)
            self.assertEqual(width, shown_width, msg="the open page's picture of %s after the save" % key)
        finally:
            if browser is not None:
                browser.close()
            watcher.stop()
        self.assertRegex(said, r"^redrawn: %s in " % key, msg="the watcher's line names the dialog edited")
        self.assertGreater(os.stat(os.path.join(out, "index.html")).st_mtime_ns, page, msg="the page rewritten")
        with open(os.path.join(out, "index.html"), encoding="utf-8") as f:
            self.assertIn('<meta http-equiv="refresh"', f.read(), msg="the page written to reload itself")
        # What the page shows is still a manifest as its schema describes.
        now = {d["key"]: d for d in preview_manifest.load(out)["dialogs"]}
        self.assertEqual(sorted(shown), sorted(now), msg="every dialog still on the page")
        self.assertEqual(shown[key]["du"][2] + 30, now[key]["du"][2], msg="%s 30 units wider" % key)
        redrawn = sorted(n for n, t in before.items() if os.stat(os.path.join(out, n)).st_mtime_ns != t)
        self.assertEqual(sorted(n for n in before if re.fullmatch(r"%s(-.*)?\.png" % key, n)), redrawn,
                         msg="only the edited dialog's pictures drawn again")
        size, _ = pixels(os.path.join(out, key + ".png"))
        self.assertEqual(now[key]["window"][2], size[0], msg="the new picture as wide as the new window")
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    BUILD, FIXTURE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
