// The catalogue page's script (tools/qorrcja/preview/page.html): builds the index
// and the lists of dialogs, strings, images and findings from the page's
// data, the preview's manifest (tools/preview/manifest.schema.json) with each
// dialog's findings, and runs the search of the strings; a review's Changes
// section is built by review.js, which follows this script. Every text of the
// data is placed as text (textContent, attributes), never as markup.
"use strict";
const data = JSON.parse(document.getElementById("catalogue").textContent);
function el(tag, attrs, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
  for (const c of children) e.append(c);
  return e;
}
function hex(n) { return "0x" + (n >>> 0).toString(16).toUpperCase().padStart(4, "0"); }

// A dialog's findings, as listed under its pictures.
function findingList(d) {
  const list = el("ul", {"class": "findings"});
  for (const f of d.findings || []) list.append(el("li", {"class": "finding", "data-kind-name": f.kind}, f.text));
  return list;
}

// A template's controls as text, in template order: id, class, text and
// rectangles (dialog units, and pixels in the client area where created).
function controlTable(d) {
  const body = el("tbody");
  d.controls.forEach((c, i) => {
    const text = {"class": "text"};
    if (d.locale) text.lang = d.locale;
    body.append(el("tr", {"class": "control", "data-position": String(i + 1), "data-control": String(c.id)},
      el("td", {}, String(c.id)), el("td", {}, c["class"]), el("td", text, c.text === undefined ? "" : c.text),
      el("td", {}, c.du.join(", ")), el("td", {}, c.px ? c.px.join(", ") : "not created"),
      el("td", {}, c.hidden ? "hidden" : "")));
  });
  return el("details", {"class": "controls"}, el("summary", {}, "Controls (" + d.controls.length + ")"),
    el("table", {}, el("thead", {}, el("tr", {}, ...["Id", "Class", "Text", "Dialog units", "Pixels", ""].map(
      h => el("th", {}, h)))), body));
}

// A resource as the page heads it: its label ("dialog 200 0409") with a
// capital.
function title(r) { return r.label.charAt(0).toUpperCase() + r.label.slice(1); }
// Numbered resources by number, then named ones by name, each in the order
// of its languages.
function byResource(a, b) {
  const named = (typeof a.id === "string") - (typeof b.id === "string");
  if (named) return named;
  if (a.id !== b.id) return typeof a.id === "string" ? (a.id < b.id ? -1 : 1) : a.id - b.id;
  return (a.lang || 0) - (b.lang || 0);
}

