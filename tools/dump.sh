#!/bin/sh
# The resource library as canonical UTF-8 text, one self-describing line per
# field (tools/dump/dump_text.cpp), and what compares and accepts it:
#   tools/dump.sh DLL [OUT]             writes DLL's dump to OUT (default: standard output)
#   tools/dump.sh --diff A.dll B.dll    prints what changed from A to B, resource by resource
#   tools/dump.sh --accept [BUILD_DIR]  rewrites the whole accepted record, tests/snapshot/, from
#                                       BUILD_DIR's library (tools/record.sh --accept)
#   tools/dump.sh --check BUILD_DIR     compares BUILD_DIR's library with the snapshot (the
#                                       library_snapshot test)
# The dump is a native program, built in BUILD_DIR/native (default build;
# QORRCJA_BUILD for the first two forms); it reads the file's bytes, so no
# Wine is needed. Installs what it lacks on Debian 12.
# Exit status: 0 done (--diff: whether or not the files differ), 1 a file
# was refused or could not be read (one line on standard error says why),
# 2 a usage error.
set -eu
. "$(dirname "$0")/lib/common.sh"
root=$qorrcja_root
# QORRCJA_RECORD: another record folder (tools/record.sh).
snapshot=${QORRCJA_RECORD:-$root/tests/snapshot}/qorrcja_.dump.txt

usage() { qorrcja_usage 2,8; }

mode=dump
# The snapshot is one part of the record, which is accepted as a whole.
[ "${1:-}" = --accept ] && { shift; exec "$root/tools/record.sh" --accept "$@"; }
case "${1:-}" in
--diff) mode=diff; [ $# = 3 ] || usage; shift ;;
--check) mode=check; [ $# = 2 ] || usage; shift ;;
-*|'') usage ;;
*) [ $# -le 2 ] || usage ;;
esac

case $mode in
check) build=${1:-$root/build} ;;
*) build=${QORRCJA_BUILD:-$root/build} ;;
esac

case $mode in
dump|diff)
    # The program as built, unless one of the native build's inputs is newer.
    if ! qorrcja_native_current "$build" qorrcja-dump; then
        require_packages "$qorrcja_native_packages"
        mkdir -p "$build"
        # Several dumps may start at once (the review dumps two libraries):
        # one at a time brings the native build up to date.
        (
            flock 9
            qorrcja_configure_native "$build"
            # Stamped as of the build's start: an edit during the build is newer.
            touch "$build/native/qorrcja-dump.checking"
            cmake --build "$build/native" -j"$(nproc)" --target qorrcja-dump >/dev/null
            mv "$build/native/qorrcja-dump.checking" "$build/native/qorrcja-dump.checked"
        ) 9>"$build/native.lock"
    fi
    ;;
esac
build=$(cd "$build" && pwd)
dumper=$build/native/qorrcja-dump
[ -x "$dumper" ] || { echo "dump.sh: no $dumper: build $build first" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qorrcja-dump.XXXXXX")
trap 'rm -rf "$work"' EXIT

# dump DLL OUT
dump() {
    [ -f "$1" ] || { echo "dump.sh: no file $1" >&2; exit 1; }
    "$dumper" "$1" "$2"
}

case $mode in
dump)
    dump "$1" "$work/dump.txt"
    if [ -n "${2:-}" ]; then cp "$work/dump.txt" "$2"; else cat "$work/dump.txt"; fi
    ;;
diff)
    dump "$1" "$work/a.txt"
    dump "$2" "$work/b.txt"
    status=0
    "$qorrcja_python" "$root/tools/dump/compare.py" "$work/a.txt" "$work/b.txt" "$1" "$2" || status=$?
    [ $status = 1 ] || [ $status = 0 ] || exit "$status"
    [ $status = 0 ] && echo "no difference"
    exit 0
    ;;
check)
    dump "$build/qorrcja_.dll" "$work/dump.txt"
    # Equal files need no comparison resource by resource.
    if cmp -s "$snapshot" "$work/dump.txt" ||
        "$qorrcja_python" "$root/tools/dump/compare.py" "$snapshot" "$work/dump.txt" \
        tests/snapshot/qorrcja_.dump.txt "$build/qorrcja_.dll"; then
        echo "the library matches its snapshot ($(wc -l <"$snapshot") lines)"
    else
        echo
        echo "The library differs from its snapshot. If the change is intended, accept it with"
        echo "  tools/record.sh --accept $build"
        echo "and commit tests/snapshot/ with the change."
        exit 1
    fi
    ;;
esac
