#!/usr/bin/python3
"""Builds the release archive of a build tree with cpack and checks it.

    check_archive.py BUILD_DIR WORK_DIR VERSION

The archive must be WORK_DIR/qorrcja-VERSION.zip, holding under
qorrcja-VERSION/ exactly the files that `cmake --install` puts in a prefix,
byte for byte, plus SHA256SUMS, whose lines ("SUM  PATH", sorted by path)
name every other file with its SHA-256.
"""
import hashlib
import os
import subprocess
import sys
import zipfile

import support


def tree(root):
    files = {}
    for folder, _, names in os.walk(root):
        for n in names:
            path = os.path.join(folder, n)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root).replace(os.sep, "/")] = f.read()
    return files


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, work, version = argv[1:]
    install = support.installed(build, work)
    subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", work],
                   check=True, stdout=subprocess.DEVNULL)

    failures = []
    name = "qorrcja-%s.zip" % version
    top = "qorrcja-%s/" % version
    with zipfile.ZipFile(os.path.join(work, name)) as z:
        entries = {i.filename: i for i in z.infolist() if not i.is_dir()}
        outside = [n for n in entries if not n.startswith(top)]
        if outside:
            failures.append("entries outside %s: %s" % (top, outside))
        archived = {n[len(top):]: z.read(n) for n in entries if n.startswith(top)}
    installed = tree(install)
    if "SHA256SUMS" in installed:
        failures.append("a plain install writes SHA256SUMS")
    sums = archived.pop("SHA256SUMS", None)
    if set(archived) != set(installed):
        failures.append("archive and install tree differ: only archived %s, only installed %s" % (
            sorted(set(archived) - set(installed)), sorted(set(installed) - set(archived))))
    failures += ["%s differs from the installed file" % n for n in sorted(set(archived) & set(installed))
                 if archived[n] != installed[n]]
    if sums is None:
        failures.append("no SHA256SUMS")
    else:
        expected = "".join("%s  %s\n" % (hashlib.sha256(archived[n]).hexdigest(), n) for n in sorted(archived))
        if sums.decode() != expected:
            failures.append("SHA256SUMS is\n%s\nexpected\n%s" % (sums.decode(), expected))

    print("%s: %d files and SHA256SUMS" % (name, len(archived)))
    for n in sorted(archived):
        print("  %s%s %d bytes" % (top, n, len(archived[n])))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
