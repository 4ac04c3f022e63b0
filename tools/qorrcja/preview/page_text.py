"""Reads what a catalogue page shows once its script has run (the page as
headless Chromium dumps it), for the preview's tests: the text of each element
with an id, the numbers of the dialogs, strings and images listed, each string
row and whether the search hid it, the filled and opened pictures, the
findings listed with each dialog and the page's counts of findings by kind.
"""
import html.parser

def resource_id(value):
    """A data-id as the manifest has it: a number, or a named resource's
    name."""
    return int(value) if value.isdigit() else value


# Elements that have no end tag.
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}


class PageText(html.parser.HTMLParser):
    def __init__(self, dump):
        super().__init__()
        self.by_id = {}        # element id: its text
        self.ids = []          # every element id, in page order, repeats included
        self.places = {}       # kind of item: the ids of its elements, in page order
        self.rows = {}         # string number: whether the row is hidden
        self.findings = []     # (dialog number, kind, text)
        self.kind_counts = {}  # kind: the count the page shows
        self.items = {}        # kind of item (dialog, string, bitmap, ...): the numbers listed
        self.pictures = {}     # "filled" or "open": the dialog pictures of that class shown
        self.ready = False
        self._open = []        # [tag, attributes, pieces of text]
        self.feed(dump)
        self.close()

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "body" and a.get("data-ready") == "yes":
            self.ready = True
        if a.get("class") == "string" and "data-id" in a:
            self.rows[int(a["data-id"])] = "hidden" in a
        if "id" in a:
            self.ids.append(a["id"])
        if "data-id" in a:
            kind = a.get("data-kind") or a.get("class")
            self.items.setdefault(kind, []).append(resource_id(a["data-id"]))
            self.places.setdefault(kind, []).append(a.get("id"))
        if tag == "img" and a.get("class") in ("filled", "open"):
            self.pictures.setdefault(a["class"], set()).add(a["src"])
        if tag not in VOID:
            self._open.append([tag, a, []])

    def handle_data(self, data):
        for element in self._open:
            element[2].append(data)

    def handle_endtag(self, tag):
        while self._open:
            name, a, pieces = self._open.pop()
            self._closed(name, a, "".join(pieces))
            if name == tag:
                break

    def _closed(self, tag, a, text):
        if "id" in a:
            self.by_id[a["id"]] = text
        if a.get("class") == "finding":
            dialog = next(resource_id(e[1]["data-id"]) for e in reversed(self._open) if e[1].get("class") == "dialog")
            self.findings.append((dialog, a["data-kind-name"], text))
        if a.get("class") == "finding-kind":
            self.kind_counts[a["data-kind-name"]] = int(self._count)
        if a.get("class") == "count":
            self._count = text

    def shown_strings(self):
        return {n for n, hidden in self.rows.items() if not hidden}
