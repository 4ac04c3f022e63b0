#!/bin/sh
# Builds build/qorrcja_.dll and everything `cmake --install` takes (import
# libraries, the fill guide), not the test programs, installing what the
# build needs on Debian 12. Usage: tools/build.sh [BUILD_DIR]
# QORRCJA_JOBS limits the parallel jobs (default: the processors it may use).
set -eu
. "$(dirname "$0")/lib/common.sh"
require_packages build
build=${1:-$qorrcja_root/build}
qorrcja_configure "$build"
qorrcja_jobs
cmake --build "$build" -j"$qorrcja_jobs" --target qorrcja_package_files
echo "built $build/qorrcja_.dll, its import libraries and the fill guide: cmake --install $build --prefix DIR installs them"
