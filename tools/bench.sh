#!/bin/sh
# Prints the library's figures: its size against its resource payload, the
# time under Wine to load it and fetch every resource once against loading
# an empty library, the clean build and rebuild times of the library, and
# the change loop's times after one resource script is touched.
#   tools/bench.sh [--loop] [BUILD_DIR] [ROUNDS]
# BUILD_DIR (default build) is configured and built as tools/test.sh does;
# the build times are taken on a copy of the tree under BUILD_DIR/bench, the
# loop's in BUILD_DIR itself: the record's diff (tools/record.sh), the
# changed page's picture (tools/preview.sh --only 164), the whole preview and
# the whole test suite (tools/test.sh). --loop prints the loop's figures only.
# ROUNDS (default 20) is the number of fetch rounds. JOBS sets the build's
# parallelism (default: the number of processors). The size figures come
# from tools/pe_layout.py (through the native dump program). A benchmark program
# that fails fails the run.
set -eu
. "$(dirname "$0")/lib/common.sh"
root=$qorrcja_root

usage() { qorrcja_usage 6,6; }
loop_only=0
[ "${1:-}" = --loop ] && { loop_only=1; shift; }
case "${1:-}" in -*) usage ;; esac
[ $# -le 2 ] || usage
if [ $# = 2 ]; then
    printf '%s' "$2" | grep -Eqx '[1-9][0-9]*' || { echo "bench.sh: ROUNDS is a number of rounds, 1 or more: $2" >&2; exit 2; }
fi
require_packages test
build=${1:-$root/build}
rounds=${2:-20}
jobs=${JOBS:-$(nproc)}
touched=resources/tv_lcd/tv_lcd.rc
seconds() { "$qorrcja_python" -c 'import time; print("%.3f" % time.monotonic())'; }

# loop_figure LABEL ACCEPTED_STATUSES COMMAND...: touches the script, runs
# the command and prints how long it took.
loop_figure() {
    label=$1 accepted=$2
    shift 2
    touch "$root/$touched"
    t0=$(seconds)
    status=0
    "$@" >"$build/bench-loop.log" 2>&1 || status=$?
    t1=$(seconds)
    case " $accepted " in
    *" $status "*) ;;
    *) cat "$build/bench-loop.log" >&2; echo "bench.sh: $label failed (status $status)" >&2; exit 1 ;;
    esac
    "$qorrcja_python" -c 'import sys; print("  %-48s %9.2f s" % (sys.argv[1], float(sys.argv[3]) - float(sys.argv[2])))' \
        "$label" "$t0" "$t1"
}

loop() {
    echo "== the change loop, after touching $touched"
    # Once first, so that the figures are those of a warm prefix and a built tree.
    "$root/tools/record.sh" "$build" >/dev/null 2>&1 || true
    # The record's diff is 1 when the tree differs from the record: not a failure.
    loop_figure "edit to diff (tools/record.sh)" "0 1" "$root/tools/record.sh" "$build"
    loop_figure "edit to picture (tools/preview.sh --only 164)" 0 "$root/tools/preview.sh" --only 164 "$build"
    loop_figure "whole preview (tools/preview.sh)" 0 "$root/tools/preview.sh" "$build"
    loop_figure "edit to tests passed (tools/test.sh)" 0 "$root/tools/test.sh" "$build"
}

if [ $loop_only = 1 ]; then
    qorrcja_configure "$build"
    build=$(cd "$build" && pwd)
    loop
    exit 0
fi

qorrcja_configure "$build"
cmake --build "$build" -j"$jobs" --target qorrcja_ bench_fetch bench_empty >/dev/null
build=$(cd "$build" && pwd)

echo "== size"
qorrcja_native_dump "$build"
"$qorrcja_python" "$root/tools/pe_layout.py" "$build/qorrcja_.dll"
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
loop
