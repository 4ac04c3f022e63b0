#!/usr/bin/env python3
"""The release review of damaged libraries: for each kind of damage (a
string block, a data entry outside the file, a 4 GB size, a template, an
RLE bitmap, a PNG icon), a damaged new build against the sound library and
the sound library against a damaged old build. Each review exits 0 with its
page and no traceback; the damaged resource is malformed (never changed,
added or removed) with the readers' reason, and nothing else differs but
an icon group showing its image malformed. Each
catalogue lists the resources the readers list. Each library is rendered
once: the review keeps the catalogues it rendered.

    test_damaged_review.py BUILD_DIR LIBRARY FORMATS_FIXTURE   (needs Wine)
"""
import os
import subprocess
import sys
import tempfile
import unittest

import damaged_fixtures
import support
from qorrcja.shared import model, preview_manifest

HERE = os.path.dirname(os.path.abspath(__file__))
REVIEW = os.path.join(HERE, "..", "..", "tools", "review", "review.sh")
KINDS = ("string block whose first count runs past it", "icon image whose data lies outside the file",
         "string block of a 4 GB size", "dialog of 65535 controls", "run-past-its-row",
         "png-with-a-damaged-deflate-stream")


class DamagedReview(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.build = os.path.abspath(sys.argv[1])
        cls.temp = tempfile.TemporaryDirectory()
        library, fixture = sys.argv[2], sys.argv[3]
        cls.cases = [(name, data, library) for name, data in damaged_fixtures.library_cases(library)
                     if name in KINDS]
        cls.cases += [(name, data, fixture) for name, data in damaged_fixtures.fixture_cases(fixture)
                      if name in KINDS]

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def review(self, old, new, out):
        run = subprocess.run([REVIEW, "--new", new, "--out", out, old, self.build], capture_output=True, text=True,
                             env=dict(os.environ, JOBS="4"))
        self.assertEqual(0, run.returncode, run.stderr)
        self.assertNotIn("Traceback", run.stderr)
        self.assertTrue(os.path.exists(os.path.join(out, "index.html")), "a page")
        with open(os.path.join(out, "changes.txt"), encoding="utf-8") as f:
            text = f.read()
        return text

    def test_a_damaged_build_on_either_side_is_malformed_and_the_rest_compared(self):
        for i, (name, data, sound) in enumerate(self.cases):
            path = os.path.join(self.temp.name, "damaged-%d.dll" % i)
            with open(path, "wb") as f:
                f.write(data)
            library = model.load(path)
            reasons = {r.reason for r in library.resources if r.malformed}
            images = {"icon %s" % r.id for r in library.resources if r.malformed and r.type == model.types().ICON}
            for side, old, new in (("new", sound, path), ("old", path, sound)):
                with self.subTest(name, damaged=side):
                    out = os.path.join(self.temp.name, "review-%d-%s" % (i, side))
                    text = self.review(old, new, out)
                    # What the report lists first, a line each: the damage as
                    # malformed, and an icon group whose entry of the damaged
                    # image differs as changed.
                    listed = text.split("\n\n")[1].splitlines()
                    self.assertTrue(listed, "the damage listed")
                    for line in listed:
                        state, what = line.split(": ", 1)
                        if state != "malformed":
                            entries = {l[1:].split(": ")[1] for l in text.splitlines()
                                       if l[:1] in "+-" and l[1:].startswith(what + " entry ")}
                            self.assertEqual(("changed", "icon-group"), (state, what.split()[0]), line)
                            self.assertTrue(entries and entries <= images, "%s: entries of %s" % (line, images))
                    for reason in reasons:
                        self.assertIn(reason, text, "the readers' reason in the report")
                    # Both catalogues list what the readers list.
                    for catalogue, listed_library in ((out, new), (os.path.join(out, "old"), old)):
                        self.assertEqual(support.model_listing(library if listed_library == path else
                                                               model.load(listed_library)),
                                         support.catalogue_listing(preview_manifest.load(catalogue)),
                                         "the model's resources, then the catalogue's (%s)" % listed_library)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
