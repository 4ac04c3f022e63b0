// The review's Changes section (tools/qorrcja/review/review.py writes its data, the
// page's data holds it as "changes"), built at the top of the catalogue page
// by page.js with the same helpers: every text is placed as text, and a link
// goes only to a place of this folder's pages.

// A link the review names, or its text alone: an address with a scheme of
// its own (javascript:, http:) is never made a link.
function reviewLink(link) {
  if (link.href === undefined || /^\s*[a-z][a-z0-9+.-]*:/i.test(link.href)) return document.createTextNode(link.text);
  return el("a", {"href": link.href}, link.text);
}

function changeFields(fields) {
  const pre = el("pre", {"class": "fields"});
  fields.forEach(([sign, line], i) => {
    if (i) pre.append("\n");
    pre.append(el("span", {"class": sign === "-" ? "gone-line" : "came-line"}, sign + " " + line));
  });
  return pre;
}

function changeFigure(f) {
  const attrs = {"src": f.src, "class": f["class"], "alt": f.alt};
  if (f.width !== undefined) { attrs.width = f.width; attrs.height = f.height; }
  return el("figure", {}, el("img", attrs), el("figcaption", {}, f.caption));
}

function notPictured(side, reason) {
  return el("p", {"class": "not-pictured", "data-side": side},
    (side === "old" ? "Before" : "After") + ": not pictured: " + reason + ".");
}

function wherePlaces(places) {
  const out = document.createDocumentFragment();
  if (!places.length) { out.append("shown in no dialog the fill map fills"); return out; }
  places.forEach(([link, what], i) => {
    if (i) out.append("; ");
    out.append(reviewLink(link), ", " + what);
  });
  return out;
}

function changeTable(heads, tbody) {
  return el("table", {}, el("thead", {}, el("tr", {}, ...heads.map(h => el("th", {}, h)))), tbody);
}

