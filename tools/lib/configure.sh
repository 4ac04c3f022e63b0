#!/bin/sh
# The one configure step (tools/lib/common.sh's qorrcja_configure) for a
# program that is not a shell script, such as the localisation kit:
#   tools/lib/configure.sh BUILD_DIR [CMAKE_ARGS...]
set -eu
. "$(dirname "$0")/common.sh"
[ $# -ge 1 ] || { echo "usage: tools/lib/configure.sh BUILD_DIR [CMAKE_ARGS...]" >&2; exit 2; }
qorrcja_configure "$@"
