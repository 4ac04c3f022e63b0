#!/bin/sh
# Builds the library and runs the whole test suite under Wine, installing
# what it needs on Debian 12. Usage: tools/test.sh [BUILD_DIR]
# QORRCJA_JOBS limits the build's jobs and the tests run side by side
# (default: the processors it may use).
set -eu
. "$(dirname "$0")/lib/common.sh"
require_packages test
build=${1:-$qorrcja_root/build}
qorrcja_configure "$build"
qorrcja_jobs
cmake --build "$build" -j"$qorrcja_jobs"
# An absolute path, so that the exit trap still finds it after the cd below.
build=$(cd "$build" && pwd)
# The Python tools read libraries through this tree's dump program.
export QORRCJA_BUILD="$build"
# The prefix's wineserver is stopped however the run ends (the suite's own
# teardown does not run when it is interrupted). The suite runs in the
# caller's locale: only the Wine programs run in the prefix's.
trap '"$qorrcja_root/tests/wine-prefix.sh" teardown "$build"' EXIT
cd "$build"
ctest --output-on-failure -j"$qorrcja_jobs"
