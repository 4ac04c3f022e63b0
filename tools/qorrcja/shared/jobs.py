"""How many jobs the tools run side by side: the machine's share that the
build, the tests, the preview and the kit take. QORRCJA_JOBS sets it (a
whole number above 0); unset, it is the number of processors this process
may run on (its affinity, as `nproc` counts them, not the machine's
count). The shell commands take the same from tools/lib/common.sh
(qorrcja_jobs).

    python3 -m qorrcja.shared.jobs      prints it
"""
import os
import re
import sys

from qorrcja.shared.tool_error import ToolError


def jobs():
    """The parallel jobs: QORRCJA_JOBS, or the processors this process may use."""
    given = os.environ.get("QORRCJA_JOBS", "")
    if given == "":
        return len(os.sched_getaffinity(0))
    if not re.fullmatch(r"[1-9][0-9]*", given):
        raise ToolError('QORRCJA_JOBS is "%s": give a whole number of jobs above 0' % given, status=2)
    return int(given)


def main():
    try:
        print(jobs())
    except ToolError as e:
        print(e, file=sys.stderr)
        return e.status
    return 0


if __name__ == "__main__":
    sys.exit(main())
