#!/usr/bin/python3
"""Runs a tool over the damaged copies that make_damaged.py wrote and
tabulates what it did with each: clean error (a refusal; counted apart:
those of one line that name an offset), crash, hang, right (a dump that
reports every damaged resource as malformed and everything else as in the
original) or silently wrong (anything else that exits 0).

    measure.py DIR ORIGINAL.dll dump|layout COMMAND... [--jobs N] [--list]

COMMAND is run with {in} and {out} replaced by the input and an output file
({win_in} and {win_out}: the same as Windows paths, for a program under
Wine); a dump tool writes {out}, a layout tool prints to standard output.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

from qorrcja.record import compare
from qorrcja.shared import model

TIMEOUT = 30
CRASH_MARKS = ("Unhandled page fault", "unhandled exception", "Unhandled exception", "AddressSanitizer",
               "runtime error:", "Segmentation fault", "core dumped", "Traceback")


def winpath(p):
    return "Z:" + os.path.abspath(p).replace("/", "\\")


def run(command, path, work):
    out = os.path.join(work, os.path.basename(path) + ".txt")
    args = [a.replace("{in}", path).replace("{out}", out).replace("{win_in}", winpath(path))
            .replace("{win_out}", winpath(out)) for a in command]
    try:
        p = subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return "hang", None, ""
    stderr = p.stderr.decode("utf-8", "replace")
    text = None
    if "{out}" in " ".join(command) or "{win_out}" in " ".join(command):
        if os.path.exists(out):
            with open(out, encoding="utf-8", errors="replace") as f:
                text = f.read()
    else:
        text = p.stdout.decode("utf-8", "replace")
    if p.returncode < 0 or p.returncode > 3 or any(m in stderr for m in CRASH_MARKS if m != "Traceback"):
        return "crash", None, stderr
    if p.returncode != 0:
        return "error", None, stderr
    return "ok", text, stderr


def read_items(lines, work, name):
    """Dump lines as items by name, as the dump program groups them."""
    path = os.path.join(work, name + ".items.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in lines))
    return compare.grouped(model.items(path))


def judge_dump(case, outcome, text, original, work):
    if outcome != "ok":
        return outcome
    base = case["name"]
    g, o = read_items(text.splitlines(), work, base), read_items(original.splitlines(), work, base + ".original")
    # The names the case gives, with what they cover.
    named = read_items(["%s: -" % n for n in case["must"] + case["may"]], work, base + ".names")
    flagged = {k for k, v in g.items() if v.malformed}
    directory = "resource directory"
    for name in case["must"]:
        if name not in flagged and compare.covering(named[name], g) is None:
            return "silently wrong"
    if case["expect"] == "finding" and directory not in g:
        return "silently wrong"
    for key in set(o) | set(g):
        if (o[key].lines if key in o else None) == (g[key].lines if key in g else None) or key in flagged \
                or key == directory:
            continue
        if key in case["may"] or compare.covering(o.get(key) or g[key], g) is not None:
            continue
        return "silently wrong"
    return "right" if case["expect"] != "refuse" or text == original else "silently wrong"


def judge_layout(case, outcome, text, original, work):
    if outcome == "ok":
        # The first line names the file.
        text, original = text.split("\n", 1)[-1], original.split("\n", 1)[-1]
        if case["layout"] == "same":
            return "right" if text == original else "silently wrong"
        if case["layout"] == "sound":
            return "silently wrong" if " -" in text else "right"
        return "silently wrong"
    return outcome


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dir")
    ap.add_argument("original")
    ap.add_argument("tool", choices=["dump", "layout"])
    ap.add_argument("command", nargs=argparse.REMAINDER)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--list", action="store_true")
    args = ap.parse_args()
    jobs = args.jobs
    command = args.command
    # Options after the command belong to this script.
    if "--list" in command:
        command.remove("--list")
        args.list = True
    if "--jobs" in command:
        i = command.index("--jobs")
        jobs = int(command[i + 1])
        del command[i:i + 2]
    with open(os.path.join(args.dir, "manifest.json")) as f:
        manifest = json.load(f)
    work_dir = tempfile.TemporaryDirectory()
    work = work_dir.name
    outcome, original, err = run(command, args.original, work)
    if outcome != "ok":
        sys.exit("the tool fails on the original: " + err)
    paths = [os.path.join(args.dir, c["name"]) for c in manifest]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda p: run(command, p, work), paths))
    judge = judge_dump if args.tool == "dump" else judge_layout
    table = {k: 0 for k in ("clean error", "crash", "hang", "right", "silently wrong")}
    named = 0
    for case, (outcome, text, err) in zip(manifest, results):
        verdict = judge(case, outcome, text, original, work)
        if verdict == "error":
            clean = "Traceback" not in err and len(err.strip().splitlines()) == 1
            verdict = "clean error"
            # A refusal that names where: an offset, and the file.
            if clean and " at 0x" in err:
                named += 1
            if "Traceback" in err:
                case["note"] = "traceback"
        table[verdict] += 1
        if args.list:
            line = err.strip().splitlines()[-1] if err.strip() else ""
            print("%s %-15s %-60s %s" % (case["name"], verdict, case["kind"][:60], line[:160]))
    total = len(manifest)
    tracebacks = sum(1 for c in manifest if c.get("note") == "traceback")
    print("| files | clean error | crash | hang | right | silently wrong |")
    print("|---|---|---|---|---|---|")
    print("| %d | %d | %d | %d | %d | %d |" % (total, table["clean error"], table["crash"], table["hang"],
                                             table["right"], table["silently wrong"]))
    print("refusals naming structure and offset: %d; tracebacks: %d" % (named, tracebacks))


if __name__ == "__main__":
    main()
