#!/usr/bin/env python3
"""The preview of damaged libraries: one damage of each kind, made with the
damaged corpus's machinery (make_damaged.py on the built library,
damaged_fixtures.py on the formats fixture). Each copy the readers accept
has a catalogue in which the damaged resource is listed in its place with
the readers' reason, read apart from the preview through the model, and
everything else is pictured; a copy they refuse whole is refused in one line
in their words.

    test_damaged_preview.py BUILD_DIR LIBRARY FORMATS_FIXTURE   (needs Wine)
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
RENDER = os.path.join(HERE, "..", "..", "tools", "preview", "render.sh")


def listed(manifest, r):
    """Where the manifest lists a refused resource, and with what reason."""
    lang = r.lang
    for d in manifest["failed"]:
        if d["id"] == r.id and d["lang"] == lang:
            return d["error"]
    for kind in ("bitmaps", "icons", "cursors"):
        for image in manifest[kind]:
            if image["id"] == r.id and image["lang"] == lang and "notPictured" in image:
                return image["notPictured"]
    for refused in manifest.get("refused", []):
        if refused["reason"] == r.reason:
            return refused["reason"]
    return None


class DamagedPreview(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.build = os.path.abspath(sys.argv[1])
        cls.temp = tempfile.TemporaryDirectory()
        cls.cases = damaged_fixtures.library_cases(sys.argv[2]) + damaged_fixtures.fixture_cases(sys.argv[3])

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_each_damage_is_listed_in_its_place_and_the_rest_pictured(self):
        for i, (name, data) in enumerate(self.cases):
            with self.subTest(name):
                path = os.path.join(self.temp.name, "damaged-%d.dll" % i)
                out = os.path.join(self.temp.name, "preview-%d" % i)
                with open(path, "wb") as f:
                    f.write(data)
                try:
                    library = model.load(path)
                except model.ModelError as refused:
                    library, why = None, str(refused)
                run = subprocess.run([RENDER, self.build, path, out], capture_output=True, text=True,
                                     env=dict(os.environ, JOBS="4"))
                if library is None:
                    self.assertEqual(1, run.returncode, run.stderr)
                    self.assertEqual(["render.sh: %s" % why], run.stderr.splitlines()[-1:])
                    continue
                self.assertEqual(0, run.returncode, run.stderr)
                self.assertNotIn("Traceback", run.stderr)
                self.assertTrue(os.path.exists(os.path.join(out, "index.html")), "a catalogue")
                manifest = preview_manifest.load(out)
                # The catalogue lists what the readers list, no more, no less.
                self.assertEqual(support.model_listing(library), support.catalogue_listing(manifest),
                                 "the model's resources, then the catalogue's")
                malformed = [r for r in library.resources if r.malformed]
                self.assertTrue(malformed, "the readers mark the damage")
                for r in malformed:
                    self.assertEqual(r.reason, listed(manifest, r), "%s %s listed with the readers' reason"
                                     % (r.type_name, r.id))
                # Everything else is pictured: every dialog the readers read
                # was created, every picture they read has its file.
                dialogs = [r for r in library.resources
                           if model.names().constant(r.type) == "RT_DIALOG" and not r.malformed]
                self.assertEqual(len(dialogs), len(manifest["dialogs"]), "every sound dialog pictured")
                refused = {(r.id, r.lang) for r in malformed}
                for kind in ("bitmaps", "icons"):
                    for image in manifest[kind]:
                        if (image["id"], image["lang"]) not in refused:
                            self.assertIn("file", image, image["label"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
