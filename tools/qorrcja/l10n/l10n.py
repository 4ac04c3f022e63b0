"""The localisation kit's commands (tools/l10n.sh runs this); see the
localisers' guide, docs/localisers.md."""
import argparse
import collections
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

from qorrcja.shared import jobs
from qorrcja.shared import model
from qorrcja.l10n import consistency
from qorrcja.l10n import dumpcmp
from qorrcja.l10n import fit
from qorrcja.l10n import generate
from qorrcja.l10n import glossary
from qorrcja.l10n import layout
from qorrcja.l10n import memory
from qorrcja.l10n import pictures
from qorrcja.l10n import pivot
from qorrcja.l10n import pseudo
from qorrcja.l10n import rcscript
from qorrcja.l10n import rooms
from qorrcja.l10n import units
from qorrcja.l10n import xliff

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
from qorrcja.shared import languages as suite_languages
from qorrcja.shared.tool_error import ToolError


class KitError(ToolError):
    """A problem the kit reports in one line and stops at."""


def catalogue(args):
    manifest = getattr(args, "manifest", None)
    if manifest is None:
        default = os.path.join(args.root, "build", "preview", "manifest.json")
        if os.path.exists(default):
            # The preview's own manifest, when it is there: one an older
            # preview wrote leaves the rooms unknown rather than stopping a
            # command that was given none.
            try:
                units.preview_manifest.load(default)
                manifest = default
            except units.preview_manifest.ManifestError as e:
                print("l10n: warning: %s; the rooms are unknown" % e, file=sys.stderr)
    elif manifest == "none":
        manifest = None
    return units.Catalogue(args.root, manifest)


