"""tools/preview.sh --watch: keeps a catalogue page up to date while the
resource scripts (or a translation file) are edited. On each save it
rebuilds the library, finds the dialogs the edit changed through the
model's comparison (qorrcja.record.compare), redraws only those through the
warm preview (qorrcja.preview.warm), and rewrites the page, which reloads
itself.

    watch.py BUILD_DIR OUTDIR [--xliff FILE] [--once] [--interval SECONDS]

BUILD_DIR is the library's build tree; its scripts are the folder its
configuration names (QORRCJA_RESOURCE_DIR). The preview program and the
warm preview are BUILD_DIR's, or those of the host build it takes its
native programs from. With --xliff, the page shows the library the
localisation kit builds from FILE (tools/l10n.sh build), in its language's
fonts, and a save of FILE redraws too. --once renders the page and returns
once the next save is drawn (for the tests and the benchmark). Each redraw
prints one line: what was redrawn and how long it took from the save.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import time

from qorrcja.preview import catalogue, merge_parts, resources, warm
from qorrcja.record import compare
from qorrcja.shared import languages, model, preview_manifest
from qorrcja.shared.tool_error import ToolError

ROOT = warm.ROOT


# How long the watched files must stay as they are before a change is
# built, in seconds.
SETTLE = 0.03
# The model's kinds of the images the catalogue shows.
IMAGE_KINDS = ("bitmap", "icon", "icon-group", "cursor", "cursor-group")


class WatchError(warm.WarmError):
    """A step of the watch that failed, in one line."""


def cache_value(build, name):
    """A variable of a build tree's CMake cache, or None."""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("=")
                if key.split(":")[0] == name:
                    return value
    except FileNotFoundError:
        raise WatchError("%s is not a configured build tree (no CMakeCache.txt)" % build)
    return None


def preview_build(build):
    """The tree whose preview.exe draws: the build's own, or its host's."""
    if os.path.exists(os.path.join(build, "tools", "preview", "preview.exe")):
        return build
    host = cache_value(build, "QORRCJA_HOST_BUILD")
    if host and os.path.exists(os.path.join(host, "tools", "preview", "preview.exe")):
        return host
    raise WatchError("%s has no preview program: build its preview target first" % build)


def stamps(paths):
    """What the watched files look like now: each file's path, size and time
    of change."""
    seen = {}
    for path in paths:
        if os.path.isfile(path):
            st = os.stat(path)
            seen[path] = (st.st_size, st.st_mtime_ns)
            continue
        for folder, _, files in os.walk(path):
            for name in files:
                full = os.path.join(folder, name)
                try:
                    st = os.stat(full)
                except FileNotFoundError:
                    continue
                seen[full] = (st.st_size, st.st_mtime_ns)
    return seen


