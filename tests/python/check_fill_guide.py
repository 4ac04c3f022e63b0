#!/usr/bin/python3
"""Installs a build tree and checks the fill guide it installs
(share/doc/qorrcja/fill-guide.html) against the public headers and a few
hand-written expectations.

    check_fill_guide.py BUILD_DIR WORK_DIR INCLUDE_DIR MINGW_CXX

Every IDD_ of the headers must have a section, with the kind that the
comment beside its #define gives (page, modal, modeless, or shown by no
component); and some rows, written out here, must read as a component
author needs them: the strings in order with names, numbers and texts, the
second column of a list view, the picture of a page, the classes to
register, the magenta rule. Every picture the guide shows must be on the
page's white with no magenta left, and its sample page must compile as
strict C89 against the installed header (mingw-w64).
"""
import base64
import glob
import html
import io
import os
import re
import subprocess
import sys

from PIL import Image

import support

KINDS = {"page": "property-sheet page", "modal": "modal dialog", "modeless": "modeless window",
         "shown by no component": "not shown"}

# (template, control) -> texts that must appear in that control's first row
# (its fill; headings and pictures follow in tables of their own), in order;
# {N} stands for string N's text as the library holds it (read through the
# model).
ROWS = [
    (164, "IDC_OUTPUT_MODE", ["ComboBox (CBS_DROPDOWNLIST, CBS_SORT)", "sorts its items",
                              "IDS_LCD_OUTPUT_LCD_OFF (1100) {1100}",
                              "IDS_LCD_OUTPUT_DUPLICATED (1101) {1101}",
                              "IDS_LCD_OUTPUT_SEPARATE (1102) {1102}",
                              "IDS_LCD_OUTPUT_LCD_ONLY (1103) {1103}"]),
    (164, "IDC_PAGE_PICTURE", ["bitmap IDB_MON_DESKTOP_PANEL_DESKTOP (341)", "magenta", "STM_SETIMAGE"]),
    (150, "IDC_CONTACT_LIST", ["SysListView32", "IDS_CONTACT_LABEL_WEB", "IDS_CONTACT_LABEL_BBS_ISDN",
                               "IDS_CONTACT_WEB_0", "IDS_SUPINFO_NO_INFORMATION", "IDS_CONTACT_FAX_0",
                               "IDS_SUPINFO_NO_INFORMATION"]),
    (152, "IDC_SCREEN_RESOLUTION", ["IDS_RESOLUTION_VALUE", "1024", "768"]),
    (152, "IDC_SCREEN_DEPTH", ["IDS_DEPTH_32BIT (2030)", "in place of the first", "IDS_DEPTH_8BIT (2027) {2027}",
                               "IDS_DEPTH_16BIT (2028)", "IDS_DEPTH_24BIT (2029)"]),
    (187, "IDC_OPT3D_PROFILE_LIST", ["ComboBoxEx32", "CBS_SORT", "ignores CBS_SORT", "IDS_OPT3D_GLOBAL_NAME"]),
    (188, "IDC_OPT3D_BROWSE", ["Button", "icon IDI_FOLDER_SEARCH", "SM_CXSMICON", "BM_SETIMAGE"]),
]


