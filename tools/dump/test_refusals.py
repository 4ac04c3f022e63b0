#!/usr/bin/env python3
"""The dump program's refusals: a path that is no readable 32-bit PE image
gets exit status 1, nothing on standard output and one line on standard
error naming the file and what is wrong.

    test_refusals.py QORRCJA_DUMP LIBRARY
"""
import os
import subprocess
import sys
import tempfile
import unittest

DUMP = LIBRARY = None


class Refusals(unittest.TestCase):
    maxDiff = None

    def test_each_refusal_is_one_line_naming_what_is_wrong(self):
        with tempfile.TemporaryDirectory() as work:
            with open(LIBRARY, "rb") as f:
                library = f.read()
            files = {"text.dll": b"not a library\n", "cut.dll": library[:1000]}
            for name, data in files.items():
                with open(os.path.join(work, name), "wb") as f:
                    f.write(data)
            cases = [
                ("missing", os.path.join(work, "missing.dll"), "no such file"),
                ("folder", work, "not a file"),
                ("text", os.path.join(work, "text.dll"),
                 "not a readable 32-bit PE image: DOS header at 0x0: needs 64 bytes, 14 left"),
                ("cut", os.path.join(work, "cut.dll"),
                 "not a readable 32-bit PE image: section table at 0x180: section .text: "),
            ]
            for case, path, problem in cases:
                with self.subTest(case):
                    p = subprocess.run([DUMP, path], capture_output=True, stdin=subprocess.DEVNULL)
                    self.assertEqual(1, p.returncode)
                    self.assertEqual(b"", p.stdout)
                    lines = p.stderr.decode("utf-8").splitlines()
                    self.assertEqual(1, len(lines), lines)
                    self.assertTrue(lines[0].startswith("dump: %s: %s" % (path, problem)), lines[0])


if __name__ == "__main__":
    DUMP, LIBRARY = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1])
