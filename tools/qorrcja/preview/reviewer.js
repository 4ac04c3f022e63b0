// The reviewer's tools on the catalogue and review page (page.html), after
// page.js and review.js have built it: control ids and findings drawn over
// the dialogs' pictures, findings and their boxes linked both ways, blink,
// onion skin and zoom between a change's before and after, next and previous
// change by buttons and keys, and each change's verdict, kept in the
// browser and exported as a file the review reads back (--verdicts).

// A control as its template line shows it.
function templateLine(c) {
  return "CONTROL " + JSON.stringify(c.text === undefined ? "" : c.text) + ", " + c.id + ", " +
    JSON.stringify(c["class"]) + ", 0x" + (c.style >>> 0).toString(16).toUpperCase() + ", " + c.du.join(", ");
}

function box(cls, x, y, w, h) {
  const b = el("div", {"class": cls});
  b.style.left = x + "px";
  b.style.top = y + "px";
  b.style.width = w + "px";
  b.style.height = h + "px";
  return b;
}

// Over a picture of a dialog (the template's, or the filled one): every
// created control's rectangle with its id and class, in a layer the overlay
// switch shows.
function overlayLayer(section, d, img, which) {
  const frame = el("div", {"class": "frame"});
  img.replaceWith(frame);
  const layer = el("div", {"class": "overlay", "data-dialog": d.key, "data-picture": which});
  frame.append(img, layer);
  const [ox, oy] = d.clientOrigin;
  d.controls.forEach(c => {
    if (!c.px) return;
    const b = box("control-box", ox + c.px[0], oy + c.px[1], c.px[2], c.px[3]);
    b.setAttribute("data-control", String(c.id));
    b.title = templateLine(c);
    b.append(el("span", {"class": "control-label"}, c.id + " " + c["class"]));
    b.addEventListener("mouseenter", () => showLine(section, c));
    b.addEventListener("click", () => showLine(section, c));
    layer.append(b);
  });
  return {frame, layer};
}

// Over each dialog's pictures: the controls, and the controls each finding
// is about with the room their texts need; a finding about a text the
// component fills in is drawn on the filled picture, the others on the
// template's.
function drawOverlays() {
  allDialogs.forEach((d, i) => {
    if (d.error !== undefined || !d.controls) return;
    const section = dialogs.children[i];
    const img = section.querySelector("img.template");
    if (!img) return;
    const template = overlayLayer(section, d, img, "template");
    const filledImg = section.querySelector("img.filled");
    const filled = filledImg ? overlayLayer(section, d, filledImg, "filled") : null;
    const [ox, oy] = d.clientOrigin;
    const at = {}, byId = {};
    d.controls.forEach((c, n) => {
      if (!c.px) return;
      at["control " + (n + 1)] = c;
      if (!(c.id in byId)) byId[c.id] = c;
    });
    const items = section.querySelectorAll("li.finding");
    (d.findings || []).forEach((f, n) => {
      const li = items[n];
      const id = d.key + "-finding-" + (n + 1);
      if (li) li.id = id;
      // What to draw where: [picture, control, the rectangle its text needs].
      const marks = [];
      if (f.filled) {
        const c = byId[f.filled.control];
        if (c && filled) marks.push([filled, c, f.filled.needs]);
      } else {
        for (const subject of f.about || []) {
          const c = at[subject];
          if (!c) continue;
          const need = c.need && f.kind === "text does not fit" ? [c.px[0], c.px[1], c.need[0], c.need[1]] : null;
          marks.push([template, c, need]);
        }
      }
      let shown = template;
      for (const [place, c, need] of marks) {
        shown = place;
        const b = box("finding-box", ox + c.px[0], oy + c.px[1], c.px[2], c.px[3]);
        b.setAttribute("data-finding", id);
        b.setAttribute("data-kind-name", f.kind);
        b.title = f.text;
        place.layer.append(b);
        if (need) {
          // The room the text needs, from where its text starts.
          const room = box("need-box", ox + need[0], oy + need[1], need[2], need[3]);
          room.setAttribute("data-finding", id);
          place.layer.append(room);
        }
        b.addEventListener("click", () => { if (li) { li.classList.add("selected"); li.scrollIntoView({block: "center"}); } });
      }
      if (li) {
        li.addEventListener("click", () => {
          document.getElementById("overlay").checked = true;
          document.body.classList.add("overlay-on");
          for (const b of section.querySelectorAll(".overlay .selected")) b.classList.remove("selected");
          for (const b of section.querySelectorAll('.overlay [data-finding="' + id + '"]')) b.classList.add("selected");
          shown.frame.scrollIntoView({block: "center"});
        });
      }
    });
    section.append(el("p", {"class": "template-line meta"}));
  });
  const overlay = document.getElementById("overlay");
  overlay.addEventListener("change", () => document.body.classList.toggle("overlay-on", overlay.checked));
}

function showLine(section, c) {
  section.querySelector(".template-line").textContent = templateLine(c);
}

