#!/usr/bin/env python3
"""Times two commands side by side, A B A B ..., each run measured by
its wall time, with the peak memory of its largest process from /usr/bin/time,
and prints the medians and the ratio A/B of each, pair by pair, so that the
ratio holds while the machine's speed drifts:

    versus.py LABEL RUNS [--before-a CMD] [--before-b CMD] [--accept STATUSES]
              [--record FILE] -- A... -- B...

Each command is a list of words, run without a shell, its output thrown
away; a --before command (one shell line) runs untimed before each run of
its side. A run that fails (a status other than 0 or those --accept lists,
as 0,1) fails the benchmark, with its output. --record appends
"LABEL A_SECONDS B_SECONDS TIME_RATIO" to FILE, for figures made of several.
"""
import statistics
import subprocess
import tempfile
import time

from qorrcja.shared import model
from qorrcja.shared.tool_error import ToolError


def timed(command):
    """(seconds, MiB): the wall time taken here (finer than /usr/bin/time's
    hundredths), the peak memory as /usr/bin/time reports it."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-q", "-f", "%M", "-o", report.name] + command,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                              text=True)
        seconds = time.perf_counter() - start
        if done.returncode not in ACCEPTED:
            raise ToolError("%s failed (status %d): %s" % (" ".join(command), done.returncode,
                                                          done.stderr[-2000:]))
        kib = report.read().split()[-1]
        return seconds, int(kib) / 1024


ACCEPTED = {0}


def main(argv):
    if len(argv) < 3:
        raise ToolError(__doc__.strip(), status=2)
    label, runs = argv[1], int(argv[2])
    rest = argv[3:]
    before = {"a": None, "b": None}
    record = None
    while rest[:1] and rest[0] != "--" and len(rest) >= 2:
        option, value = rest[:2]
        if option in ("--before-a", "--before-b"):
            before[option[-1]] = value
        elif option == "--accept":
            ACCEPTED.update(int(s) for s in value.split(","))
        elif option == "--record":
            record = value
        else:
            raise ToolError(__doc__.strip(), status=2)
        rest = rest[2:]
    if rest[:1] != ["--"] or rest[1:].count("--") != 1:
        raise ToolError(__doc__.strip(), status=2)
    split = rest.index("--", 1)
    sides = {"a": rest[1:split], "b": rest[split + 1:]}
    figures = {"a": [], "b": []}
    for _ in range(runs + 1):  # the first pair warms up and is not counted
        for side in "ab":
            if before[side]:
                subprocess.run(before[side], shell=True, check=True, stdout=subprocess.DEVNULL)
            figures[side].append(timed(sides[side]))
    a, b = figures["a"][1:], figures["b"][1:]
    time_ratio = statistics.median(x[0] / max(y[0], 1e-3) for x, y in zip(a, b))
    memory_ratio = statistics.median(x[1] / y[1] for x, y in zip(a, b))
    if record:
        with open(record, "a") as f:
            f.write("%s %.4f %.4f %.4f\n" % (label.replace(" ", "_"), statistics.median(x[0] for x in a),
                                            statistics.median(y[0] for y in b), time_ratio))
    print("  %-44s %8.3f s %7.1f MiB  against %8.3f s %7.1f MiB:  time x%.2f  memory x%.2f"
          % (label, statistics.median(x[0] for x in a), statistics.median(x[1] for x in a),
             statistics.median(y[0] for y in b), statistics.median(y[1] for y in b), time_ratio, memory_ratio))
    return 0


if __name__ == "__main__":
    model.run(main)