def text_of(fragment):
    return html.unescape(re.sub(r"<[^>]+>", " ", fragment)).split()


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, work, include, mingw_cxx = argv[1:]
    support.installed(build, work, under="")
    guide_path = support.fill_guide(work)
    with open(guide_path, encoding="utf-8") as f:
        guide = f.read()
    failures = []
    os.environ.setdefault("QORRCJA_DUMP", os.path.join(build, "native", "qorrcja-dump"))
    strings = support.strings_of(os.path.join(build, "qorrcja_.dll"))

    sections = {}
    parts = re.split(r'<h2 id="t(\d+)">', guide)
    for number, body in zip(parts[1::2], parts[2::2]):
        sections[int(number)] = body

    declared = 0
    for header in sorted(glob.glob(os.path.join(include, "zetdisplaycomres", "*.h"))):
        for line in open(header, encoding="utf-8"):
            m = re.match(r"#define (IDD_\w+)\s+(\d+)\s+/\* ([a-z ]+?)(:|\s\*/)", line)
            if not m:
                if line.startswith("#define IDD_"):
                    failures.append("%s: no kind beside it: %s" % (os.path.basename(header), line.strip()))
                continue
            declared += 1
            name, number, kind = m.group(1), int(m.group(2)), m.group(3)
            body = sections.get(number)
            if body is None:
                failures.append("%s (%d): no section in the guide" % (name, number))
                continue
            expected = "Kind: %s." % KINDS.get(kind, "?" + kind)
            got = " ".join(text_of(body.split("</p>", 1)[0].split("<p>", 1)[-1]))
            if not got.startswith(expected) or name not in body.split("</h2>", 1)[0]:
                failures.append("%s (%d): expected %r, the guide says %r" % (name, number, expected, got))
    if declared == 0:
        failures.append("no IDD_ found in the headers")
    if len(sections) != declared:
        failures.append("expected %d template sections, the guide has %d" % (declared, len(sections)))

    for template, control, wanted in ROWS:
        rows = [r for r in re.findall(r"<tr>(.*?)</tr>", sections.get(template, ""))
                if r.startswith("<td><code>%s</code>" % control)]
        if not rows:
            failures.append("template %d, %s: expected a row, found none" % (template, control))
            continue
        text = " ".join(text_of(rows[0]))
        at = 0
        for part in wanted:
            # A text as the guide's cell shows it: blanks and line feeds as one blank.
            part = re.sub(r"\{(\d+)\}", lambda m: " ".join(strings[int(m.group(1))].split()), part)
            found = text.find(part, at)
            if found < 0:
                failures.append("template %d, %s: expected %r after position %d in %r" % (
                    template, control, part, at, text))
                break
            at = found + len(part)

    # The country box: every name of the range that the library holds.
    countries = [r for r in re.findall(r"<tr>(.*?)</tr>", sections.get(147, ""))
                 if r.startswith("<td><code>IDC_STANDARD_COUNTRY</code>")]
    numbers = [int(n) for n in re.findall(r"IDS_COUNTRY_\w+</code> \((\d+)\)", countries[0])] if countries else []
    expected = [n for n in range(3500, numbers[-1] + 1) if n in strings] if numbers else [1]
    if numbers != expected:
        failures.append("template 147, IDC_STANDARD_COUNTRY: expected the %d names the library holds from 3500, "
                        "got %d: %s" % (len(expected), len(numbers), sorted(set(expected) ^ set(numbers))))
    if "(255, 0, 255)" not in guide:
        failures.append("the magenta rule is missing")

    # The classes each template needs registered, as the library holds its controls.
    for template, wanted in ((107, "ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES"),
                             (187, "ICC_TAB_CLASSES | ICC_TREEVIEW_CLASSES | ICC_USEREX_CLASSES"),
                             (152, "ICC_BAR_CLASSES")):
        m = re.search(r"Register first.*?\): <code>([^<]*)</code>", sections.get(template, ""))
        got = html.unescape(m.group(1)) if m else None
        if got != wanted:
            failures.append("template %d: expected the classes %r, got %r" % (template, wanted, got))

    # Each picture: the top-left pixel as stored where it is not magenta (the
    # logo on white, the button's pointer on grey), the page's white where
    # it was; no magenta left, and more than its background.
    top_left = {"IDB_MAKER_LOGO": (255, 255, 255), "IDB_POINTER_TRIANGLE": (192, 192, 192)}
    pictures = re.findall(r'<img class="picture" alt="(\w+)" width="(\d+)" height="(\d+)" '
                          r'src="data:image/bmp;base64,([^"]+)">', guide)
    for name, width, height, data in pictures:
        image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
        pixels = list(image.getdata())
        if image.size != (int(width), int(height)):
            failures.append("%s: expected %sx%s, the picture is %dx%d" % (name, width, height, *image.size))
        if (255, 0, 255) in pixels:
            failures.append("%s: expected no magenta, got %d magenta pixels" % (name, pixels.count((255, 0, 255))))
        expected = top_left.get(name, (255, 255, 255))
        if pixels[0] != expected or len(set(pixels)) < 2:
            failures.append("%s: expected %r at the top left and a picture on it, got %r and %d colours"
                            % (name, expected, pixels[0], len(set(pixels))))
    named = sorted(name for name, _, _, _ in pictures)
    expected_pictures = ["IDB_MAKER_LOGO", "IDB_MON_DESKTOP", "IDB_MON_DESKTOP_PANEL_DESKTOP",
                         "IDB_MON_DESKTOP_TV_DESKTOP", "IDB_MON_VIDEO_PLAYER_CAMCORDER", "IDB_POINTER_TRIANGLE"]
    if named != expected_pictures:
        failures.append("expected the pictures %s, the guide shows %s" % (expected_pictures, named))

    # The sample page compiles against the installed header.
    samples = re.findall(r'<code class="sample">(.*?)</code>', guide, re.S)
    if len(samples) != 1:
        failures.append("expected one sample page, got %d" % len(samples))
    else:
        sample = os.path.join(work, "sample_page.c")
        with open(sample, "w", encoding="utf-8") as f:
            f.write(html.unescape(samples[0]))
        compiled = subprocess.run([mingw_cxx, "-x", "c", "-std=c89", "-pedantic", "-Wall", "-Wextra", "-Werror",
                                   "-fsyntax-only", "-I" + os.path.join(work, "include"), sample],
                                  capture_output=True, text=True)
        if compiled.returncode != 0:
            failures.append("expected the sample page to compile, got:\n" + compiled.stderr)

    print("%s: %d templates, %d countries, %d pictures" % (os.path.basename(guide_path), len(sections), len(numbers),
                                                          len(pictures)))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
