#!/bin/sh
# The resource library as canonical UTF-8 text, one self-describing line per
# field (tools/dump/dump_text.cpp), and what compares and accepts it:
#   tools/dump.sh DLL [OUT]             writes DLL's dump to OUT (default: standard output)
#   tools/dump.sh --json DLL [OUT]      the same as the model's JSON (docs/dump-model.md)
#   tools/dump.sh --diff A.dll B.dll    prints what changed from A to B, resource by resource
#   tools/dump.sh --accept [BUILD_DIR]  rewrites the whole accepted record, tests/snapshot/, from
#                                       BUILD_DIR's library (tools/record.sh --accept)
#   tools/dump.sh --check BUILD_DIR     compares BUILD_DIR's library with the snapshot (the
#                                       library_snapshot test)
# The dump is a native program, built in BUILD_DIR/native (default build;
# QORRCJA_BUILD for the first two forms); it reads the file's bytes, so no
# Wine is needed. Installs what it lacks on Debian 12.
# Exit status: 0 done, 1 a file was refused or could not be read (one line
# on standard error says why), 2 a usage error; --diff as diff(1): 0 no
# difference, 1 different, 2 trouble (a file missing or refused).
set -eu
. "${0%/*}/lib/common.sh"
root=$qorrcja_root
# QORRCJA_RECORD: another record folder (tools/record.sh).
snapshot=${QORRCJA_RECORD:-$root/tests/snapshot}/qorrcja_.dump.txt

usage() { qorrcja_usage 2,9; }

mode=dump
# The snapshot is one part of the record, which is accepted as a whole.
[ "${1:-}" = --accept ] && { shift; exec "$root/tools/record.sh" --accept "$@"; }
case "${1:-}" in
--diff) mode=diff; [ $# = 3 ] || usage; shift ;;
--json) mode=json; [ $# = 2 ] || [ $# = 3 ] || usage; shift ;;
--check) mode=check; [ $# = 2 ] || usage; shift ;;
-*|'') usage ;;
*) [ $# -le 2 ] || usage ;;
esac

case $mode in
check) build=${1:-$root/build} ;;
*) build=${QORRCJA_BUILD:-$root/build} ;;
esac

case $mode in
dump|json|diff)
    qorrcja_native_dump "$build"
    ;;
esac
case $build in /*) ;; *) build=$(cd "$build" && pwd) ;; esac
dumper=$build/native/qorrcja-dump
[ -x "$dumper" ] || { echo "dump.sh: no $dumper: build $build first" >&2; exit 1; }
# The Python tools read the library through the same program.
export QORRCJA_DUMP="$dumper"
case $mode in
dump|json)
    opt=; [ $mode = dump ] || opt=--json
    # To standard output as the program writes it; to OUT only once whole.
    [ -n "${2:-}" ] || exec "$dumper" $opt "$1"
    work=$(mktemp -d "${TMPDIR:-/tmp}/qorrcja-dump.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    "$dumper" $opt "$1" "$work/dump.txt"
    cp "$work/dump.txt" "$2"
    ;;
diff)
    status=0
    "$qorrcja_python" -m qorrcja.record.compare "$1" "$2" || status=$?
    [ $status = 0 ] && echo "no difference"
    exit "$status"
    ;;
check)
    # QORRCJA_RECORD_DLL: another library than the build's (tools/record.sh).
    library=${QORRCJA_RECORD_DLL:-$build/qorrcja_.dll}
    # A dump equal to the snapshot needs no comparison resource by resource;
    # one that differs is compared as written (the comparison reads both as
    # dump text), not dumped again.
    work=$(mktemp -d "$build/dump-check.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    if "$dumper" "$library" "$work/dump.txt" 2>/dev/null && cmp -s "$snapshot" "$work/dump.txt"; then
        echo "the library matches its snapshot ($(wc -l <"$snapshot") lines)"
        exit 0
    fi
    # A library the dump refuses is compared as itself, for the refusal's line.
    new=$work/dump.txt
    [ -f "$new" ] || new=$library
    status=0
    "$qorrcja_python" -m qorrcja.record.compare "$snapshot" "$new" \
        tests/snapshot/qorrcja_.dump.txt "$library" || status=$?
    [ $status != 2 ] || exit 1
    if [ $status = 0 ]; then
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
