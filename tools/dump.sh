#!/bin/sh
# The resource library as canonical UTF-8 text, one self-describing line per
# field (tools/dump/dump.cpp), and what compares and accepts it:
#   tools/dump.sh DLL [OUT]             writes DLL's dump to OUT (default: standard output)
#   tools/dump.sh --diff A.dll B.dll    prints what changed from A to B, resource by resource
#   tools/dump.sh --accept [BUILD_DIR]  rewrites the whole accepted record, tests/snapshot/, from
#                                       BUILD_DIR's library (tools/record.sh --accept)
#   tools/dump.sh --check BUILD_DIR     compares BUILD_DIR's library with the snapshot (the
#                                       library_snapshot test; runs in the tests' running prefix)
# The dump program is built in BUILD_DIR (default build; QORRCJA_BUILD for
# the first two forms) and run in that build tree's Wine prefix, whose
# wineserver is stopped at the end. Installs what it lacks on Debian 12.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
snapshot=$root/tests/snapshot/qorrcja_.dump.txt

usage() {
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

mode=dump
# The snapshot is one part of the record, which is accepted as a whole.
[ "$1" = --accept ] && { shift; exec "$root/tools/record.sh" --accept "$@"; }
case "$1" in
--diff) mode=diff; [ $# = 3 ] || usage; shift ;;
--check) mode=check; [ $# = 2 ] || usage; shift ;;
-*|'') usage ;;
*) [ $# -le 2 ] || usage ;;
esac

case $mode in
check) build=${1:-$root/build} ;;
*) build=${QORRCJA_BUILD:-$root/build} ;;
esac

if [ $mode != check ]; then
    . "$root/tools/require-packages.sh"
    require_packages "$qorrcja_build_packages wine wine32:i386 locales python3"
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
    cmake --build "$build" -j"$(nproc)" --target dump >/dev/null
fi
build=$(cd "$build" && pwd)
work=$(mktemp -d "$build/dump.XXXXXX")
cleanup() {
    rm -rf "$work"
    [ $mode = check ] || "$root/tests/wine-prefix.sh" teardown "$build"
}
trap cleanup EXIT
[ $mode = check ] || "$root/tests/wine-prefix.sh" setup "$build"

# Z: is the root of the Unix file system in a Wine prefix.
winpath() {
    case "$1" in /*) p=$1 ;; *) p=$(pwd)/$1 ;; esac
    printf 'Z:%s' "$p" | tr / '\\'
}

# dump DLL OUT
dump() {
    [ -f "$1" ] || { echo "dump.sh: no file $1" >&2; exit 1; }
    "$root/tests/wine-run.sh" "$build" "$build/tools/dump.exe" "$(winpath "$1")" "$(winpath "$2")" </dev/null
}

case $mode in
dump)
    dump "$1" "$work/dump.txt"
    if [ -n "$2" ]; then cp "$work/dump.txt" "$2"; else cat "$work/dump.txt"; fi
    ;;
diff)
    dump "$1" "$work/a.txt"
    dump "$2" "$work/b.txt"
    python3 "$root/tools/dump/compare.py" "$work/a.txt" "$work/b.txt" "$1" "$2" || status=$?
    [ "${status:-0}" = 1 ] || [ "${status:-0}" = 0 ] || exit "$status"
    [ "${status:-0}" = 0 ] && echo "no difference"
    exit 0
    ;;
check)
    dump "$build/qorrcja_.dll" "$work/dump.txt"
    if python3 "$root/tools/dump/compare.py" "$snapshot" "$work/dump.txt" \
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
