#!/bin/sh
# Prints the library's figures: its size against its resource payload, the
# time under Wine to load it and fetch every resource once against loading
# an empty library, the clean build and rebuild times of the library; then,
# each as a ratio of two commands timed side by side in this run
# (qorrcja.devtools.versus: medians of pairs, time and peak memory from
# /usr/bin/time): the dump against llvm-readobj (this library, a large Wine
# DLL, a crafted 1 GiB file and a crafted file of 512 import descriptors
# sharing one table, both under BUILD_DIR/bench), tools/dump.sh against the
# program it runs, the change loop (tools/record.sh with nothing changed
# against a no-op build of the library; one localisation unit changed and
# rebuilt against touching one script and rebuilding the library), the
# preview against its floor (three times Wine's start plus the time the
# dialog manager takes to create every dialog), the warm preview against
# its floor (Wine's start in a running prefix plus the dialog manager's
# time), one dialog redrawn by tools/preview.sh --watch from the save of its
# script to the page rewritten, and a library a hundred times
# this one against this one per dialog, the export's cost with NoLoadErrors
# set against LoadStringA; the hundredfold library's catalogue, the kit
# export's pictures for it, its record check with nothing changed and after
# one edit, and its rebuild after one script is touched (each against a
# no-op build of it); and the whole suite on two processors
# (taskset -c 0,1 tools/test.sh) from a fresh clone of the committed tree,
# with the part its tests take, the first run in a built tree.
#   tools/bench.sh [--loop | --preview | --large | --suite] [--no-suite] [BUILD_DIR] [ROUNDS]
# BUILD_DIR (default build) is configured and built as tools/test.sh does;
# the build times are taken on a copy of the tree under BUILD_DIR/bench.
# --loop prints the loop's figures only, --preview the preview's, --large the hundredfold library's,
# --suite the suite's; --no-suite leaves out the suite's run, which takes
# minutes. ROUNDS (default 20) is the number of fetch
# rounds; RUNS (default 5) the number of pairs of each ratio. QORRCJA_JOBS
# sets the build's parallelism (default: the processors it may use). The size figures
# come from qorrcja.devtools.pe_layout (through the native dump program). A
# benchmark program that fails fails the run.
set -eu
. "$(dirname "$0")/lib/common.sh"
root=$qorrcja_root

usage() { qorrcja_usage 24,24; }
loop_only=0 preview_only=0 large_only=0 suite_only=0 suite=1
while :; do
    case "${1:-}" in
    --loop) loop_only=1; shift ;;
    --preview) preview_only=1; shift ;;
    --large) large_only=1; shift ;;
    --suite) suite_only=1; shift ;;
    --no-suite) suite=0; shift ;;
    *) break ;;
    esac
