#!/usr/bin/env python3
"""The machine's share of parallel jobs, as the shell commands take it
(qorrcja_jobs in tools/lib/common.sh) and as the Python tools take it
(qorrcja.shared.jobs): the same number from both, QORRCJA_JOBS when set,
else the processors the process may run on (its affinity, here narrowed
with taskset to one processor), and a wrong setting refused by both.

    test_jobs.py SOURCE_DIR
"""
import os
import subprocess
import sys
import unittest

SOURCE = None


def shell_jobs(env, pin):
    # Run from the tree, where common.sh finds its root.
    return subprocess.run(pin + ["sh", "-c", '. tools/lib/common.sh && qorrcja_jobs && echo "$qorrcja_jobs"'],
                          cwd=SOURCE, env=env, capture_output=True, text=True)


def python_jobs(env, pin):
    return subprocess.run(pin + [sys.executable, "-m", "qorrcja.shared.jobs"], cwd=SOURCE, env=env,
                          capture_output=True, text=True)


class MachineShare(unittest.TestCase):
    def test_shell_and_python_give_the_same_share(self):
        one_processor = ["taskset", "-c", str(min(os.sched_getaffinity(0)))]
        # (what, QORRCJA_JOBS or None, pinned to one processor, jobs expected or None for a refusal)
        cases = [
            ("unset, one processor allowed", None, True, 1),
            ("unset, every processor allowed", None, False, len(os.sched_getaffinity(0))),
            ("set", "3", True, 3),
            ("empty is unset", "", True, 1),
            ("not a number", "many", False, None),
            ("zero", "0", False, None),
            ("a leading zero", "04", False, None),
            ("negative", "-2", False, None),
        ]
        for case, given, pinned, expected in cases:
            env = dict(os.environ)
            env.pop("QORRCJA_JOBS", None)
            if given is not None:
                env["QORRCJA_JOBS"] = given
            pin = one_processor if pinned else []
            for side, run in (("shell", shell_jobs), ("python", python_jobs)):
                with self.subTest(case=case, side=side):
                    done = run(env, pin)
                    if expected is None:
                        self.assertEqual(2, done.returncode, msg="%s: %s" % (case, done.stdout))
                        self.assertIn("QORRCJA_JOBS", done.stderr, msg=case)
                    else:
                        self.assertEqual((0, str(expected)), (done.returncode, done.stdout.strip()),
                                         msg="%s: %s" % (case, done.stderr))


if __name__ == "__main__":
    SOURCE = sys.argv.pop(1)
    unittest.main()