class Watch:
    def __init__(self, build, out, xliff=None):
        self.build = os.path.abspath(build)
        self.out = os.path.abspath(out)
        self.xliff = os.path.abspath(xliff) if xliff else None
        self.host = preview_build(self.build)
        self.work = os.path.join(self.out, ".watch")
        self.shown = os.path.join(self.work, "shown.dll")
        self.language = None
        if self.xliff:
            # The kit builds from the source tree's scripts.
            self.watched = [os.path.join(ROOT, "resources"), self.xliff]
        else:
            self.watched = [cache_value(self.build, "QORRCJA_RESOURCE_DIR") or os.path.join(ROOT, "resources")]

    def library(self):
        """Builds the library shown and returns its path; None when the build
        fails (its output is printed)."""
        if self.xliff:
            command = [os.path.join(ROOT, "tools", "l10n.sh"), "build", self.xliff,
                       "--out", os.path.join(self.build, "watch-l10n")]
            dll = os.path.join(self.build, "watch-l10n", "build", "qorrcja_.dll")
        else:
            command = ["cmake", "--build", self.build, "--target", "qorrcja_"]
            dll = os.path.join(self.build, "qorrcja_.dll")
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if done.returncode != 0:
            sys.stdout.write(done.stdout.decode("utf-8", "replace"))
            print("watch: the build failed; the page stays as it was")
            return None
        return dll

    def language_options(self, dll):
        """Takes the library's language (the prefix and the sheet's caption
        the preview draws it with) from its dialogs' language through the
        languages' table; the preview's own options for it (none)."""
        if not self.xliff:
            return []
        tag = None
        for lang in sorted({i.lang for i in model.items(dll) if i.kind == "dialog" and i.lang is not None}):
            try:
                found = languages.by_langid(lang)
            except languages.LanguageError:
                continue
            if found.langid != languages.source().langid:
                tag = found.tag
        self.language = tag
        return []

    def render(self, dll, options, folder, parts=None):
        """Renders through the warm preview into folder: its merged manifest.
        The preview takes what render.sh gives it: the fonts' table, the
        resources as the native readers hold them, and a translated
        library's sheet caption."""
        if os.path.exists(folder):
            shutil.rmtree(folder)
        os.makedirs(folder)
        fonts, held = os.path.join(self.work, "fonts.txt"), os.path.join(self.work, "resources.txt")
        with open(fonts, "w", encoding="utf-8") as f:
            f.write("\n".join(languages.preview_fonts_table()) + "\n")
        with open(held, "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in resources.lines(model.load(dll))))
        options = options + ["--fonts=" + fonts, "--resources=" + held]
        saved = os.environ.get("QORRCJA_PREVIEW_LANGUAGE")
        if self.language:
            os.environ["QORRCJA_PREVIEW_LANGUAGE"] = self.language
            options.append("--sheet-caption=" + languages.find(self.language).sheet_caption)
        try:
            answer = warm.request_render(self.host, dll, folder, options, parts)
        finally:
            if saved is None:
                os.environ.pop("QORRCJA_PREVIEW_LANGUAGE", None)
            else:
                os.environ["QORRCJA_PREVIEW_LANGUAGE"] = saved
        if answer["status"] != 0:
            said = [line for line in answer["messages"].splitlines() if line.startswith("preview.exe:")]
            raise WatchError(said[0] if said else "preview.exe ended with status %d" % answer["status"])
        # The merge checks each part against the schema.
        merge_parts.main(folder, answer["parts"])
        for part in ["part-%d" % k for k in range(answer["parts"])] + ["part-claims"]:
            shutil.rmtree(os.path.join(folder, part), ignore_errors=True)
        with open(os.path.join(folder, "manifest.json"), encoding="utf-8") as f:
            return json.load(f)

    def write(self, manifest, dll, items):
        """Writes the manifest shown, the pictures and the page, and keeps
        what they show: the library's copy and its items, which the next
        save's build is compared with. The page's writer adds to the
        manifest, so it is given a copy of what the file holds."""
        text = json.dumps({k: v for k, v in manifest.items() if k != "findingKinds"}, ensure_ascii=False)
        with open(os.path.join(self.out, "manifest.json"), "w", encoding="utf-8") as f:
            f.write(text)
        self.manifest_text = text
        manifest = json.loads(text)
        os.environ.setdefault("QORRCJA_BUILD", self.host)
        catalogue.convert_all(self.out, manifest)
        findings = catalogue.findings_text(manifest)
        with open(os.path.join(self.out, "findings.txt"), "w", encoding="utf-8") as f:
            f.write(findings)
        catalogue.write_page(self.out, manifest, watch=True)
        shutil.copyfile(dll, self.shown)
        self.items = items

    def first(self):
        """The whole page, drawn once."""
        dll = self.library()
        if dll is None:
            raise WatchError("the library does not build")
        os.makedirs(self.work, exist_ok=True)
        options = self.language_options(dll)
        for name in os.listdir(self.out) if os.path.isdir(self.out) else []:
            if name.endswith((".png", ".bmp", ".ico", ".cur")):
                os.remove(os.path.join(self.out, name))
        folder = os.path.join(self.work, "all")
        manifest = self.render(dll, options, folder)
        for name in os.listdir(folder):
            if name != "manifest.json":
                os.replace(os.path.join(folder, name), os.path.join(self.out, name))
        self.write(manifest, dll, model.items(dll))

    def again(self):
        """Redraws what the last save changed: the names of the dialogs
        redrawn (empty when the edit changed none)."""
        dll = self.library()
        if dll is None:
            return None
        options = self.language_options(dll)
        old, new = self.items, model.items(dll)
        dialogs, strings, gone = set(), set(), set()
        images = False
        for was, now, state, _ in compare.changes(old, new):
            item = now or was
            images = images or item.kind in IMAGE_KINDS
            if item.kind == "dialog" and item.first is not None:
                (gone if now is None else dialogs).add(item.first)
            elif item.kind == "string" and now is not None and item.first is not None:
                strings.update(range(item.first, (item.last or item.first) + 1))
        if not (dialogs or strings or gone or images):
            shutil.copyfile(dll, self.shown)
            self.items = new
            return []
        manifest = json.loads(self.manifest_text)
        if dialogs or strings:
            asked = (["--only=" + ",".join(map(str, sorted(dialogs)))] if dialogs else []) + \
                (["--strings=" + ",".join(map(str, sorted(strings)))] if strings else [])
            # As many shares as dialogs asked for, when no string brings more.
            fresh = self.render(dll, options + asked, os.path.join(self.work, "redraw"),
                                None if strings else len(dialogs))
        else:
            fresh = {"dialogs": [], "failed": []}
            for key in ("strings", "bitmaps", "icons", "cursors"):
                fresh[key] = manifest[key]
        redrawn = {d["key"] for d in fresh["dialogs"] + fresh["failed"]}
        # The redrawn dialogs take their places in the library's order; the
        # texts and images are the new build's.
        for key in ("dialogs", "failed"):
            kept = [d for d in manifest[key] if d["key"] not in redrawn and d["id"] not in gone]
            manifest[key] = sorted(kept + fresh[key], key=preview_manifest.order)
        # The images are written with every request; they are taken only
        # when the edit changed one, as converting them costs more than the
        # dialog's picture.
        manifest["strings"] = fresh["strings"]
        manifest.pop("refused", None)
        if "refused" in fresh:
            manifest["refused"] = fresh["refused"]
        if images:
            for key in ("bitmaps", "icons", "cursors"):
                manifest[key] = fresh[key]
        folder = os.path.join(self.work, "redraw")
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                if name != "manifest.json" and (images or name.startswith("dialog-")):
                    os.replace(os.path.join(folder, name), os.path.join(self.out, name))
        self.write(manifest, dll, new)
        return sorted(redrawn)

    def loop(self, interval, once=False):
        seen = stamps(self.watched)
        while True:
            time.sleep(interval)
            now = stamps(self.watched)
            if now == seen:
                continue
            saved = time.time()
            # A save written in several steps is taken once it stands still.
            while True:
                time.sleep(SETTLE)
                again = stamps(self.watched)
                if again == now:
                    break
                now = again
            seen = now
            try:
                redrawn = self.again()
            except ToolError as e:
                print("watch: %s" % e, flush=True)
                continue
            if redrawn is None:
                continue
            print("redrawn: %s in %.2f s" % (", ".join(redrawn) or "nothing (no dialog changed)",
                                             time.time() - saved), flush=True)
            # The files the build and the kit write do not count as saves.
            seen = stamps(self.watched)
            if once:
                return 0


def main(argv):
    p = argparse.ArgumentParser(prog="tools/preview.sh --watch", description=__doc__.split("\n\n")[0])
    p.add_argument("build")
    p.add_argument("out")
    p.add_argument("--xliff")
    p.add_argument("--once", action="store_true")
    p.add_argument("--interval", type=float, default=0.1)
    args = p.parse_args(argv[1:])
    # Ended by a signal as by an interrupt (a job in the background of a
    # shell ignores SIGINT).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    if args.xliff and not os.path.isfile(args.xliff):
        print("watch: no file %s" % args.xliff, file=sys.stderr)
        return 2
    try:
        watch = Watch(args.build, args.out, args.xliff)
        os.makedirs(watch.out, exist_ok=True)
        watch.first()
    except ToolError as e:
        print("watch: %s" % e, file=sys.stderr)
        return 1
    print("catalogue: %s (reloads itself; watching %s)" % (os.path.join(watch.out, "index.html"),
                                                          ", ".join(watch.watched)), flush=True)
    try:
        return watch.loop(args.interval, args.once)
    except KeyboardInterrupt:
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
