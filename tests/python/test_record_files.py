#!/usr/bin/env python3
"""The record's own files (qorrcja.record.record) at their edges, against
hand-written expectations: identifiers as runs, counted nouns, the diff of
two record files (a missing old file is empty, an unreadable new one is
status 2, a text holding U+2028 is one line), and the command's usage and
one-line refusals. No dump program.

    test_record_files.py
"""
import contextlib
import io
import os
import subprocess
import sys
import tempfile
import unittest

from qorrcja.record import record


class RecordFiles(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="record-files-")

    def tearDown(self):
        for name in os.listdir(self.work):
            os.remove(os.path.join(self.work, name))
        os.rmdir(self.work)

    def file(self, name, text):
        path = os.path.join(self.work, name)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        return path

    def test_runs_and_counts(self):
        for ids, runs in (([], []), ([5], [[5, 5]]), ([3, 1, 2], [[1, 3]]), ([1, 2, 4, 6, 7], [[1, 2], [4, 4], [6, 7]]),
                          ([65535, 0], [[0, 0], [65535, 65535]])):
            with self.subTest(ids):
                self.assertEqual(runs, record.ranges(ids), msg=ids)
        self.assertEqual(["0 resources", "1 resource", "2 bytes"],
                         [record.counted(0, "resource"), record.counted(1, "resource"), record.counted(2, "byte")])

    def test_diff_of_two_record_files(self):
        old = self.file("old.txt", "a\nb\n")
        cases = [
            ("equal", old, self.file("same.txt", "a\nb\n"), 0, []),
            ("a line changed", old, self.file("new.txt", "a\nc\n"), 1,
             ["--- L", "+++ L (new)", "@@ -1,2 +1,2 @@", " a", "-b", "+c"]),
            ("no old file is empty", os.path.join(self.work, "none.txt"), old, 1,
             ["--- L", "+++ L (new)", "@@ -0,0 +1,2 @@", "+a", "+b"]),
            ("a text with U+2028 is one line", self.file("u.txt", "x\u2028y\n"), self.file("v.txt", "x\u2028z\n"), 1,
             ["--- L", "+++ L (new)", "@@ -1 +1 @@", "-x\u2028y", "+x\u2028z"]),
            ("no last line feed", old, self.file("w.txt", "a\nb"), 0, []),
        ]
        for what, a, b, status, lines in cases:
            with self.subTest(what):
                out = io.StringIO()
                with contextlib.redirect_stdout(out):
                    got = record.diff(a, b, "L")
                # Only a line feed ends a line of the output too.
                self.assertEqual((status, lines), (got, out.getvalue().split("\n")[:-1]), msg=what)

    def test_usage_and_refusals_of_the_command(self):
        missing = os.path.join(self.work, "none.txt")
        cases = [
            ("no command", [], 2, "Writes the parts of the accepted record"),
            ("an unknown command", ["list", "x"], 2, "Writes the parts of the accepted record"),
            ("diff, new missing", ["diff", self.file("a.txt", "a\n"), missing, "L"], 2,
             "record.py: %s: no such file or directory" % missing),
            ("findings of no preview", ["findings", missing], 1, "record.py: %s" % missing),
        ]
        for what, args, status, words in cases:
            with self.subTest(what):
                p = subprocess.run([sys.executable, "-m", "qorrcja.record.record"] + args, capture_output=True,
                                   text=True)
                self.assertEqual(status, p.returncode, msg="%s: %s" % (what, p.stderr))
                self.assertIn(words, p.stderr.splitlines()[0], msg=what)
                self.assertNotIn("Traceback", p.stderr, msg=what)


if __name__ == "__main__":
    unittest.main(verbosity=2)
