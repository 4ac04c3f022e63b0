#!/usr/bin/env python3
"""Every command's --help answers as in a fresh clone before any build: with
no dump program to be found (QORRCJA_DUMP and QORRCJA_BUILD name what does
not exist), each prints its usage and exits 0, installs and builds nothing,
and reads no library (no module does work when it is imported).

    test_help.py ROOT
"""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = None

# (command line under tools/, words its usage holds)
CASES = [
    (["l10n.sh", "--help"], "usage: tools/l10n.sh"),
    (["l10n.sh", "export", "--help"], "usage: tools/l10n.sh export"),
    (["l10n.sh", "build", "--help"], "usage: tools/l10n.sh build"),
    (["l10n.sh", "pseudo", "-h"], "usage: tools/l10n.sh pseudo"),
    (["preview.sh", "--help"], "tools/preview.sh [--dll FILE]"),
    (["preview.sh", "--against", "--help"], "review.sh OLD [BUILD_DIR]"),
    (["review/review.sh", "--help"], "review.sh OLD [BUILD_DIR]"),
    (["record.sh", "--help"], "tools/record.sh [BUILD_DIR]"),
    (["dump.sh", "--help"], "tools/dump.sh DLL [OUT]"),
    (["bench.sh", "-h"], "tools/bench.sh"),
    (["build.sh", "--help"], "tools/build.sh [BUILD_DIR]"),
    (["test.sh", "--help"], "tools/test.sh [BUILD_DIR]"),
]


class Help(unittest.TestCase):
    def test_each_command_answers_help_with_no_build(self):
        with tempfile.TemporaryDirectory() as work:
            build = os.path.join(work, "build")
            os.mkdir(build)
            env = dict(os.environ, QORRCJA_DUMP=os.path.join(work, "no-dump"), QORRCJA_BUILD=build,
                       QORRCJA_L10N_TEST_BUILD=build)
            for args, words in CASES:
                case = " ".join(args)
                with self.subTest(case):
                    p = subprocess.run([os.path.join(ROOT, "tools", args[0])] + args[1:], capture_output=True,
                                       text=True, env=env, stdin=subprocess.DEVNULL, timeout=60)
                    self.assertEqual(0, p.returncode, msg="%s: %s" % (case, p.stderr))
                    self.assertIn(words, p.stdout, msg=case)
                    self.assertEqual("", p.stderr, msg=case)
                    self.assertEqual([], os.listdir(build), msg="%s built something" % case)

    def test_python_modules_import_with_no_dump_program(self):
        # Importing is not running: the names are read on first use.
        modules = ["qorrcja.%s" % m for m in (
            "shared.model", "shared.access_keys", "shared.languages", "shared.preview_manifest",
            "preview.catalogue", "preview.merge_parts", "review.review", "record.record", "record.compare",
            "l10n.l10n", "l10n.rooms", "l10n.units", "l10n.xliff", "devtools.seeds", "devtools.pe_layout")]
        env = dict(os.environ, QORRCJA_DUMP="/nonexistent/qorrcja-dump")
        p = subprocess.run([sys.executable, "-c", "import importlib, sys\nfor m in sys.argv[1:]: importlib.import_module(m)",
                            *modules], capture_output=True, text=True, env=env)
        self.assertEqual(0, p.returncode, msg=p.stderr)


if __name__ == "__main__":
    ROOT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