done
case "${1:-}" in -*) usage ;; esac
[ $# -le 2 ] || usage
if [ $# = 2 ]; then
    printf '%s' "$2" | grep -Eqx '[1-9][0-9]*' || { echo "bench.sh: ROUNDS is a number of rounds, 1 or more: $2" >&2; exit 2; }
fi
require_packages test
build=${1:-$root/build}
rounds=${2:-20}
qorrcja_jobs
jobs=$qorrcja_jobs
runs=${RUNS:-5}
touched=resources/tv_lcd/tv_lcd.rc
versus() { "$qorrcja_python" -m qorrcja.devtools.versus "$@"; }
seconds() { "$qorrcja_python" -c 'import time; print("%.3f" % time.monotonic())'; }

loop() {
    echo "== the change loop (median of $runs pairs)"
    cmake --build "$build" -j"$jobs" --target qorrcja_ >/dev/null
    versus "record.sh, nothing changed" "$runs" -- "$root/tools/record.sh" "$build" \
        -- cmake --build "$build" --target qorrcja_
    # One unit's text changed between two builds of the kit, against one
    # script touched and the library rebuilt.
    l10n=$build/bench/l10n
    rm -rf "$l10n"
    mkdir -p "$l10n"
    "$root/tools/l10n.sh" export --manifest none --target-language ja-JP --copy-source -o "$l10n/same.xlf" >/dev/null
    "$qorrcja_python" - "$l10n/same.xlf" "$l10n/other.xlf" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
# The first unit's target, one letter longer.
changed = re.sub(r"(<target[^>]*>)([^<]*)(</target>)", lambda m: m.group(1) + m.group(2) + "X" + m.group(3), text, 1)
assert changed != text, "no target in the export"
open(sys.argv[2], "w", encoding="utf-8").write(changed)
PY
    cp "$l10n/same.xlf" "$l10n/unit.xlf"
    "$root/tools/l10n.sh" build "$l10n/unit.xlf" --out "$l10n/out" >/dev/null
    versus "one unit changed (tools/l10n.sh build)" "$runs" \
        --before-a "if cmp -s '$l10n/unit.xlf' '$l10n/same.xlf'; then cp '$l10n/other.xlf' '$l10n/unit.xlf'; else cp '$l10n/same.xlf' '$l10n/unit.xlf'; fi" \
        --before-b "sleep 0.01; touch '$root/$touched'" \
        -- "$root/tools/l10n.sh" build "$l10n/unit.xlf" --out "$l10n/out" \
        -- cmake --build "$build" --target qorrcja_
    echo
}

dump() {
    echo "== the dump against llvm-readobj --file-headers --section-headers --coff-resources --coff-imports --coff-exports (median of $runs pairs)"
    cmake --build "$build" -j"$jobs" --target qorrcja_ >/dev/null
    mkdir -p "$build/bench"
    [ -f "$build/bench/large-1g.dll" ] ||
        "$qorrcja_python" -m qorrcja.devtools.craft large "$build/qorrcja_.dll" "$build/bench/large-1g.dll" 1024
    "$qorrcja_python" -m qorrcja.devtools.craft imports "$build/qorrcja_.dll" "$build/bench/imports-512.dll" 512
    readobj=$(command -v llvm-readobj-14 || command -v llvm-readobj)
    mshtml=/usr/lib/i386-linux-gnu/wine/i386-windows/mshtml.dll
    for file in "$build/qorrcja_.dll" "$mshtml" "$build/bench/large-1g.dll" "$build/bench/imports-512.dll"; do
        [ -f "$file" ] || { echo "  $(basename "$file"): not here, left out"; continue; }
        versus "$(basename "$file") ($(du -m --apparent-size "$file" | cut -f1) MiB)" "$runs" \
            -- "$build/native/qorrcja-dump" "$file" \
            -- "$readobj" --file-headers --section-headers --coff-resources --coff-imports --coff-exports "$file"
    done
    versus "tools/dump.sh against its program" "$runs" -- sh "$root/tools/dump.sh" "$build/qorrcja_.dll" \
        -- "$build/native/qorrcja-dump" "$build/qorrcja_.dll"
    echo
}

preview() {
    echo "== the preview (median of $runs pairs)"
    cmake --build "$build" -j"$jobs" --target qorrcja_ preview bench_fetch bench_empty bench_large >/dev/null
    figures=$build/bench/preview-figures
    rm -f "$figures" "$figures.warm"
    # The dialog manager's own time: bench_fetch's median of creating and
    # destroying every dialog.
    "$root/tests/wine-prefix.sh" setup "$build" >/dev/null
    dialogs=$("$root/tests/wine-run.sh" "$build" "$build/bench/bench_fetch.exe" \
        "$build/qorrcja_.dll" "$build/bench/bench_empty.dll" 20 </dev/null |
        awk '/dialogs created and destroyed/ { print $(NF - 3) / 1000; exit }')
    # Wine's start from no running wineserver, as each preview starts it.
    versus "whole preview against Wine's start" "$runs" --record "$figures" \
        --before-b "'$root/tests/wine-prefix.sh' teardown '$build'" \
        -- "$root/tools/preview.sh" "$build" -- "$root/tests/wine-run.sh" "$build" cmd /c exit
    "$root/tests/wine-prefix.sh" teardown "$build"
    "$qorrcja_python" - "$figures" "$dialogs" <<'PY'
import sys
label, preview, start, ratio = open(sys.argv[1]).read().split()
preview, start, dialogs = float(preview), float(start), float(sys.argv[2])
floor = 3 * start + dialogs
print("  %-44s %8.3f s (3 x Wine's start %.3f s + the dialog manager's %.3f s)" % ("floor", floor, start, dialogs))
print("  %-44s x%.2f" % ("whole preview against its floor", preview / floor))
PY
    # The warm preview (started by one run that is not timed) against its
    # floor: Wine's start in a running prefix (the tests' prefix, whose
    # wineserver the set-up keeps running) plus the dialog manager's time.
    "$root/tools/preview.sh" --warm "$build" >/dev/null
    "$root/tests/wine-prefix.sh" setup "$build" >/dev/null
    versus "warm whole preview against Wine's start (running)" "$runs" --record "$figures.warm" \
        -- "$root/tools/preview.sh" --warm "$build" -- "$root/tests/wine-run.sh" "$build" cmd /c exit
    "$qorrcja_python" - "$figures.warm" "$dialogs" <<'PY'
import sys
label, preview, start, ratio = open(sys.argv[1]).read().split()
preview, start, dialogs = float(preview), float(start), float(sys.argv[2])
floor = start + dialogs
print("  %-44s %8.3f s (Wine's start in a running prefix %.3f s + the dialog manager's %.3f s)"
      % ("warm floor", floor, start, dialogs))
print("  %-44s x%.2f (goal x3)" % ("warm whole preview against its floor", preview / floor))
PY
    # One dialog redrawn by tools/preview.sh --watch, from the save of its
    # script to the page rewritten, in a copy of the scripts.
    "$qorrcja_python" -m qorrcja.devtools.redraw "$build" "$build/bench/redraw" "$runs"
    "$root/tests/wine-prefix.sh" teardown "$build"
    large=$build/bench/bench_large.dll
    t0=$(seconds)
    "$root/tools/preview.sh" --dll "$large" --out "$build/bench/preview-large" "$build" >/dev/null
    t1=$(seconds)
    "$qorrcja_python" - "$figures" "$t0" "$t1" <<'PY'
import sys
preview = float(open(sys.argv[1]).read().split()[1])
large = float(sys.argv[3]) - float(sys.argv[2])
print("  %-44s %8.3f s: %.1f ms a dialog against %.1f ms at 25: x%.2f"
      % ("a library of 2,500 dialogs", large, large / 2500 * 1000, preview / 25 * 1000, (large / 2500) / (preview / 25)))
PY
    echo
}

export_cost() {
    echo "== the export's cost"
    cmake --build "$build" -j"$jobs" --target qorrcja_ bench_export >/dev/null
    "$root/tests/wine-prefix.sh" setup "$build" >/dev/null
    "$root/tests/wine-run.sh" "$build" "$build/bench/bench_export.exe" "$(winpath_of "$build/qorrcja_.dll")" </dev/null
    "$root/tests/wine-prefix.sh" teardown "$build"
    echo
}
winpath_of() { printf 'Z:%s' "$1" | tr / '\\'; }

# The hundredfold library (bench_large): its catalogue, written from its
# preview's manifest as tools/preview.sh writes it; the kit export's pictures
# for it (qorrcja.devtools.large_export); the record check with nothing
# changed and after one edit, against a record of that library written
# here, and the rebuild after one script is touched.
large() {
    echo "== a library a hundred times this one"
    cmake --build "$build" -j"$jobs" --target qorrcja_ preview bench_large >/dev/null
    dll=$build/bench/bench_large.dll
    out=$build/bench/preview-large
    if [ ! -f "$out/manifest.json" ] || [ "$dll" -nt "$out/manifest.json" ]; then
        "$root/tools/preview.sh" --dll "$dll" --out "$out" "$build" >/dev/null
    fi
    t0=$(seconds)
    QORRCJA_BUILD=$build "$qorrcja_python" -m qorrcja.preview.catalogue "$out"
    t1=$(seconds)
    "$qorrcja_python" -c 'import sys; t = float(sys.argv[2]) - float(sys.argv[1]); print("  %-44s %8.3f s: x%.2f of 2 s" % ("its catalogue (2,500 dialogs)", t, t / 2))' "$t0" "$t1"
    QORRCJA_BUILD=$build "$qorrcja_python" -m qorrcja.devtools.large_export "$root" "$out/manifest.json" \
        "$build/bench/export-large-pictures" | {
        read -r count took
        "$qorrcja_python" -c 'import sys; n, t, j = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]; print("  %-44s %8.3f s: x%.2f of 30 s (%d pictures, %s jobs)" % ("the export'"'"'s pictures", t, t / 30, n, j))' \
            "$count" "$took" "$jobs"
    }
    record=$build/bench/record-large
    rm -rf "$record" "$build/record-check"
    mkdir -p "$record"
    "$build/native/qorrcja-dump" "$dll" "$record/qorrcja_.dump.txt"
    QORRCJA_DUMP=$build/native/qorrcja-dump "$qorrcja_python" -m qorrcja.record.record catalogue "$dll" \
        >"$record/catalogue.txt"
    # The first check compares the whole library and keeps its stamp.
    QORRCJA_RECORD=$record QORRCJA_RECORD_TARGET=bench_large QORRCJA_RECORD_DLL=$dll \
        "$root/tools/record.sh" "$build" >/dev/null
    versus "record.sh, nothing changed" "$runs" \
        -- env QORRCJA_RECORD="$record" QORRCJA_RECORD_TARGET=bench_large QORRCJA_RECORD_DLL="$dll" \
        "$root/tools/record.sh" "$build" -- cmake --build "$build" --target bench_large
    # One edit: a copy of the library with the last byte of its first bitmap
    # changed, which the check reports (status 1) as that bitmap alone; and
    # what the edit itself costs, the library rebuilt after one script is
    # touched.
    edited=$build/bench/bench_large-edited.dll
    QORRCJA_DUMP=$build/native/qorrcja-dump "$qorrcja_python" - "$dll" "$edited" <<'PY'
import sys
from qorrcja.shared import model
bitmap = next(r for r in model.load(sys.argv[1]).resources if r.type == 2 and r.file_offset)
data = bytearray(open(sys.argv[1], "rb").read())
data[bitmap.file_offset + bitmap.size - 1] ^= 0xFF
open(sys.argv[2], "wb").write(data)
PY
    versus "record.sh after one edit" "$runs" --accept 0,1 \
        -- env QORRCJA_RECORD="$record" QORRCJA_RECORD_TARGET=bench_large QORRCJA_RECORD_DLL="$edited" \
        "$root/tools/record.sh" "$build" -- cmake --build "$build" --target bench_large
    versus "the library rebuilt after touching one script" "$runs" \
        --before-a "sleep 0.01; touch '$root/$touched'" \
        -- cmake --build "$build" -j"$jobs" --target bench_large -- cmake --build "$build" --target bench_large
    rm -f "$edited"
    # The build's own library is checked against the tree's record again.
    rm -rf "$build/record-check"
    echo
}

# The suite from a fresh clone of the committed tree under BUILD_DIR/bench,
# on two processors: the whole run (configure, build, tests) and the part
# ctest takes, which is the suite's first run in a built tree. The load is
# the machine's, which may be shared.
suite() {
    echo "== the suite on two processors (taskset -c 0,1 tools/test.sh, from a fresh clone of $(git -C "$root" rev-parse --short HEAD))"
    clone=$build/bench/suite-clone
    rm -rf "$clone"
    git clone -q --no-checkout "$root" "$clone"
    git -C "$clone" checkout -q "$(git -C "$root" rev-parse HEAD)"
    echo "  load before: $(cut -d' ' -f1-3 /proc/loadavg)"
    t0=$(seconds)
    status=0
    (cd "$clone" && taskset -c 0,1 tools/test.sh) >"$build/bench-suite.log" 2>&1 || status=$?
    t1=$(seconds)
    echo "  load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
    [ $status = 0 ] || { tail -30 "$build/bench-suite.log" >&2; echo "bench.sh: the suite failed" >&2; exit 1; }
    tests=$(awk '/^Total Test time \(real\)/ { print $(NF - 1) }' "$build/bench-suite.log")
    "$qorrcja_python" -c 'import sys; t = float(sys.argv[2]) - float(sys.argv[1]); c = float(sys.argv[3])
print("  %-44s %8.1f s: x%.2f of 6 minutes" % ("from the fresh clone", t, t / 360))
print("  %-44s %8.1f s: x%.2f of 4 minutes" % ("its tests (the first run in a built tree)", c, c / 240))' \
        "$t0" "$t1" "$tests"
    echo "  the slowest tests:"
    sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$build/bench-suite.log" | sort -rn | head -8 |
        awk '{ printf "    %-42s %8.1f s\n", $2, $1 }'
    rm -rf "$clone"
}

if [ $suite_only = 1 ]; then
    build=$(cd "$build" 2>/dev/null && pwd || { mkdir -p "$build" && cd "$build" && pwd; })
    suite
    exit 0
fi

if [ $large_only = 1 ]; then
    qorrcja_configure "$build"
    build=$(cd "$build" && pwd)
    large
    exit 0
fi

if [ $loop_only = 1 ]; then
    qorrcja_configure "$build"
    build=$(cd "$build" && pwd)
    loop
    exit 0
fi
if [ $preview_only = 1 ]; then
    qorrcja_configure "$build"
    build=$(cd "$build" && pwd)
    trap '"$root/tests/wine-prefix.sh" teardown "$build"' EXIT
    preview
    exit 0
fi

qorrcja_configure "$build"
cmake --build "$build" -j"$jobs" --target qorrcja_ bench_fetch bench_empty >/dev/null
build=$(cd "$build" && pwd)

echo "== size"
qorrcja_native_dump "$build"
"$qorrcja_python" -m qorrcja.devtools.pe_layout "$build/qorrcja_.dll"
echo

echo "== load and fetch"
trap '"$root/tests/wine-prefix.sh" teardown "$build"' EXIT
"$root/tests/wine-prefix.sh" setup "$build"
"$root/tests/wine-run.sh" "$build" "$build/bench/bench_fetch.exe" \
    "$build/qorrcja_.dll" "$build/bench/bench_empty.dll" "$rounds" </dev/null
echo

echo "== build (library only, -j$jobs)"
work="$build/bench/tree"
rm -rf "$work"
mkdir -p "$work/source"
(cd "$root" && tar --exclude=./.git --exclude='./build*' --exclude-tag-all=CMakeCache.txt -cf - .) |
    (cd "$work/source" && tar -xf -)
t0=$(seconds)
qorrcja_configure_tree "$work/source" "$work/build" -DQORRCJA_TESTS=OFF
t1=$(seconds)
cmake --build "$work/build" -j"$jobs" --target qorrcja_ >/dev/null
t2=$(seconds)
sleep 1  # a newer time stamp than the object's, whatever the file system's resolution
touch "$work/source/$touched"
t3=$(seconds)
cmake --build "$work/build" -j"$jobs" --target qorrcja_ >/dev/null
t4=$(seconds)
"$qorrcja_python" - "$t0" "$t1" "$t2" "$t3" "$t4" "$touched" <<'PY'
import sys
t = [float(x) for x in sys.argv[1:6]]
print("  %-48s %9.2f s" % ("configure", t[1] - t[0]))
print("  %-48s %9.2f s" % ("clean build", t[2] - t[1]))
print("  %-48s %9.2f s" % ("rebuild after touching " + sys.argv[6], t[4] - t[3]))
PY
rm -rf "$work"
echo
"$root/tests/wine-prefix.sh" teardown "$build"
dump
loop
preview
export_cost
large
[ $suite = 0 ] || suite