// Before and after stacked: blink between them, fade one into the other,
// zoom to the box of changed pixels.
function addComparisons() {
  for (const row of document.querySelectorAll("#changes .pictures")) {
    const old = row.querySelector("img.old"), now = row.querySelector("img.new");
    if (!old || !now) continue;
    const stack = el("div", {"class": "stack"});
    const before = old.cloneNode(), after = now.cloneNode();
    before.className = "stack-old";
    after.className = "stack-new";
    stack.append(before, after);
    const view = el("div", {"class": "stack-view"}, stack);
    const blink = el("button", {"type": "button", "class": "blink"}, "Blink");
    const onion = el("input", {"type": "range", "class": "onion", "min": "0", "max": "100", "value": "100",
                               "aria-label": "Before to after"});
    let timer = null;
    blink.addEventListener("click", () => {
      if (timer) { clearInterval(timer); timer = null; stack.classList.remove("show-old"); blink.textContent = "Blink"; return; }
      timer = setInterval(() => stack.classList.toggle("show-old"), 500);
      blink.textContent = "Stop blinking";
    });
    onion.addEventListener("input", () => { after.style.opacity = String(onion.value / 100); });
    const controls = el("div", {"class": "compare-controls"}, blink, " Before ", onion, " After");
    const changed = row.getAttribute("data-box");
    if (changed) {
      // The box is in the picture's own pixels; a bitmap or icon is shown
      // enlarged.
      const [bx, by, bw, bh] = changed.split(",").map(Number);
      const zoom = el("button", {"type": "button", "class": "zoom"}, "Zoom to the change");
      zoom.addEventListener("click", () => {
        const k = after.naturalWidth ? after.width / after.naturalWidth : 1;
        const [x, y, w, h] = [bx * k, by * k, bw * k, bh * k];
        const on = stack.classList.toggle("zoomed");
        const scale = on ? Math.max(1, Math.min(8, Math.floor(240 / Math.max(w, h, 1)))) : 1;
        stack.style.transformOrigin = "0 0";
        stack.style.transform = on ? "scale(" + scale + ") translate(" + (-Math.max(0, x - 4)) + "px," + (-Math.max(0, y - 4)) + "px)" : "";
        view.style.height = on ? ((h + 8) * scale) + "px" : "";
        view.style.width = on ? ((w + 8) * scale) + "px" : "";
        zoom.textContent = on ? "Whole picture" : "Zoom to the change";
      });
      controls.append(" ", zoom);
    }
    row.append(el("figure", {"class": "compare"}, view, controls, el("figcaption", {}, "Before and after, one over the other")));
  }
}

// Next and previous change, by the buttons and by keys (n or j, p or k).
function addMoves() {
  const moves = document.getElementById("change-moves");
  const all = () => Array.from(document.querySelectorAll("#changes .change")).filter(c => !c.hidden);
  if (!all().length) return;
  moves.hidden = false;
  let at = -1;
  function go(step) {
    const list = all();
    const current = document.querySelector("#changes .change.current");
    at = current ? list.indexOf(current) : -1;
    at = Math.max(0, Math.min(list.length - 1, at + step));
    if (current) current.classList.remove("current");
    list[at].classList.add("current");
    list[at].scrollIntoView({block: "start"});
    document.getElementById("change-at").textContent = "change " + (at + 1) + " of " + list.length;
  }
  document.getElementById("next-change").addEventListener("click", () => go(1));
  document.getElementById("previous-change").addEventListener("click", () => go(-1));
  document.addEventListener("keydown", e => {
    if (e.ctrlKey || e.altKey || e.metaKey || /^(INPUT|TEXTAREA|SELECT)$/.test(e.target.tagName)) return;
    if (e.key === "n" || e.key === "j") { go(1); e.preventDefault(); }
    if (e.key === "p" || e.key === "k") { go(-1); e.preventDefault(); }
  });
}

// Each change's verdict: accepted or questioned, with a comment, kept in
// the browser under the review it belongs to; the last run's, read back by
// the review, shown beside it.
function addVerdicts(c) {
  const store = "qorrcja-verdicts " + data.file + " " + c.oldLabel + " " + c.newLabel;
  let verdicts = {};
  try { verdicts = JSON.parse(localStorage.getItem(store) || "{}"); } catch (e) { verdicts = {}; }
  const earlier = c.verdicts || {};
  const save = () => localStorage.setItem(store, JSON.stringify(verdicts));
  for (const change of document.querySelectorAll("#changes [data-change-id]")) {
    const id = change.getAttribute("data-change-id");
    const v = verdicts[id] || earlier[id] || {};
    const place = el("div", {"class": "verdict no-print-empty"});
    for (const word of ["accepted", "questioned"]) {
      const radio = el("input", {"type": "radio", "name": "verdict " + id, "value": word, "class": "verdict-" + word});
      if (v.verdict === word) radio.checked = true;
      radio.addEventListener("change", () => { verdicts[id] = Object.assign({}, verdicts[id] || earlier[id], {"verdict": word}); save(); });
      place.append(el("label", {}, radio, " " + word), " ");
    }
    const comment = el("input", {"type": "text", "class": "verdict-comment", "size": "50", "aria-label": "Comment"});
    comment.value = v.comment || "";
    comment.addEventListener("input", () => { verdicts[id] = Object.assign({}, verdicts[id] || earlier[id], {"comment": comment.value}); save(); });
    place.append(comment);
    if (earlier[id]) {
      place.append(el("span", {"class": "earlier-verdict meta"},
        " Last review: " + (earlier[id].verdict || "no verdict") + (earlier[id].comment ? ": " + earlier[id].comment : "")));
    }
    if (change.tagName === "TR") {
      change.append(el("td", {"class": "verdict-cell"}, place));
    } else {
      change.append(place);
    }
  }
  document.getElementById("export-verdicts").addEventListener("click", () => {
    const file = {"file": data.file, "old": c.oldLabel, "new": c.newLabel, "verdicts": verdicts};
    const url = URL.createObjectURL(new Blob([JSON.stringify(file, null, 1) + "\n"], {"type": "application/json"}));
    const a = el("a", {"href": url, "download": "verdicts.json"});
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  });
}

function startReviewerPage() {
  drawOverlays();
  if (data.changes && !data.changes.none) {
    addComparisons();
    addVerdicts(data.changes);
    addMoves();
  }
}
