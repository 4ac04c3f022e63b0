#!/bin/sh
# Runs a Windows program in a build tree's Wine prefix (tools/lib/wine.sh),
# which tests/wine-prefix.sh has set up: CTest runs every test program so.
#   wine-run.sh BUILD_DIR PROGRAM [ARGS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: wine-run.sh BUILD_DIR PROGRAM [ARGS...]" >&2; exit 2; }
qorrcja_build=$1
qorrcja_root=$here/..
shift
. "$here/../tools/lib/wine.sh"
exec wine "$@"