// Every template in number order, each of its languages apart; one the
// dialog manager could not create has its place with that finding and no
// picture.
const dialogs = document.getElementById("dialog-list");
const allDialogs = data.dialogs.concat(data.failed || []).sort(byResource);
// The index: one row per template and language, each a link to its place.
const index = document.getElementById("dialog-index");
for (const d of allDialogs) {
  const caption = {"class": "caption"};
  if (d.locale) caption.lang = d.locale;
  const kinds = {};
  for (const f of d.findings || []) kinds[f.kind] = (kinds[f.kind] || 0) + 1;
  const found = Object.entries(kinds).map(([k, n]) => n + " " + k).join(", ");
  index.append(el("tr", {"class": "index-row", "data-key": d.key},
    el("td", {}, el("a", {"href": "#" + d.key}, title(d))),
    el("td", {}, typeof d.id === "string" ? d.id : ""),
    el("td", caption, d.caption || ""),
    el("td", {}, d.error !== undefined ? "not created" : (d.kind || "")),
    el("td", {"class": "findings"}, found)));
}
for (const d of allDialogs) {
  const place = {"class": "dialog", "id": d.key, "data-id": d.id, "data-lang": d.lang};
  // The template's texts are in its own language, the page's in English.
  const caption = {"class": "caption"};
  if (d.locale) caption.lang = d.locale;
  if (d.error !== undefined) {
    const box = el("section", place, el("h3", {}, title(d) + ": not created"));
    box.append(findingList(d));
    dialogs.append(box);
    continue;
  }
  const meta = (d.kind === "page" ? "property-sheet page, tab \u201c" + d.tabLabel + "\u201d; " : "")
    + d.du[2] + " x " + d.du[3] + " dialog units = " + d.client[0] + " x " + d.client[1] + " px; "
    + d.font + " " + d.points + " pt; " + (d.extended ? "extended" : "standard") + " template";
  const box = el("section", place,
    el("h3", {}, title(d) + ": ", el("span", caption, d.caption)),
    el("div", {"class": "meta"}, meta));
  const empty = el("img", {"src": d.picture, "alt": d.label, "class": "template", "width": d.window[2], "height": d.window[3]});
  if (d.filled) {
    // The template as it is and as its component fills it, side by side,
    // then the filled dialog with each drop-down list open.
    const f = d.filled;
    const row = el("div", {"class": "pictures"},
      el("figure", {}, empty, el("figcaption", {}, "As the template leaves it")),
      el("figure", {}, el("img", {"src": f.picture, "alt": d.label + " filled", "class": "filled",
                                  "width": f.window[2], "height": f.window[3]}),
         el("figcaption", {}, "Filled as its component fills it")));
    for (const o of f.open) {
      row.append(el("figure", {},
        el("img", {"src": o.picture, "alt": d.label + " filled, list " + o.control + " open",
                   "class": "open", "data-control": o.control, "width": o.rect[2], "height": o.rect[3]}),
        el("figcaption", {}, "Filled, with the list of control " + o.control + " open")));
    }
    box.append(row);
  } else {
    box.append(empty);
  }
  if (d.findings && d.findings.length) box.append(findingList(d));
  box.append(controlTable(d));
  if (d.pictureAll) {
    box.append(el("div", {"class": "meta"}, "With every hidden control shown:"),
      el("img", {"src": d.pictureAll, "alt": d.label + " with hidden controls shown",
                 "class": "all", "width": d.window[2], "height": d.window[3]}));
  }
  dialogs.append(box);
}
document.getElementById("dialog-count").textContent = allDialogs.length;

// The dialogs each string is shown in, as their components fill them.
const shownIn = {};
for (const d of allDialogs) {
  for (const c of (d.filled && d.filled.controls) || []) {
    for (const item of c.items.concat(c.alternatives || [])) {
      for (const n of item.strings || []) {
        const places = shownIn[n] = shownIn[n] || [];
        if (!places.includes(d)) places.push(d);
      }
    }
  }
}
const strings = document.getElementById("string-list");
for (const s of data.strings) {
  const text = {"class": "text"};
  if (s.locale) text.lang = s.locale;
  const where = el("td", {"class": "shown-in"});
  (shownIn[s.id] || []).filter(d => d.lang === s.lang || shownIn[s.id].every(e => e.lang !== s.lang))
    .forEach((d, i) => { if (i) where.append(", "); where.append(el("a", {"href": "#" + d.key}, title(d))); });
  strings.append(el("tr", {"class": "string", "id": s.key, "data-id": s.id, "data-lang": s.lang},
    el("td", {}, String(s.id)), el("td", {}, hex(s.lang)), el("td", text, s.text), where));
}
document.getElementById("string-count").textContent = data.strings.length;

