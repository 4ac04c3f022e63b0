#!/bin/sh
# Builds the library and runs the whole test suite under Wine, installing
# what it needs on Debian 12. Usage: tools/test.sh [BUILD_DIR]
set -eu
. "$(dirname "$0")/lib/common.sh"
require_packages test
build=${1:-$qorrcja_root/build}
qorrcja_configure "$build"
cmake --build "$build" -j"$(nproc)"
# The prefix's wineserver is stopped however the run ends (the suite's own
# teardown does not run when it is interrupted).
qorrcja_build=$build
. "$qorrcja_root/tools/lib/wine.sh"
trap wine_teardown EXIT
cd "$qorrcja_build"
ctest --output-on-failure -j"$(nproc)"
