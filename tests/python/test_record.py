#!/usr/bin/env python3
"""tools/record.sh against a scratch copy of the accepted record
(QORRCJA_RECORD), never the tree's own: the check fails, naming the file,
whenever any one record file differs from the built library's, and --accept
rewrites every record file, after which the check is clean. After edits of
the library or of the record, the check reports what a unified diff of the
whole dumps reports, though it compares only the part between what is the
same at their start and end.

    test_record.py SOURCE_DIR BUILD_DIR
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import unittest

ROOT, BUILD = sys.argv[1], sys.argv[2]
RECORD = os.path.join(ROOT, "tests", "snapshot")
SCRATCH = os.path.join(BUILD, "record-test", "snapshot")
FILES = ["qorrcja_.dump.txt", "catalogue.txt", "findings.txt", "finding-kinds.txt"]


def record(*args, **env):
    env = dict(os.environ, QORRCJA_RECORD=SCRATCH, **env)
    return subprocess.run([os.path.join(ROOT, "tools", "record.sh"), *args, BUILD],
                          capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL)


def fresh_copy():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    shutil.copytree(RECORD, SCRATCH)


def read(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return f.read()


def drop_a_line(name):
    """The record file without its third line, which every file has."""
    path = os.path.join(SCRATCH, name)
    lines = read(SCRATCH, name).splitlines(keepends=True)
    assert len(lines) > 3, "%s has %d lines" % (name, len(lines))
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(lines[:2] + lines[3:])


class Record(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Every file damaged, then accepted: each must be written again.
        fresh_copy()
        for name in FILES:
            drop_a_line(name)
        cls.accepted = record("--accept")

    def test_accept_rewrites_every_file_and_then_checks_clean(self):
        r = self.accepted
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        for name in FILES:
            self.assertIn("== tests/snapshot/" + name, r.stdout, "accept names each file it rewrites")
            self.assertEqual(read(RECORD, name), read(SCRATCH, name), name + " as the tree's record has it")
        r = record()
        self.assertEqual(0, r.returncode, "the check after accept: " + r.stdout + r.stderr)
        self.assertIn("the findings of its rendering at the last accept match the record", r.stdout)

    def test_check_fails_when_any_one_record_file_differs(self):
        for name in FILES:
            with self.subTest(name):
                fresh_copy()
                drop_a_line(name)
                r = record()
                self.assertEqual(1, r.returncode, "status with %s changed: %s" % (name, r.stdout + r.stderr))
                self.assertIn("tests/snapshot/" + name, r.stdout, "the check names the file that differs")
                self.assertEqual("", r.stderr)
        fresh_copy()
        r = record()
        self.assertEqual(0, r.returncode, "the untouched record: " + r.stdout + r.stderr)

    def test_check_of_the_same_bytes_is_kept_and_of_other_bytes_done_again(self):
        import pefile
        fresh_copy()
        library = os.path.join(BUILD, "record-test", "copy.dll")
        shutil.copyfile(os.path.join(BUILD, "qorrcja_.dll"), library)
        # The last pixel byte of the first bitmap, whose digest the dump shows.
        pe = pefile.PE(library, fast_load=False)
        bitmaps = next(t for t in pe.DIRECTORY_ENTRY_RESOURCE.entries if t.id == pefile.RESOURCE_TYPE["RT_BITMAP"])
        data = bitmaps.directory.entries[0].directory.entries[0].data.struct
        at = pe.get_offset_from_rva(data.OffsetToData) + data.Size - 1
        pe.close()
        with open(library, "rb") as f:
            original = f.read()
        changed = original[:at] + bytes([original[at] ^ 0xFF]) + original[at + 1:]
        # (what, the library's bytes or None to leave the file, status, said)
        steps = [("the first check", original, 0, "the library matches its snapshot ("),
                 ("nothing changed", None, 0, "as at the last check"),
                 ("the same bytes written again", original, 0, "as at the last check"),
                 ("one byte changed", changed, 1, "changed: bitmap"),
                 ("the bytes of the last match again", original, 0, "the library matches its snapshot (")]
        for what, content, status, said in steps:
            with self.subTest(what):
                if content is not None:
                    os.remove(library)
                    with open(library, "wb") as f:
                        f.write(content)
                r = record(QORRCJA_RECORD_DLL=library)
                self.assertEqual(status, r.returncode, "%s: %s" % (what, r.stdout + r.stderr))
                self.assertIn(said, r.stdout, what)
        os.remove(library)

    def test_check_after_edits_reports_the_whole_diff(self):
        import pefile
        from qorrcja.shared import model
        fresh_copy()
        source = os.path.join(BUILD, "qorrcja_.dll")
        library = os.path.join(BUILD, "record-test", "edited.dll")
        with open(source, "rb") as f:
            original = f.read()
        pe = pefile.PE(source, fast_load=False)
        bitmaps = next(t for t in pe.DIRECTORY_ENTRY_RESOURCE.entries if t.id == pefile.RESOURCE_TYPE["RT_BITMAP"])

        def last_byte(entry):
            data = entry.directory.entries[0].data.struct
            return pe.get_offset_from_rva(data.OffsetToData) + data.Size - 1, "bitmap %d %04X" % (
                entry.id, entry.directory.entries[0].id)
        first, third, last = (last_byte(bitmaps.directory.entries[k]) for k in (0, 2, -1))
        pe.close()
        # A string of the library, found by its text: its first character
        # changed, and its length made to run past the block's end.
        string = next(i for i in model.items(source) if i.kind == "string" and i.text(0) and len(i.text(0)) > 1)
        text = string.text(0).encode("utf-16-le")
        at = original.find(text)
        self.assertNotEqual(-1, at, "the text of %s in the library" % string.name)
        record_dump = os.path.join(SCRATCH, "qorrcja_.dump.txt")
        with open(record_dump, encoding="utf-8") as f:
            record_text = f.read()
        edited_line = record_text.splitlines()[len(record_text.splitlines()) // 2]
        # The record without the first bitmap, which the library then adds,
        # so that the lines of what comes after it are one item further on.
        recorded = model.items(record_dump)
        gone = next(item for item in recorded if item.name == first[1])
        without = "".join(line + "\n" for item in recorded if item is not gone for line in item.lines)

        def flipped(*offsets):
            data = bytearray(original)
            for offset in offsets:
                data[offset] ^= 0xFF
            return bytes(data)
        overrun = bytearray(original)
        overrun[at - 2:at] = b"\xff\x7f"
        # (what, the library's bytes, the record's dump text, the items listed
        # as changed or None where the diff alone is checked)
        cases = [
            ("one bitmap", flipped(first[0]), record_text, ["changed: " + first[1]]),
            ("two bitmaps far apart", flipped(first[0], last[0]), record_text,
             ["changed: " + first[1], "changed: " + last[1]]),
            # One line between them: one hunk.
            ("two bitmaps one apart", flipped(first[0], third[0]), record_text,
             ["changed: " + first[1], "changed: " + third[1]]),
            ("one string", flipped(at), record_text, ["changed: " + string.name]),
            ("a string block damaged", bytes(overrun), record_text, None),
            ("a line of the record", original, record_text.replace(edited_line + "\n", edited_line + "X\n", 1), None),
            ("an item gone from the record", original, without, ["added: " + gone.name]),
            ("an item gone from the record and a string changed", flipped(at), without,
             ["changed: " + string.name, "added: " + gone.name]),
        ]
        for what, content, record_lines, listed in cases:
            with self.subTest(what):
                with open(library, "wb") as f:
                    f.write(content)
                with open(record_dump, "w", encoding="utf-8") as f:
                    f.write(record_lines)
                r = record(QORRCJA_RECORD_DLL=library)
                self.assertEqual(1, r.returncode, "%s: %s" % (what, r.stdout + r.stderr))
                dumped = subprocess.run([model.dump_program(), library], capture_output=True, text=True,
                                        check=True).stdout
                expected = list(difflib.unified_diff(record_lines.splitlines(), dumped.splitlines(),
                                                     "tests/snapshot/qorrcja_.dump.txt", library, n=2, lineterm=""))
                out = r.stdout.splitlines()
                blank = out.index("")
                diff = out[blank + 1:out.index("", blank + 1)]
                # The hunk headers name the items the hunk changes, after the ranges.
                self.assertEqual(expected, [re.sub(r"^(@@ [^@]* @@) .*", r"\1", line) for line in diff], what)
                if listed is not None:
                    self.assertEqual(listed, out[:blank], what)
        os.remove(library)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
