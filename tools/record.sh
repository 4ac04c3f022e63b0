#!/bin/sh
# The accepted record of the library's content, tests/snapshot/: the dump
# (qorrcja_.dump.txt, tools/dump.sh), the counts and bytes per resource type
# and the present string ranges (catalogue.txt), and the preview's findings
# (findings.txt, and finding-kinds.txt counting them). The tests hold the
# built library against these files.
#   tools/record.sh [BUILD_DIR]           rebuilds the library and prints how it differs
#                                         from the record: the dump and catalogue.txt
#   tools/record.sh --accept [BUILD_DIR]  rewrites the whole record from the library (and a
#                                         rendering of its preview) and says what changed
# BUILD_DIR defaults to build. The first form runs no Wine: the dump reads the
# file itself, and the findings are compared when the last --accept rendered
# this very library (with this preview), from that rendering; a library whose
# bytes are those of the last check that matched, against the same record and
# readers, is not dumped and compared again (BUILD_DIR/record-check keeps
# what that check saw). QORRCJA_RECORD names another record folder than
# tests/snapshot (the record's test takes a scratch copy); for the check,
# QORRCJA_RECORD_TARGET and QORRCJA_RECORD_DLL another library target and its
# file (the benchmark's hundredfold library). Installs what it lacks on
# Debian 12.
set -eu
. "$(dirname "$0")/lib/common.sh"
root=$qorrcja_root
record=${QORRCJA_RECORD:-$root/tests/snapshot}

usage() { qorrcja_usage 7,10; }