def write_atomic(path, text):
    """Writes a file whole or not at all: through a temporary file renamed
    over it. Anything but a regular file (a device, a pipe) is written to
    as it is."""
    if os.path.exists(path) and not os.path.isfile(path):
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        return
    d = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(dir=d, prefix=".l10n-")
    with os.fdopen(fd, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    # The file keeps its mode; a new one gets the usual one.
    if os.path.exists(path):
        shutil.copymode(path, tmp)
    else:
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(tmp, 0o666 & ~umask)
    os.replace(tmp, path)


def pivot_alternatives(cat, path):
    """The English rendering of each unit as an <alt-trans>: from the pivot
    (tools/qorrcja/l10n/en-US.toml), or where path names an en-US translation file,
    from its translated units."""
    if path:
        found, language, problem = xliff.earlier(path)
        if problem:
            raise KitError(problem.format(path))
        lang = suite_languages.find(language) if language else None
        if lang is None or lang.tag != "en-US":
            raise KitError("%s: the pivot is an en-US translation, the file's language is %s"
                           % (path, language or "none"))
        texts = {uid: e.target for uid, e in found.items()
                 if uid in cat.by_id and e.source == cat.by_id[uid].shown and xliff.ready(e.state)}
        origin = "en-US translation %s" % os.path.basename(path)
    else:
        texts = pivot.load() if os.path.exists(pivot.PATH) else {}
        origin = "en-US pivot"
    return {u.id: [xliff.Alternative(origin, "en-US", texts[u.id][len(u.prefix):] if texts[u.id].startswith(u.prefix)
                                     and u.prefix else texts[u.id])]
            for u in cat.units if not u.keep and u.id in texts}


def cmd_export(args):
    cat = catalogue(args)
    targets = {u.id: u.source for u in cat.units} if args.copy_source else None
    states, gone = {}, []
    language = args.target_language
    alternatives = pivot_alternatives(cat, args.pivot)
    if args.previous:
        old, old_language, problem = xliff.earlier(args.previous)
        if problem:
            raise KitError(problem.format(args.previous))
        language = language or old_language
        targets, states, earlier_alts, gone = xliff.carry_forward(cat, old, language)
        for uid, alts in earlier_alts.items():
            alternatives[uid] = alts + alternatives.get(uid, [])
    if language:
        suite_languages.find(language)
    mem = memory.Memory()
    try:
        for path in ([args.previous] if args.previous else []) + (args.memory or []):
            mem.add_file(path, language)
    except ValueError as e:
        raise KitError(str(e))
    carried = dict(states)
    filled, offered = [], 0
    if mem.entries:
        if targets is None:
            targets = {u.id: u.source for u in cat.units}
        filled, offered = offer(cat, mem, targets, states, alternatives, language)
    # The earlier file's own layout comes along with its texts.
    rects = xliff.earlier_layout(args.previous, cat) if args.previous else {}
    shown = {}
    if cat.manifest and args.output != "-":
        # Beside the file, a folder of its name: one picture per unit.
        folder = os.path.splitext(args.output)[0] + "-pictures"
        shown = {uid: os.path.join(os.path.basename(folder), name)
                 for uid, name in pictures.write(cat, folder).items()}
    doc = xliff.export(cat, targets, language, states, alternatives, shown, rects)
    if args.output == "-":
        sys.stdout.write(doc)
    else:
        write_atomic(args.output, doc)
        known = sum(1 for u in cat.units if u.room)
        print("%s: %d units, %d not to be translated, %d with their room, %d with a picture%s" % (
            args.output, len(cat.units), sum(1 for u in cat.units if u.keep), known, len(shown),
            "" if cat.manifest else " (no preview manifest: run tools/preview.sh first for the rooms)"))
    if args.previous:
        kept = sum(1 for uid in carried if carried[uid][0] != "needs-review-translation")
        review = sum(1 for uid in carried if carried[uid][0] == "needs-review-translation")
        print("carried from %s: %d translations kept, %d to review (their source changed), %d units gone"
              % (args.previous, kept, review, len(gone)), file=sys.stderr if args.output == "-" else sys.stdout)
        for e in gone:
            print("  gone: unit %s (%s:%d), source %r, translated %r, kept in the memory"
                  % (e.id, args.previous, e.line, e.source, e.target),
                  file=sys.stderr if args.output == "-" else sys.stdout)
    if mem.entries:
        print("memory: %d entries; %d units filled for review from an identical source (%d sources), %d offered "
              "similar ones" % (len(mem.entries), len(filled), len({cat.by_id[uid].shown for uid in filled}), offered),
              file=sys.stderr if args.output == "-" else sys.stdout)
    return 0


def offer(cat, mem, targets, states, alternatives, language):
    """Fills each unit not yet translated whose source the memory holds
    exactly, for review, and offers the entries of similar sources beside
    every unit not yet translated: (the units filled, how many were offered
    similar ones)."""
    filled, offered = [], 0
    for u in cat.units:
        pair = states.get(u.id)
        if u.keep or not u.shown.strip() or (pair is not None and xliff.ready(xliff.effective(*pair))
                                             and targets[u.id] != u.source):
            continue
        alts = []
        exact = mem.exact.get(u.shown, [])
        if exact:
            # The unit's own earlier translation first, where the memory
            # has it.
            e = next((e for e in exact if e.id == u.id), exact[0])
            targets[u.id] = u.prefix + e.target
            states[u.id] = ("needs-review-translation", None)
            filled.append(u.id)
            alts.append(xliff.Alternative("memory %s%s" % (e.origin, ", unit %s" % e.id if e.id else ""), language,
                                          e.target, quality=100))
        # An entry carry-forward already shows (the unit's old source) is
        # not offered again.
        shown = {(a.source, a.target) for a in alternatives.get(u.id, [])}
        similar = [(q, e) for q, e in mem.similar(u.shown) if (e.source, e.target) not in shown]
        if similar:
            offered += 1
        alts += [xliff.Alternative("memory %s%s" % (e.origin, ", unit %s" % e.id if e.id else ""), language,
                                   e.target, e.source, quality=q) for q, e in similar]
        if alts:
            alternatives[u.id] = alts + alternatives.get(u.id, [])
    return filled, offered


def cmd_memory(args):
    """The translated units of translation files as a TMX file: what a
    memory keeps, whether or not the library still has the units."""
    mem = memory.Memory()
    languages = set()
    try:
        for path in args.files:
            mem.add_file(path)
            if not path.lower().endswith(".tmx"):
                languages.add(xliff.earlier(path)[1])
    except ValueError as e:
        raise KitError(str(e))
    language = args.target_language or (languages.pop() if len(languages) == 1 else None)
    if language is None:
        raise KitError("the files' target language is not one: name it with --target-language")
    lang = suite_languages.find(language)
    memory.write_tmx(args.output, mem.entries, suite_languages.source().tag, lang.tag)
    print("%s: %d entries in %s" % (args.output, len(mem.entries), lang.tag))
    return 0


def checked(args, cat):
    """Reads and checks the file; prints its problems, the first ones one by
    one and then how many more; the translation, or None when an error
    refuses it."""
    tr, problems = xliff.read(args.file, cat, getattr(args, "language", None), getattr(args, "final", False))
    for p in problems[:xliff.LISTED]:
        print(p.format(args.file), file=sys.stderr if p.error else sys.stdout)
    errors = sum(1 for p in problems if p.error)
    rest = problems[xliff.LISTED:]
    if rest:
        more = sum(1 for p in rest if p.error)
        print("%s: %d more problems not listed (%d errors, %d warnings)" % (args.file, len(rest), more, len(rest) - more),
              file=sys.stderr if more else sys.stdout)
    if errors:
        print("%s: refused, %d error%s; nothing written" % (args.file, errors, "s" * (errors != 1)), file=sys.stderr)
        return None
    return tr


def state_counts(tr):
    """The units by state, as check prints them."""
    counts = collections.Counter(tr.states.values())
    return ", ".join("%d %s" % (n, state) for state, n in sorted(counts.items(), key=lambda kv: (-kv[1], kv[0])))


def cmd_check(args):
    cat = catalogue(args)
    tr = checked(args, cat)
    if tr is None:
        return 1
    n = len(generate.changed(cat, tr))
    print("%s: %d units, %d translated, language %s; by state: %s%s" % (
        args.file, len(tr.targets), n, tr.lang.tag, state_counts(tr),
        "; %d with a target not built (not translated or to be reviewed: their source stands in a draft build)"
        % len(tr.pending) if tr.pending else ""))
    return 0


def host_build(root):
    """The build tree whose native programs and pictures the kit's library
    trees take (QORRCJA_L10N_TEST_BUILD inside the test suite, else build/),
    brought up to date first when one of the native build's inputs is newer
    than its artwork program, or its pictures are not drawn (the artwork
    target builds the native programs it needs). The lock keeps kit builds
    that run at once from building it together; a current tree is not built
    at all, so that kit builds side by side start no build of it."""
    host = os.path.abspath(os.environ.get("QORRCJA_L10N_TEST_BUILD") or os.path.join(root, "build"))
    if not os.path.exists(os.path.join(host, "CMakeCache.txt")):
        subprocess.run([os.path.join(root, "tools", "lib", "configure.sh"), host], check=True)
    # The artwork program is what a kit tree takes from the host (with the
    # pictures it drew); the artwork target builds it and draws again.
    program = os.path.join(host, "native", "artwork")
    stamp = os.path.join(host, "artwork", "artwork.stamp")

    def current():
        return os.path.exists(stamp) and model.native_current(program)
    if not current():
        with open(os.path.join(host, ".kit-host.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not current():
                started = time.time()
                subprocess.run(["cmake", "--build", host, "-j%d" % jobs.jobs(), "--target", "artwork"],
                               check=True, stdout=subprocess.DEVNULL)
                model.native_checked(program, started)
    return host


def build_library(root, resources, build):
    """Builds the DLL from the generated scripts in the build tree `build`,
    configured once for them and taking the host build's native programs
    and pictures (host_build), so that a new output folder costs a
    configure and a resource compile. A failed build leaves no library at
    the output path, neither a partial one nor an earlier build's."""
    host = host_build(root)
    cache = os.path.join(build, "CMakeCache.txt")
    configured = False
    if os.path.exists(cache):
        with open(cache, encoding="utf-8", errors="replace") as f:
            text = f.read()
        configured = ("QORRCJA_RESOURCE_DIR:PATH=%s\n" % resources) in text and \
            ("QORRCJA_HOST_BUILD:PATH=%s\n" % host) in text
    if not configured:
        subprocess.run([os.path.join(root, "tools", "lib", "configure.sh"), build,
                        "-DQORRCJA_RESOURCE_DIR=%s" % resources, "-DQORRCJA_TESTS=OFF",
                        "-DQORRCJA_HOST_BUILD=%s" % host], check=True)
    dll = os.path.join(build, "qorrcja_.dll")
    if os.path.exists(dll):
        os.remove(dll)
    try:
        subprocess.run(["cmake", "--build", build, "-j%d" % jobs.jobs(), "--target", "qorrcja_"],
                       check=True, stdout=subprocess.DEVNULL)
    except subprocess.CalledProcessError:
        if os.path.exists(dll):
            os.remove(dll)
        raise
    return dll


def remove_library(out):
    """Removes the library an earlier build left at DIR/build: a build the
    check refuses leaves none, as a failed compile does."""
    dll = os.path.join(out, "build", "qorrcja_.dll")
    if os.path.lexists(dll):
        os.remove(dll)


def build_translation(args, cat, tr, out):
    """The translation's scripts written into OUT/resources and its library
    built in OUT/build (build_library): the library's path."""
    resources = os.path.join(out, "resources")
    generate.write_scripts(cat, tr, resources)
    return build_library(args.root, resources, os.path.join(out, "build"))


def cmd_build(args):
    out = os.path.abspath(args.out)
    remove_library(out)
    cat = catalogue(args)
    tr = checked(args, cat)
    if tr is None:
        return 1
    os.makedirs(out, exist_ok=True)
    dll = build_translation(args, cat, tr, out)
    print("built %s (%d units translated, language %s)" % (dll, len(generate.changed(cat, tr)), tr.lang.tag))
    if args.compare and compare(cat, tr, dll, out):
        return 1
    if args.preview:
        return preview_and_report(args, cat, tr, dll, out, "the %s library" % tr.lang.tag)
    return 0


def compare(cat, tr, dll, work):
    """The built library against the snapshot with the translated texts and
    languages in place (tools/qorrcja/l10n/dumpcmp.py). Inside the test suite
    QORRCJA_L10N_TEST_BUILD names the build tree whose dump program reads
    the libraries."""
    tests = os.environ.get("QORRCJA_L10N_TEST_BUILD")
    if tests and not os.environ.get("QORRCJA_DUMP"):
        os.environ["QORRCJA_DUMP"] = os.path.join(tests, "native", "qorrcja-dump")
    lang = generate.language_of(cat, tr)
    todo = {u.text: t for u, t in generate.changed(cat, tr).items()}
    snapshot = os.path.join(cat.root, "tests", "snapshot", "qorrcja_.dump.txt")
    problems, changed_lines, total = dumpcmp.compare(snapshot, dll, todo, lang.langid if lang else None,
                                                    lang.dialog_font if lang else None, tr.layout)
    if problems:
        print("the dump differs from the snapshot beyond the translation (%d differences; - expected, + built):"
              % len(problems))
        for problem in problems[:20]:
            for line in problem.splitlines():
                print("  " + line)
        return 1
    print("the dump differs from the snapshot in exactly the %d translated texts and their resources' language "
          "(%d lines of %d)" % (len(todo), changed_lines, total))
    return 0


def cmd_compare(args):
    # The library first: a path that names none is refused before the file
    # is read.
    model.load(os.path.abspath(args.dll))
    cat = catalogue(args)
    tr = checked(args, cat)
    if tr is None:
        return 1
    with tempfile.TemporaryDirectory() as work:
        return compare(cat, tr, os.path.abspath(args.dll), work)


def cmd_apply(args):
    cat = catalogue(args)
    tr = checked(args, cat)
    if tr is None:
        return 1
    try:
        plan = generate.apply_plan(cat, tr)
    except rcscript.ScriptError as e:
        print("%s: refused: %s; nothing written" % (args.file, e), file=sys.stderr)
        return 1
    for path, text in plan.items():
        write_atomic(path, text)
    print("%d units changed in %d scripts" % (len(generate.changed(cat, tr)), len(plan)))
    return 0


def cmd_pseudo(args):
    """Writes the pseudo-translated file, builds from it, renders the
    build's catalogue and writes the room report."""
    cat = catalogue(args)
    out = os.path.abspath(args.out)
    remove_library(out)
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "pseudo.xlf")
    write_atomic(path, xliff.export(cat, pseudo.targets(cat), "x-pseudo"))
    print("wrote %s" % path)
    args.file = path
    tr = checked(args, cat)
    if tr is None:
        return 1
    dll = build_translation(args, cat, tr, out)
    print("built %s" % dll)
    if args.compare and compare(cat, tr, dll, out):
        return 1
    if args.no_preview:
        return 0
    return preview_and_report(args, cat, tr, dll, out, "the pseudo-translated library")


def translated_texts(cat, tr):
    """What the file translates, as the room report takes it."""
    controls, texts, strings, dialogs = {}, {}, set(), set()
    for u in cat.units:
        # A kept or blank text is nobody's to translate: a finding about it
        # is one of the controls' layout.
        if u.text.kind == "control" and not u.keep and u.source.strip():
            texts.setdefault(u.dialog, set()).add(u.text.info["control"]["index"])
    for u in generate.changed(cat, tr):
        if u.dialog is not None:
            dialogs.add(u.dialog)
        if u.text.kind == "control":
            controls.setdefault(u.dialog, set()).add(u.text.info["control"]["index"])
        elif u.text.kind == "string":
            strings.add(u.text.info["number"])
            for dialog, cid in u.places:
                c = cat.control(dialog, cid)
                if c is not None:
                    controls.setdefault(dialog, set()).add(c["index"])
    return rooms.Translated(controls, texts, strings, dialogs)


def preview_and_report(args, cat, tr, dll, out, title):
    """Renders a built library's catalogue in its language's fonts and
    writes its room report, against the source library's preview."""
    preview = os.path.join(out, "preview")
    subprocess.run([os.path.join(args.root, "tools", "preview.sh"), "--dll", dll, "--out", preview,
                    "--language", tr.lang.tag], check=True, stdout=subprocess.DEVNULL)
    report, page, counts = rooms.report(title, cat.manifest_path, os.path.join(preview, "manifest.json"), preview,
                                        translated_texts(cat, tr))
    write_atomic(os.path.join(out, "room-report.txt"), report)
    # Beside the pictures, which it shows.
    write_atomic(os.path.join(preview, "room-report.html"), page)
    print("room report %s: %s" % (os.path.join(out, "room-report.txt"), report.splitlines()[0]))
    print("with its pictures: %s" % os.path.join(preview, "room-report.html"))
    print("catalogue: %s" % os.path.join(preview, "index.html"))
    return 0


def cmd_fit(args):
    """Builds and previews the file, proposes the layout that removes its
    cuts, writes it into the file and builds again, until nothing is cut or
    a round changes nothing; the pictures of each changed dialog before and
    after go beside the file."""
    if args.accept:
        n = fit.accept(args.file)
        print("%s: the layout of %d units accepted, each in its state before the fit" % (args.file, n))
        return 0
    cat = catalogue(args)
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    folder = os.path.splitext(os.path.abspath(args.file))[0] + "-fit"
    # The pictures before are kept aside: the later rounds render over them.
    keep = tempfile.mkdtemp(prefix="fit-", dir=out)
    try:
        return fit_rounds(args, cat, out, folder, keep)
    finally:
        shutil.rmtree(keep, ignore_errors=True)


def fit_rounds(args, cat, out, folder, keep):
    marked, before, counts = {}, {}, []
    for round_ in range(args.rounds + 1):
        tr = checked(args, cat)
        if tr is None:
            return 1
        dll = build_translation(args, cat, tr, out)
        preview = os.path.join(out, "preview")
        subprocess.run([os.path.join(args.root, "tools", "preview.sh"), "--dll", dll, "--out", preview,
                        "--language", tr.lang.tag], check=True, stdout=subprocess.DEVNULL)
        manifest = {d["id"]: d for d in units.preview_manifest.load(os.path.join(preview, "manifest.json"))["dialogs"]}
        mine = sorted(n for n in generate.dialogs_of(cat, tr) if n in manifest and n not in cat.not_shown)
        found = {n: fit.cuts(manifest[n]) for n in mine}
        counts.append(sum(len(c) for c in found.values()))
        if round_ == 0:
            for n in mine:
                before[n] = os.path.join(keep, "dialog-%d.png" % n)
                shutil.copyfile(fit_picture(preview, manifest[n]), before[n])
        print("round %d: %d cuts in the %d dialogs the file translates" % (round_ + 1, counts[-1], len(mine)))
        if not counts[-1] or round_ == args.rounds:
            break
        changes = {n: dict(r) for n, r in tr.layout.items()}
        progress = False
        for n, items in found.items():
            if not items:
                continue
            new, _ = fit.propose(cat.lib, n, changes.get(n, {}), manifest[n])
            if new != changes.get(n, {}):
                progress = True
                was = layout.merged(cat.lib, tr.layout)[n]
                now = layout.merged(cat.lib, {n: new})[n]
                marked.setdefault(n, set()).update(k for k in now if now[k] != was[k])
                changes[n] = new
        if not progress:
            break
        notes = {n: "layout fitted by tools/l10n.sh fit: before %s, after %s" % (
            os.path.join(os.path.basename(folder), "dialog-%d-before.png" % n),
            os.path.join(os.path.basename(folder), "dialog-%d-after.png" % n)) for n in marked}
        fit.write(args.file, cat, changes, marked, notes)
    if marked:
        os.makedirs(folder, exist_ok=True)
    for n in sorted(marked):
        shutil.copyfile(before[n], os.path.join(folder, "dialog-%d-before.png" % n))
        shutil.copyfile(fit_picture(preview, manifest[n]), os.path.join(folder, "dialog-%d-after.png" % n))
    print("%s: %d cuts before, %d after; %d dialogs laid out anew (%s), their units marked %s%s"
          % (args.file, counts[0], counts[-1], len(marked), ", ".join(map(str, sorted(marked))) or "none",
             xliff.LAYOUT_REVIEW, "; pictures in %s" % folder if marked else ""))
    for n, items in sorted(found.items()):
        for kind, _, _, _, text in items:
            print("  left: dialog %d: %s: %s" % (n, kind, text))
    return 1 if counts[-1] else 0


def fit_picture(preview, d):
    """The picture of a dialog that shows its cuts: filled, where its
    component fills it."""
    name = d.get("filled", {}).get("picture") or d["picture"]
    return os.path.join(preview, name)


def cmd_po(args):
    """Writes the units as a PO file, each with its id as its context and
    its location: no two entries share a context, so pomerge against a
    template made this way matches every entry to its own unit, also where
    the same source text stands in several places. With a translation
    file, its targets; a target not translated or waiting for review is a
    fuzzy entry."""
    from translate.storage import po
    cat = catalogue(args)
    targets, states, language = {}, {}, args.target_language
    if args.file:
        found, file_language, problem = xliff.earlier(args.file)
        if problem:
            raise KitError(problem.format(args.file))
        language = language or file_language
        for uid, e in found.items():
            u = cat.by_id.get(uid)
            if u is not None and e.source == u.shown:
                targets[uid], states[uid] = e.target, e
    lang = suite_languages.find(language) if language else None
    store = po.pofile()
    store.updateheader(add=True, Language=lang.tag.replace("-", "_") if lang else "",
                       X_Generator="tools/l10n.sh po")
    for u in cat.units:
        unit = po.pounit(u.shown)
        unit.setcontext(u.id)
        unit.addlocation(u.id)
        for note in u.notes:
            unit.addnote(note, origin="developer")
        if u.keep:
            unit.target = u.shown
        elif u.id in targets:
            unit.target = targets[u.id]
            # Fuzzy for a target not built; the XLIFF state and approval in
            # a translator's comment, which po2xliff brings back.
            unit.markfuzzy(not xliff.ready(states[u.id].state))
            unit.addnote(xliff.pair_note(states[u.id].pair), origin="translator")
        store.addunit(unit)
    data = bytes(store).decode("utf-8")
    if args.output == "-":
        sys.stdout.write(data)
    else:
        write_atomic(args.output, data)
        print("%s: %d entries, each with its unit's id as its context, %d translated%s"
              % (args.output, len(cat.units), len(targets), ", language %s" % lang.tag if lang else ""))
    return 0


def cmd_consistency(args):
    cat = catalogue(args)
    text, counts = consistency.report(cat)
    if args.output == "-":
        sys.stdout.write(text)
    else:
        write_atomic(args.output, text)
        print("%s: %d words in two widths, %d labels differing in width only, %d labels worded two ways, "
              "%d glossary terms in another width, %d English renderings without a term's word"
              % ((args.output,) + counts))
    return 0


def main(argv=None):
    ap = argparse.ArgumentParser(prog="tools/l10n.sh", description=__doc__)
    ap.add_argument("--root", default=ROOT, help="the tree whose scripts the kit reads and apply writes "
                    "(default: this repository)")
    sub = ap.add_subparsers(dest="command", required=True)

    def manifest_option(p):
        if p.prog.split()[-1] in ("check", "build", "compare", "apply", "fit"):
            p.add_argument("--language", help="the target language where the file names none (po2xliff writes none)")
            # Fit builds drafts: the layout it proposes waits for review.
            if p.prog.split()[-1] != "fit":
                p.add_argument("--final", action="store_true", help="refuse units not translated or waiting for "
                               "review, instead of building their source (a draft)")
            p.add_argument("--glossary", metavar="TBX", help="the glossary whose terms the check looks for "
                           "(default: tools/qorrcja/l10n/terms/LANG.tbx)")
        p.add_argument("--manifest", help="the preview's manifest.json for the rooms (default: "
                       "build/preview/manifest.json when it exists; 'none' for none)")

    p = sub.add_parser("export", help="every text of the library to XLIFF 1.2")
    p.add_argument("-o", "--output", default="-")
    p.add_argument("--target-language")
    p.add_argument("--copy-source", action="store_true", help="write every target equal to its source")
    p.add_argument("--previous", metavar="XLF", help="an earlier translation to carry forward: unchanged units keep "
                   "their targets, changed ones are marked for review, and the units gone are listed")
    p.add_argument("--pivot", metavar="XLF", help="an en-US translation whose targets translators see beside the "
                   "source (default: the English pivot, tools/qorrcja/l10n/en-US.toml)")
    p.add_argument("--memory", metavar="XLF|TMX", action="append", help="a translation memory: an earlier XLIFF "
                   "or a TMX file whose entries fill identical sources for review and are offered for similar "
                   "ones (the --previous file is one too); may be given several times")
    manifest_option(p)
    p.set_defaults(func=cmd_export)

    p = sub.add_parser("memory", help="the translated units of translation files as a TMX memory")
    p.add_argument("files", nargs="+", metavar="XLF|TMX")
    p.add_argument("-o", "--output", required=True)
    p.add_argument("--target-language")
    p.set_defaults(func=cmd_memory, manifest="none")

    p = sub.add_parser("check", help="check a translated file")
    p.add_argument("file")
    manifest_option(p)
    p.set_defaults(func=cmd_check)

    p = sub.add_parser("build", help="build a library from a translated file")
    p.add_argument("file")
    p.add_argument("--out", default=os.path.join(ROOT, "build", "l10n"))
    p.add_argument("--compare", action="store_true", help="compare its dump with the snapshot")
    p.add_argument("--preview", action="store_true", help="render its catalogue in its language's fonts and write "
                   "its room report")
    manifest_option(p)
    p.set_defaults(func=cmd_build)

    p = sub.add_parser("compare", help="compare a built library's dump with the snapshot and the file")
    p.add_argument("file")
    p.add_argument("dll")
    manifest_option(p)
    p.set_defaults(func=cmd_compare)

    p = sub.add_parser("apply", help="write a file's changed units into the repository's scripts")
    p.add_argument("file")
    manifest_option(p)
    p.set_defaults(func=cmd_apply)

    p = sub.add_parser("pseudo", help="pseudo-translate, build, render and report the room")
    p.add_argument("--out", default=os.path.join(ROOT, "build", "l10n-pseudo"))
    p.add_argument("--compare", action="store_true", help="compare the build's dump with the snapshot")
    p.add_argument("--no-preview", action="store_true", help="stop after the build")
    manifest_option(p)
    p.set_defaults(func=cmd_pseudo)

    p = sub.add_parser("fit", help="lay the file's dialogs out anew where its build's preview shows a text cut, "
                       "and write the layout into the file for review")
    p.add_argument("file")
    p.add_argument("--out", default=os.path.join(ROOT, "build", "l10n-fit"), help="where it builds and previews")
    p.add_argument("--rounds", type=int, default=4, help="builds after the first at most (default 4)")
    p.add_argument("--accept", action="store_true", help="the pictures looked at: the units fit marked for review "
                   "take back their earlier state")
    manifest_option(p)
    p.set_defaults(func=cmd_fit)

    p = sub.add_parser("po", help="the units as a PO file, each entry with its unit's id as its context")
    p.add_argument("file", nargs="?", help="a translation file whose targets the entries take")
    p.add_argument("-o", "--output", default="-")
    p.add_argument("--target-language")
    manifest_option(p)
    p.set_defaults(func=cmd_po)

    p = sub.add_parser("consistency", help="report words and labels of the source written two ways")
    p.add_argument("-o", "--output", default="-")
    p.set_defaults(func=cmd_consistency, manifest="none")

    args = ap.parse_args(argv)
    glossary.chosen = os.path.abspath(args.glossary) if getattr(args, "glossary", None) else None
    try:
        return args.func(args)
    except (ToolError, subprocess.CalledProcessError) as e:
        print("l10n: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    model.run(lambda argv: main(argv[1:]), prog="l10n")
