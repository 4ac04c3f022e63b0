"""The redraw after one edit, as tools/preview.sh --watch does it, timed from
the save of a script to the page rewritten (script compiled, library linked,
dialog pictured, page written):

    redraw.py HOST_BUILD WORK RUNS

WORK gets a copy of the resource scripts and a build tree of them that takes
HOST_BUILD's native programs and preview (scratch_tree), so that the edits
never touch the source tree. Each run widens or narrows the first dialog of
a script by ten units and saves it; prints the median and the slowest.
"""
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import time

from qorrcja.preview import warm

ROOT = warm.ROOT
SCRIPT = os.path.join("display", "display.rc")
DIALOG_LINE = re.compile(r"^(\w+ DIALOG(?:EX)? -?\d+, -?\d+, )(\d+)(, \d+)", re.M)


def scratch_tree(host, work):
    """A copy of the resource scripts under work/resources and a build tree
    of them, work/build, built once: the build tree's path."""
    resources = os.path.join(work, "resources")
    if os.path.exists(resources):
        shutil.rmtree(resources)
    # Copied as new files, so that a tree built from an earlier copy (its
    # scripts edited since) builds again.
    shutil.copytree(os.path.join(ROOT, "resources"), resources, copy_function=shutil.copyfile)
    build = os.path.join(work, "build")
    subprocess.run([os.path.join(ROOT, "tools", "lib", "configure.sh"), build,
                    "-DQORRCJA_RESOURCE_DIR=%s" % resources, "-DQORRCJA_TESTS=OFF",
                    "-DQORRCJA_HOST_BUILD=%s" % os.path.abspath(host)], check=True)
    subprocess.run(["cmake", "--build", build, "--target", "qorrcja_"], check=True, stdout=subprocess.DEVNULL)
    return build


def widen(script, by):
    """Changes the width of the script's first dialog by `by` units and
    saves the script: the dialog's symbolic name."""
    with open(script, encoding="utf-8") as f:
        text = f.read()
    m = DIALOG_LINE.search(text)
    if m is None:
        raise ValueError("%s: no dialog" % script)
    text = text[:m.start(2)] + str(int(m.group(2)) + by) + text[m.end(2):]
    # Saved as an editor saves, whole in one step.
    with open(script + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(script + ".new", script)
    return m.group(1).split()[0]


class Watcher:
    """tools/preview.sh --watch's Python side on a build tree, its lines read
    as they come."""

    def __init__(self, build, out, *options):
        self.process = subprocess.Popen([sys.executable, "-m", "qorrcja.preview.watch", build, out] + list(options),
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.lines = []

    def line(self, prefix, limit=180):
        """The next line that starts with prefix (the watcher's lines before
        it kept in self.lines)."""
        deadline = time.time() + limit
        while time.time() < deadline:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the watcher ended: %s" % "".join(self.lines[-10:]))
            self.lines.append(line)
            if line.startswith(prefix):
                return line
        raise RuntimeError("no %r line within %d s" % (prefix, limit))

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    host, work, runs = os.path.abspath(argv[1]), os.path.abspath(argv[2]), int(argv[3])
    build = scratch_tree(host, work)
    out = os.path.join(work, "page")
    watcher = Watcher(build, out)
    times = []
    try:
        watcher.line("catalogue:")
        script = os.path.join(work, "resources", SCRIPT)
        for run in range(runs):
            time.sleep(0.3)  # a save apart from the last redraw
            saved = time.time()
            widen(script, 10 if run % 2 == 0 else -10)
            said = watcher.line("redrawn:")
            if "nothing" in said:
                raise RuntimeError("the edit redrew nothing: %s" % said.strip())
            times.append(os.stat(os.path.join(out, "index.html")).st_mtime - saved)
    finally:
        watcher.stop()
        warm.stop(host)
    median = statistics.median(times)
    print("  %-44s %8.3f s (slowest %.3f s, %d edits): x%.2f of 1 s"
          % ("one dialog redrawn after a save", median, max(times), runs, median))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