// A query of digits finds numbers that start with it; any query finds texts
// that contain it, ignoring the width of kana and Latin letters and case (and
// as typed, so that a part of a half-width kana with its voicing mark, which
// folding joins to one letter, still finds the text).
function fold(t) { return t.normalize("NFKC").toLowerCase(); }
// The search looks through everything the page lists: strings by number and
// text, dialogs by id, caption, control ids and texts and findings, and a
// review's changes by their texts (versions among them).
function matches(text, query, q) {
  return fold(text).includes(q) || text.toLowerCase().includes(query.toLowerCase());
}
function search(query) {
  query = query.trim();
  const q = fold(query);
  let shown = 0;
  Array.from(strings.children).forEach((row, i) => {
    const s = data.strings[i];
    const hit = q === "" || (/^[0-9]+$/.test(q) && String(s.id).startsWith(q)) || matches(s.text, query, q);
    row.hidden = !hit;
    if (hit) shown++;
  });
  document.getElementById("search-count").textContent =
    q === "" ? "" : (shown ? shown + " found" : "no string matches");
  let dialogsShown = 0;
  allDialogs.forEach((d, i) => {
    const hit = q === "" || matches(dialogText[i], query, q);
    dialogs.children[i].hidden = !hit;
    index.children[i].hidden = !hit;
    if (hit) dialogsShown++;
  });
  let changesShown = 0;
  for (const c of document.querySelectorAll("#changes .change")) {
    const hit = q === "" || matches(c.textContent, query, q);
    c.hidden = !hit;
    if (hit) changesShown++;
  }
  document.getElementById("search-dialogs").textContent = q === "" ? "" :
    dialogsShown + " of " + allDialogs.length + " dialogs" + (data.changes ? ", " + changesShown + " changes" : "");
}
// What the search finds a dialog by, as one text.
const dialogText = allDialogs.map(d => [String(d.id), d.label, d.caption || "", d.error || ""]
  .concat((d.controls || []).map(c => c.id + " " + c["class"] + " " + (c.text || "")))
  .concat((d.findings || []).map(f => f.kind + " " + f.text)).join("\n"));
const input = document.getElementById("search");
input.addEventListener("input", () => search(input.value));

// The findings of the dialogs the page shows, counted by kind; a kind with
// none is listed too, to show that it was looked for.
const kinds = document.getElementById("finding-kinds");
let findings = 0;
for (const kind of data.findingKinds) {
  let n = 0;
  for (const d of allDialogs)
    n += (d.findings || []).filter(f => f.kind === kind).length;
  findings += n;
  kinds.append(el("tr", {"class": "finding-kind", "data-kind-name": kind},
    el("td", {}, kind), el("td", {"class": "count"}, String(n))));
}
document.getElementById("finding-count").textContent = findings;

// Each picture at 1:1 and enlarged; one the readers cannot decode has its
// place with the reason.
function images(list, kind) {
  const box = document.getElementById(kind + "-list");
  for (const i of list) {
    const what = title(i);
    const place = {"class": "image", "data-kind": kind, "data-id": i.id, "data-lang": i.lang, "id": i.key};
    if (i.notPictured !== undefined) {
      box.append(el("figure", place, el("figcaption", {"class": "not-pictured"},
        what + ": not pictured: " + i.notPictured)));
      continue;
    }
    const scale = Math.max(i.width, i.height) <= 64 ? 4 : 2;
    const extra = i.hotSpot ? ", hot spot " + i.hotSpot[0] + "," + i.hotSpot[1] : "";
    box.append(el("figure", place,
      el("img", {"src": i.file, "width": i.width, "height": i.height, "alt": what}),
      el("img", {"src": i.file, "class": "big", "width": i.width * scale, "height": i.height * scale,
                 "alt": what + " enlarged"}),
      el("figcaption", {}, what + ": " + i.width + " x " + i.height + ", " + i.bits + " bits per pixel" + extra)));
  }
  document.getElementById(kind + "-count").textContent = list.length;
}
images(data.bitmaps, "bitmap");
images(data.icons, "icon");
images(data.cursors, "cursor");
if (data.changes) renderChanges(data.changes);
startReviewerPage();
const start = new URLSearchParams(location.search).get("q");
if (start) { input.value = start; search(start); }
// The browser looked for the address's fragment before the script built the
// element it names.
if (location.hash) {
  const target = document.getElementById(decodeURIComponent(location.hash.slice(1)));
  if (target) target.scrollIntoView();
}
document.body.setAttribute("data-ready", "yes");