function renderChanges(c) {
  const section = el("section", {"id": "changes"}, el("h2", {}, "Changes"),
    el("p", {"class": "against"}, "From ", el("code", {}, c.oldLabel), " to ", el("code", {}, c.newLabel),
       "; the old build\u2019s catalogue is in ", el("a", {"href": "old/index.html"}, "old/index.html"),
       ", the same report as text in ", el("a", {"href": "changes.txt"}, "changes.txt"), "."));
  document.getElementById("changes-place").replaceWith(section);
  if (c.none) {
    section.append(el("p", {"class": "no-changes"}, "No changes."));
    return;
  }
  if (c.counts) {
    const body = el("tbody");
    for (const [kind, counts] of c.counts.rows) {
      body.append(el("tr", {"class": "count", "data-kind": kind}, el("td", {}, kind),
        ...counts.map((n, i) => el("td", {"class": c.counts.states[i]}, String(n)))));
    }
    const table = changeTable(["Type"].concat(c.counts.states.map(s => s.charAt(0).toUpperCase() + s.slice(1))), body);
    table.setAttribute("class", "counts");
    section.append(table);
  } else {
    section.append(el("p", {"class": "meta"}, "No resource changed."));
  }
  if (c.dialogs.length) {
    section.append(el("h3", {"id": "changes-dialogs"}, "Dialogs (" + c.dialogs.length + ")"));
    for (const d of c.dialogs) {
      const box = el("div", {"class": "change", "data-kind": "dialog", "data-id": String(d.id), "data-change-id": d.key,
                             "data-lang": d.lang === null ? "" : String(d.lang), "data-change": d.state},
        el("h4", {}, reviewLink(d.link), " (" + d.what + ")"));
      for (const [side, reason] of d.notPictured) box.append(notPictured(side, reason));
      if (d.why !== null) box.append(el("p", {"class": "why"}, "The template is unchanged; it " + d.why + "."));
      for (const p of d.pictures) {
        const row = el("div", {"class": "pictures", "data-picture": p.key}, ...p.figures.map(changeFigure));
        if (p.box) row.setAttribute("data-box", p.box.join(","));
        box.append(row);
        if (p.same.length)
          box.append(el("p", {"class": "same-change meta"}, "The same change in: " + p.same.join("; ").toLowerCase() + "."));
      }
      if (d.unchanged) box.append(el("p", {"class": "meta"}, "Unchanged: " + d.unchanged + "."));
      for (const f of d.fields) box.append(changeFields(f));
      if (d.anchor) box.id = "change-" + d.anchor;
      if (d.findings.length) {
        box.append(el("ul", {"class": "change-findings"}, ...d.findings.map(f =>
          el("li", {}, el("a", {"href": f.href}, "Finding " + f.text)))));
      }
      section.append(box);
    }
  }
  if (c.strings.length) {
    section.append(el("h3", {"id": "changes-strings"}, "Strings (" + c.strings.length + ")"));
    const body = el("tbody");
    const text = t => el("td", {"class": t === null ? "text none" : "text"}, t === null ? "" : t);
    for (const s of c.strings) {
      body.append(el("tr", {"class": "change", "data-kind": "string", "data-id": s.number, "data-change": s.state,
                            "data-change-id": s.key},
        el("td", {}, reviewLink(s.link)), el("td", {}, s.state), text(s.old), text(s.new),
        el("td", {"class": "where"}, wherePlaces(s.places))));
    }
    section.append(changeTable(["No.", "Change", "Before", "After", "Where it is shown", "Verdict"], body));
  }
  if (c.images.length) {
    section.append(el("h3", {"id": "changes-images"}, "Images (" + c.images.length + ")"));
    for (const i of c.images) {
      const row = el("div", {"class": "pictures"});
      for (const f of i.figures) row.append(f.notPictured !== undefined ? notPictured(f.side, f.notPictured) : changeFigure(f));
      if (i.box) row.setAttribute("data-box", i.box.join(","));
      section.append(el("div", {"class": "change", "data-kind": i.kind, "data-id": String(i.number),
                                "data-change": i.state, "data-change-id": i.key},
        el("h4", {}, reviewLink(i.link), " (" + i.state + ")"), row,
        el("p", {"class": "meta"}, "Where: ", wherePlaces(i.places)), changeFields(i.fields)));
    }
  }
  if (c.versions.length) {
    section.append(el("h3", {"id": "changes-version"}, "Version block (" + c.versions.length + " fields)"));
    const body = el("tbody");
    for (const [name, field, old, now] of c.versions) {
      body.append(el("tr", {"class": "change", "data-kind": "version-field", "data-change-id": "version " + field},
        el("td", {}, name),
        el("td", {"class": "field"}, field), el("td", {"class": "old"}, old || ""),
        el("td", {"class": "new"}, now || "")));
    }
    section.append(changeTable(["Resource", "Field", "Before", "After", "Verdict"], body));
  }
  if (c.others.length) {
    section.append(el("h3", {"id": "changes-other"}, "Other (" + c.others.length + ")"));
    for (const o of c.others) {
      section.append(el("div", {"class": "change", "data-kind": o.kind, "data-change": o.state, "data-change-id": o.key},
        el("h4", {}, o.name + " (" + o.state + ")"), changeFields(o.fields)));
    }
  }
  section.append(el("h3", {"id": "changes-findings"},
    "Findings: " + c.appeared.length + " appeared, " + c.gone.length + " went away"));
  for (const [list, cls, head] of [[c.appeared, "appeared", "Appeared:"], [c.gone, "gone", "Went away:"]]) {
    if (!list.length) continue;
    section.append(el("p", {}, head), el("ul", {"class": "findings-" + cls},
      ...list.map(f => {
        const item = el("li", {"class": "finding-change " + cls, "id": f.id}, ...(f.link ? [reviewLink(f.link)] : []), f.text);
        if (f.change) item.append(" (", el("a", {"href": f.change, "class": "to-change"}, "the change"), ")");
        return item;
      })));
  }
}