mode=check
case "${1:-}" in
--accept) mode=accept; shift ;;
-*) usage ;;
esac
[ $# -le 1 ] || usage
build=${1:-$root/build}
qorrcja_jobs
jobs=$qorrcja_jobs

# findings_key: what the findings depend on, the library, the preview and
# the modules that judge its manifest (the catalogue's rules, the shared
# access-key rule and model, whose style names come from the dump), by size
# and time of change (a file rebuilt the same is taken as changed).
findings_key() {
    stat -c '%n %s %.9Y' "$library" "$build/tools/preview/preview.exe" "$build/native/qorrcja-dump" \
        "$root"/tools/qorrcja/preview/*.py "$root"/tools/qorrcja/shared/*.py 2>&1
}

# catalogue_key: what the catalogue depends on, the library and its readers,
# by size and time of change.
catalogue_key() {
    stat -c '%n %s %.9Y' "$library" "$build/native/qorrcja-dump" "$root"/tools/qorrcja/record/*.py \
        "$root"/tools/qorrcja/shared/*.py 2>&1
}

# check_key: what a check's outcome depends on besides the library: the
# compared record files by their digests, and what reads and compares the
# library by size and time of change.
check_key() {
    b2sum "$record/qorrcja_.dump.txt" "$record/catalogue.txt" 2>&1
    stat -c '%n %s %.9Y' "$build/native/qorrcja-dump" "$root/tools/dump.sh" "$root"/tools/qorrcja/record/*.py \
        "$root"/tools/qorrcja/shared/*.py 2>&1
}

# build TARGET...: the build's own output only when it fails.
build_targets() {
    log=$build/record-build.log
    if ! cmake --build "$build" -j"$jobs" --target "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "record.sh: the build failed" >&2
        exit 1
    fi
}

# compare_whole: the dump and the catalogue compared with the record, and the
# stamp written when both match; sets status.
compare_whole() {
    rm -rf "$stamp"
    work=$(mktemp -d "$build/record.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # The catalogue is read while the dump is compared, unless the library
    # and what reads it are those of the last check.
    read=$build/record-catalogue
    if [ -f "$read/key" ] && [ "$(cat "$read/key")" = "$(catalogue_key)" ]; then
        cp "$read/catalogue.txt" "$work/catalogue.txt"
        catalogue=
    else
        "$qorrcja_python" -m qorrcja.record.record catalogue "$library" >"$work/catalogue.txt" &
        catalogue=$!
    fi
    sh "$root/tools/dump.sh" --check "$build" || status=2
    if [ -n "$catalogue" ]; then
        wait $catalogue || { echo "record.sh: could not read the catalogue of $library" >&2; exit 1; }
        mkdir -p "$read"
        cp "$work/catalogue.txt" "$read/catalogue.txt"
        catalogue_key >"$read/key"
    fi
    if cmp -s "$record/catalogue.txt" "$work/catalogue.txt" ||
        "$qorrcja_python" -m qorrcja.record.record diff "$record/catalogue.txt" "$work/catalogue.txt" \
        tests/snapshot/catalogue.txt; then
        echo "the counts, bytes and string ranges match tests/snapshot/catalogue.txt"
        if [ $status = 0 ]; then
            # Written last, and only whole: a check stopped half way leaves none.
            mkdir -p "$work/stamp"
            printf '%s\n' "$key" >"$work/stamp/key"
            stat -c '%s %.9Y %i' "$library" >"$work/stamp/file"
            b2sum <"$library" >"$work/stamp/digest"
            if [ "$(check_key)" = "$key" ]; then mv "$work/stamp" "$stamp"; fi
        fi
    elif [ $status = 0 ]; then
        status=1
    fi
}

if [ $mode = check ]; then
    # The quick path: no package check and no configuring once the tree is
    # configured (the build reconfigures by itself when a list file changed).
    [ -f "$build/CMakeCache.txt" ] || { require_packages test; qorrcja_configure "$build"; }
    # One target: the library's build brings the native build's programs,
    # the dump among them, up to date first (each further target would be a
    # further pass over the build's dependencies).
    build_targets "${QORRCJA_RECORD_TARGET:-qorrcja_}"
    build=$(cd "$build" && pwd)
    library=${QORRCJA_RECORD_DLL:-$build/qorrcja_.dll}
    export QORRCJA_DUMP="$build/native/qorrcja-dump" QORRCJA_RECORD_DLL="$library"
    status=0
    # The last check that matched: what it depended on, then the library by
    # size, time of change and file (a build that links nothing leaves them)
    # and by its bytes' digest (a build that links the same bytes again).
    stamp=$build/record-check
    key=$(check_key)
    same=0
    if [ -f "$stamp/key" ] && [ "$(cat "$stamp/key")" = "$key" ]; then
        if [ "$(cat "$stamp/file")" = "$(stat -c '%s %.9Y %i' "$library")" ]; then
            same=1
        elif [ "$(cat "$stamp/digest")" = "$(b2sum <"$library")" ]; then
            same=1
            stat -c '%s %.9Y %i' "$library" >"$stamp/file"
        fi
    fi
    if [ $same = 1 ]; then
        echo "the library matches its snapshot ($(wc -l <"$record/qorrcja_.dump.txt") lines), as at the last check"
        echo "the counts, bytes and string ranges match tests/snapshot/catalogue.txt, as at the last check"
    else
        compare_whole
    fi
    rendered=$build/record-findings
    if [ -f "$rendered/key" ] && [ "$(cat "$rendered/key")" = "$(findings_key)" ]; then
        findings="the findings of its rendering at the last accept match the record"
        for name in findings.txt finding-kinds.txt; do
            cmp -s "$record/$name" "$rendered/$name" && continue
            findings="the findings of its rendering at the last accept differ from the record"
            "$qorrcja_python" -m qorrcja.record.record diff "$record/$name" "$rendered/$name" \
                "tests/snapshot/$name" || true
            [ $status != 0 ] || status=1
        done
    else
        findings="its findings are not compared: no rendering of this library since the last accept (tools/preview.sh --changed)"
    fi
    echo "$findings"
    # The dump's comparison has said how to accept a difference already.
    case $status in
    0) echo "the library matches its record" ;;
    1)
        echo
        echo "The library differs from its record. If the change is meant, accept it with"
        echo "  tools/record.sh --accept $build"
        echo "and commit tests/snapshot/ with the change."
        ;;
    esac
    [ $status = 0 ] || exit 1
    exit 0
fi

require_packages test
qorrcja_configure "$build"
build_targets qorrcja_ dump preview
build=$(cd "$build" && pwd)
# The Python tools read the library through the build's dump program.
export QORRCJA_DUMP="$build/native/qorrcja-dump"
library=$build/qorrcja_.dll
work=$(mktemp -d "$build/record.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Everything is made first, and the record rewritten only when all of it is.
QORRCJA_BUILD=$build sh "$root/tools/dump.sh" "$library" "$work/qorrcja_.dump.txt"
"$qorrcja_python" -m qorrcja.record.record catalogue "$library" >"$work/catalogue.txt"
"$root/tools/preview/render.sh" "$build" "$library" "$work/preview"
cp "$work/preview/findings.txt" "$work/findings.txt"
"$qorrcja_python" -m qorrcja.record.record findings "$work/preview" >"$work/finding-kinds.txt"
# Kept for the check form, which compares them while this library and
# preview stay the same.
rm -rf "$build/record-findings"
mkdir -p "$build/record-findings"
cp "$work/findings.txt" "$work/finding-kinds.txt" "$build/record-findings/"
findings_key >"$build/record-findings/key"

mkdir -p "$record"
changed=0
for name in qorrcja_.dump.txt catalogue.txt findings.txt finding-kinds.txt; do
    if cmp -s "$work/$name" "$record/$name"; then
        continue
    fi
    changed=1
    echo "== tests/snapshot/$name"
    if [ $name = qorrcja_.dump.txt ] && [ -f "$record/$name" ]; then
        # The resources that changed, without the diff itself.
        "$qorrcja_python" -m qorrcja.record.compare "$record/$name" "$work/$name" | sed -n '/^$/q;p'
    else
        "$qorrcja_python" -m qorrcja.record.record diff "$record/$name" "$work/$name" "tests/snapshot/$name" || true
    fi
    cp "$work/$name" "$record/$name"
done
if [ $changed = 0 ]; then
    echo "record unchanged: $record"
else
    echo "record rewritten: $record (commit it with the change)"
fi
