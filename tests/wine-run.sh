#!/bin/sh
# Runs a Windows program in the build tree's Wine prefix:
#   wine-run.sh BUILD_DIR PROGRAM [ARGS...]
set -e
here=$(cd "$(dirname "$0")" && pwd)
qorrcja_build=$1
. "$here/wine-env.sh"
shift
exec wine "$@"
