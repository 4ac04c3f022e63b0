#!/bin/sh
# Builds build/qorrcja_.dll (and the test programs), installing what the
# build needs on Debian 12. Usage: tools/build.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/require-packages.sh"
require_packages build
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)" --target qorrcja_
echo "built $build/qorrcja_.dll"
