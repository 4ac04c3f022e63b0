#!/usr/bin/env python3
"""The model module (qorrcja.shared.model) at its edges: each input it
refuses in one line (a missing file, a folder, JSON that is not the dump's,
another version, a model damaged inside, no dump program, the program's own
refusal and a silent failure), the names it gives without a library (type
words, constants and numbers, style values) against the platform's values
written out here, and run(): a tool's error as one line with its status, a
reader that stops early. Values are the platform's, not read back from the
module.

    test_model_module.py      (QORRCJA_DUMP: the dump program)
"""
import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest

from qorrcja.shared import model


class Refusals(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="model-module-")

    def tearDown(self):
        for name in os.listdir(self.work):
            path = os.path.join(self.work, name)
            os.rmdir(path) if os.path.isdir(path) else os.remove(path)
        os.rmdir(self.work)

    def file(self, name, text):
        path = os.path.join(self.work, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def path(self, name):
        return os.path.join(self.work, name)

    def program(self, script):
        """A stand-in dump program: a shell script."""
        path = self.file("dump-%d" % len(os.listdir(self.work)), "#!/bin/sh\n" + script)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path

    def refused(self, call, words, env=None):
        saved = dict(os.environ)
        os.environ.update(env or {})
        try:
            with self.assertRaises(model.ModelError) as raised:
                call()
        finally:
            os.environ.clear()
            os.environ.update(saved)
        message = str(raised.exception)
        self.assertEqual(1, len(message.splitlines()), message)
        self.assertTrue(message.startswith(words), "expected %r, got %r" % (words, message))

    def test_each_unreadable_input_is_refused_in_one_line(self):
        folder = os.path.join(self.work, "a.dll")
        os.mkdir(folder)
        model_json = {"schema": "qorrcja-dump model", "version": model.SCHEMA_VERSION}
        cases = [
            ("a missing library", lambda: model.load(self.path("none.dll")), self.path("none.dll: no such file")),
            ("a missing dump", lambda: model.items(self.path("none.txt")), self.path("none.txt: no such file")),
            ("a folder", lambda: model.load(folder), self.path("a.dll: not a file")),
            ("no JSON", lambda: model.load(self.file("x.json", "{")), self.path("x.json: not the dump's JSON")),
            ("JSON of no version", lambda: model.load(self.file("x.json", "[]")),
             self.path("x.json: not version %d of the dump's JSON" % model.SCHEMA_VERSION)),
            ("another version", lambda: model.load(self.file("x.json", json.dumps({"version": 1}))),
             self.path("x.json: not version %d" % model.SCHEMA_VERSION)),
            ("the names only", lambda: model.load(self.file("x.json", json.dumps(
                {"schema": "qorrcja-dump names", "version": model.SCHEMA_VERSION}))),
             self.path("x.json: not a library's model")),
            ("a model without its resources", lambda: model.load(self.file("x.json", json.dumps(model_json))),
             self.path("x.json: the model's JSON is damaged (KeyError")),
        ]
        for what, call, words in cases:
            with self.subTest(what):
                self.refused(call, words)

    def test_the_dump_programs_failures_are_one_line(self):
        dll = self.file("x.dll", "MZ")
        cases = [
            ("no program", {"QORRCJA_DUMP": self.path("nothing")}, "no dump program %s: build it" % self.path("nothing")),
            ("a file that does not run", {"QORRCJA_DUMP": dll}, "no dump program %s: build it" % dll),
            ("its refusal, without its name", {"QORRCJA_DUMP": self.program(
                'echo "some warning" >&2; echo "dump: x.dll: not a readable 32-bit PE image" >&2; exit 1\n')},
             "x.dll: not a readable 32-bit PE image"),
            ("a silent failure", {"QORRCJA_DUMP": self.program("exit 3\n")}, "the dump program failed (status 3)"),
            ("output that is not JSON", {"QORRCJA_DUMP": self.program("echo '{'\n")},
             self.path("x.dll: not the dump's JSON")),
        ]
        for what, env, words in cases:
            with self.subTest(what):
                self.refused(lambda: model.load(dll), words, env)


class Names(unittest.TestCase):
    def test_type_words_constants_and_numbers(self):
        names = model.names()
        for number, word, constant in ((5, "dialog", "RT_DIALOG"), (6, "string", "RT_STRING"),
                                       (14, "icon-group", "RT_GROUP_ICON"), (12, "cursor-group", "RT_GROUP_CURSOR"),
                                       (16, "version", "RT_VERSION"), (24, "manifest", "RT_MANIFEST")):
            with self.subTest(constant):
                self.assertEqual(word, names.word(number), msg=constant)
                self.assertEqual(constant, names.constant(number), msg=constant)
                self.assertEqual(number, getattr(model.types(), constant[len("RT_"):]), msg=constant)
                self.assertEqual(word, model.word(constant[len("RT_"):]), msg=constant)
        self.assertEqual("type-999", names.word(999))
        self.assertIsNone(names.constant(999))
        self.assertFalse(hasattr(model.types(), "NOT_A_TYPE"))

    def test_style_values_of_the_platform(self):
        for table, name, value in (("static", "SS_NOPREFIX", (0x80, 0x80)), ("static", "SS_LEFT", (0x1F, 0)),
                                   ("static", "SS_ETCHEDFRAME", (0x1F, 0x12)), ("button", "BS_GROUPBOX", (0xF, 7)),
                                   ("button", "BS_AUTORADIOBUTTON", (0xF, 9))):
            with self.subTest(name):
                self.assertEqual(value, model.style(table, name), msg=name)
        with self.assertRaises(model.ModelError) as raised:
            model.style("static", "BS_GROUPBOX")
        self.assertIn("no style BS_GROUPBOX in the names of static", str(raised.exception))


class Run(unittest.TestCase):
    def command(self, body):
        code = ("import sys\nfrom qorrcja.shared import model\nfrom qorrcja.shared.tool_error import ToolError\n"
                "def main(argv):\n" + body + "\nmodel.run(main, stopped=7, prog='tool')\n")
        return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True)

    def test_status_and_one_line_of_each_ending(self):
        cases = [
            ("done", "    return 0", 0, ""),
            ("a status", "    return 4", 4, ""),
            ("a tool's error", "    raise ToolError('x.dll: no such file')", 1, "tool: x.dll: no such file\n"),
            ("its own status", "    raise ToolError('usage: tool X', status=2)", 2, "tool: usage: tool X\n"),
            ("a model error", "    raise model.ModelError('bad', status=3)", 3, "tool: bad\n"),
            ("a reader that stops early", "    raise BrokenPipeError()", 7, ""),
        ]
        for what, body, status, err in cases:
            with self.subTest(what):
                p = self.command(body)
                self.assertEqual((status, err), (p.returncode, p.stderr), msg=what)


if __name__ == "__main__":
    unittest.main(verbosity=2)
