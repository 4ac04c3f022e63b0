#!/bin/sh
# Builds build/qorrcja_.dll and everything `cmake --install` takes (import
# libraries, the fill guide), not the test programs, installing what the
# build needs on Debian 12. Usage: tools/build.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/require-packages.sh"
require_packages build
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)" --target qorrcja_package_files
echo "built $build/qorrcja_.dll, its import libraries and the fill guide: cmake --install $build --prefix DIR installs them"
