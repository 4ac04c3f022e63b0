#!/usr/bin/python3
"""Installs a build tree and checks the fill guide it installs
(share/doc/qorrcja/fill-guide.html) against the public headers and a few
hand-written expectations.

    check_fill_guide.py BUILD_DIR WORK_DIR INCLUDE_DIR

Every IDD_ of the headers must have a section, with the kind that the
comment beside its #define gives (page, modal, modeless, or shown by no
component); and some rows, written out here, must read as a component
author needs them: the strings in order with names and numbers, the second
column of a list view, the picture of a page, the magenta rule.
"""
import glob
import html
import os
import re
import shutil
import subprocess
import sys

KINDS = {"page": "property-sheet page", "modal": "modal dialog", "modeless": "modeless window",
         "shown by no component": "not shown"}

# (template, control) -> texts that must appear in that control's first row
# (its fill; headings and pictures follow in tables of their own), in order.
ROWS = [
    (164, "IDC_OUTPUT_MODE", ["ComboBox (COMBOBOX, CBS_SORT)", "sorts its items", "IDS_LCD_OUTPUT_LCD_OFF (1100)", "IDS_LCD_OUTPUT_DUPLICATED (1101)",
                              "IDS_LCD_OUTPUT_SEPARATE (1102)", "IDS_LCD_OUTPUT_LCD_ONLY (1103)"]),
    (164, "IDC_PAGE_PICTURE", ["bitmap IDB_MON_DESKTOP_PANEL_DESKTOP (341)", "magenta", "STM_SETIMAGE"]),
    (150, "IDC_CONTACT_LIST", ["SysListView32", "IDS_CONTACT_LABEL_WEB", "IDS_CONTACT_LABEL_BBS_ISDN",
                               "IDS_CONTACT_WEB_0", "IDS_SUPINFO_NO_INFORMATION", "IDS_CONTACT_FAX_0",
                               "IDS_SUPINFO_NO_INFORMATION"]),
    (152, "IDC_SCREEN_RESOLUTION", ["IDS_RESOLUTION_VALUE", "1024", "768"]),
    (187, "IDC_OPT3D_PROFILE_LIST", ["ComboBoxEx32", "CBS_SORT", "sorts its items", "IDS_OPT3D_GLOBAL_NAME"]),
    (188, "IDC_OPT3D_BROWSE", ["Button", "icon IDI_FOLDER_SEARCH", "SM_CXSMICON", "BM_SETIMAGE"]),
]


def text_of(fragment):
    return html.unescape(re.sub(r"<[^>]+>", " ", fragment)).split()


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, work, include = argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    subprocess.run(["cmake", "--install", build, "--prefix", work], check=True, stdout=subprocess.DEVNULL)
    guide_path = os.path.join(work, "share", "doc", "qorrcja", "fill-guide.html")
    with open(guide_path, encoding="utf-8") as f:
        guide = f.read()
    failures = []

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
            found = text.find(part, at)
            if found < 0:
                failures.append("template %d, %s: expected %r after position %d in %r" % (
                    template, control, part, at, text))
                break
            at = found + len(part)

    # The country box: every name of the range but the four without one.
    countries = [r for r in re.findall(r"<tr>(.*?)</tr>", sections.get(147, ""))
                 if r.startswith("<td><code>IDC_STANDARD_COUNTRY</code>")]
    numbers = [int(n) for n in re.findall(r"IDS_COUNTRY_\w+</code> \((\d+)\)", countries[0])] if countries else []
    expected = [n for n in range(3500, numbers[-1] + 1) if n not in (3556, 3582, 3583, 3671)] if numbers else [1]
    if numbers != expected:
        failures.append("template 147, IDC_STANDARD_COUNTRY: expected %d names from 3500 without 3556, 3582, "
                        "3583, 3671, got %d" % (len(expected), len(numbers)))
    if "(255, 0, 255)" not in guide:
        failures.append("the magenta rule is missing")

    print("%s: %d templates, %d countries" % (os.path.basename(guide_path), len(sections), len(numbers)))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
