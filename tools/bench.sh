#!/bin/sh
# Prints the library's figures: its size against its resource payload, the
# time under Wine to load it and fetch every resource once against loading
# an empty library, and the clean build and rebuild times of the library.
#   tools/bench.sh [BUILD_DIR] [ROUNDS]
# BUILD_DIR (default build) is configured and built as tools/test.sh does;
# the build times are taken on a copy of the tree under BUILD_DIR/bench.
# JOBS sets the build's parallelism (default: the number of processors).
# The size figures come from tools/pe_layout.py (Debian's python3-pefile).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/require-packages.sh"
require_packages test
build=${1:-$root/build}
rounds=${2:-20}
jobs=${JOBS:-$(nproc)}
touched=resources/tv_lcd/tv_lcd.rc

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
cmake --build "$build" -j"$jobs" --target qorrcja_ bench_fetch bench_empty >/dev/null
build=$(cd "$build" && pwd)

echo "== size"
# Debian's python3, which has pefile, whatever python3 comes first on PATH.
/usr/bin/python3 "$root/tools/pe_layout.py" "$build/qorrcja_.dll"
echo

echo "== load and fetch"
trap '"$root/tests/wine-prefix.sh" teardown "$build"' EXIT
"$root/tests/wine-prefix.sh" setup "$build"
"$root/tests/wine-run.sh" "$build" "$build/bench/bench_fetch.exe" \
    "$build/qorrcja_.dll" "$build/bench/bench_empty.dll" "$rounds" </dev/null || true
echo

echo "== build (library only, -j$jobs)"
work="$build/bench/tree"
rm -rf "$work"
mkdir -p "$work/source"
(cd "$root" && tar --exclude=./.git --exclude='./build*' --exclude-tag-all=CMakeCache.txt -cf - .) |
    (cd "$work/source" && tar -xf -)
seconds() { python3 -c 'import time; print("%.3f" % time.monotonic())'; }
t0=$(seconds)
cmake -S "$work/source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$work/source/cmake/i686-w64-mingw32.cmake" \
    -DQORRCJA_TESTS=OFF >/dev/null
t1=$(seconds)
cmake --build "$work/build" -j"$jobs" --target qorrcja_ >/dev/null
t2=$(seconds)
sleep 1  # a newer time stamp than the object's, whatever the file system's resolution
touch "$work/source/$touched"
t3=$(seconds)
cmake --build "$work/build" -j"$jobs" --target qorrcja_ >/dev/null
t4=$(seconds)
python3 - "$t0" "$t1" "$t2" "$t3" "$t4" "$touched" <<'PY'
import sys
t = [float(x) for x in sys.argv[1:6]]
print("  %-48s %9.2f s" % ("configure", t[1] - t[0]))
print("  %-48s %9.2f s" % ("clean build", t[2] - t[1]))
print("  %-48s %9.2f s" % ("rebuild after touching " + sys.argv[6], t[4] - t[3]))
PY
rm -rf "$work"
