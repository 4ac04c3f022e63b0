#!/usr/bin/env python3
"""The refusals of the dump program and of the tools that read a library
through it: a path that is missing, a folder or no readable 32-bit PE image
gets one line on standard error naming the file and what is wrong, no
traceback, and the tool's status for trouble (the comparisons 2, as diff(1);
the others 1).

    test_refusals.py QORRCJA_DUMP LIBRARY
"""
import os
import subprocess
import sys
import tempfile
import unittest

DUMP = LIBRARY = None
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PYTHON = sys.executable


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


class ToolRefusals(unittest.TestCase):
    maxDiff = None

    def test_each_tool_refuses_a_missing_or_foreign_file_in_one_line(self):
        build = os.path.dirname(os.path.dirname(os.path.abspath(DUMP)))
        env = dict(os.environ, QORRCJA_DUMP=DUMP, QORRCJA_L10N_TEST_BUILD=build)
        tools = os.path.join(ROOT, "tools")
        with tempfile.TemporaryDirectory() as work:
            missing = os.path.join(work, "missing.dll")
            text = os.path.join(work, "notes.dll")
            with open(text, "w") as f:
                f.write("not a library\n")
            notes = os.path.join(work, "notes.txt")
            with open(notes, "w") as f:
                f.write("pe machine: 014C i386\nnot a dump line\n")
            xlf = os.path.join(work, "texts.xlf")
            subprocess.run([os.path.join(tools, "l10n.sh"), "export", "--copy-source", "--manifest", "none",
                            "--target-language", "de-DE", "-o", xlf], env=env, check=True, capture_output=True)
            compare = [PYTHON, "-m", "qorrcja.record.compare"]
            review = [PYTHON, "-m", "qorrcja.review.review"]
            l10n = [os.path.join(tools, "l10n.sh"), "compare", xlf]
            no_pe = "not a readable 32-bit PE image"
            cases = [
                # (case, command, status, words the line must hold)
                ("compare, old missing", compare + [missing, LIBRARY], 2, "compare.py: %s: no such file" % missing),
                ("compare, new no DLL", compare + [LIBRARY, text], 2, "compare.py: %s: %s" % (text, no_pe)),
                ("compare, a folder", compare + [work, LIBRARY], 2, "compare.py: %s: not a file" % work),
                ("compare, a text that is no dump", compare + [notes, LIBRARY], 2,
                 "compare.py: %s: not a dump: line 2 is no dump line" % notes),
                ("dump.sh --diff, missing", ["sh", os.path.join(tools, "dump.sh"), "--diff", LIBRARY, missing], 2,
                 "compare.py: %s: no such file" % missing),
                ("review check, missing", review + ["--check-dll", missing], 1, "%s: no such file" % missing),
                ("review check, no DLL", review + ["--check-dll", text], 1, "%s: not a Windows DLL" % text),
                ("review, old missing", review + [work, missing, LIBRARY, missing, "old", "new"], 1,
                 "review.py: %s: no such file" % missing),
                ("l10n compare, missing", l10n + [missing], 1, "l10n: %s: no such file" % missing),
                ("l10n compare, no DLL", l10n + [text], 1, "l10n: %s: %s" % (text, no_pe)),
                ("layout, no DLL", [PYTHON, "-m", "qorrcja.devtools.pe_layout", text], 1,
                 "pe_layout.py: %s: %s" % (text, no_pe)),
                ("catalogue, no manifest", [PYTHON, "-m", "qorrcja.preview.catalogue", work], 1,
                 "catalogue.py: %s: cannot be read" % os.path.join(work, "manifest.json")),
                ("merge of parts, none rendered", [PYTHON, "-m", "qorrcja.preview.merge_parts", work, "1"], 1,
                 "merge_parts.py: %s: cannot be read" % os.path.join(work, "part-0")),
                ("merge of parts, usage", [PYTHON, "-m", "qorrcja.preview.merge_parts", work], 2,
                 "merge_parts.py: usage: merge_parts.py OUTDIR PARTS"),
                ("record catalogue, missing", [PYTHON, "-m", "qorrcja.record.record", "catalogue",
                                               missing], 1, "record.py: %s: no such file" % missing),
            ]
            for case, command, status, words in cases:
                with self.subTest(case):
                    p = subprocess.run(command, capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL)
                    self.assertEqual(status, p.returncode, p.stderr)
                    lines = p.stderr.splitlines()
                    self.assertEqual(1, len(lines), lines)
                    self.assertIn(words, lines[0])
                    self.assertNotIn("Traceback", p.stderr)


if __name__ == "__main__":
    DUMP, LIBRARY = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1])
