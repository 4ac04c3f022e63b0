// The room report's script (room-report.html): the summary, then each
// dialog's findings and pictures, every text placed as text.
"use strict";
(function () {
  const data = JSON.parse(document.getElementById("report").textContent);
  document.getElementById("summary").textContent = data.summary;
  const place = document.getElementById("dialogs");
  for (const d of data.dialogs) {
    const section = document.createElement("section");
    section.className = "dialog";
    const head = document.createElement("h2");
    head.textContent = d.head;
    const list = document.createElement("ul");
    for (const f of d.findings) {
      const item = document.createElement("li");
      item.className = "finding";
      item.textContent = f.kind + ": " + f.text;
      for (const mark of f.marks) {
        const note = document.createElement("i");
        note.className = "mark";
        note.textContent = " (" + mark + ")";
        item.append(note);
      }
      list.append(item);
    }
    const pictures = document.createElement("p");
    for (const p of d.pictures) {
      const img = document.createElement("img");
      img.src = p;
      img.alt = p;
      pictures.append(img);
    }
    section.append(head, list, pictures);
    place.append(section);
  }
  document.body.dataset.ready = "yes";
})();
