#!/bin/sh
# Builds the library and runs the whole test suite under Wine, installing
# what it needs on Debian 12. Usage: tools/test.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/require-packages.sh"
require_packages test
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
# An absolute path, so that the teardown below finds the tree after the cd.
build=$(cd "$build" && pwd)
cmake --build "$build" -j"$(nproc)"
# An absolute path, so that the exit trap still finds it after the cd below.
build=$(cd "$build" && pwd)
# The prefix's wineserver is stopped however the run ends.
trap '"$root/tests/wine-prefix.sh" teardown "$build"' EXIT
cd "$build"
ctest --output-on-failure -j"$(nproc)"
