#!/bin/sh
# Creates (setup) or stops (teardown) a build tree's Wine prefix (and its
# warm previews, tools/qorrcja/preview/warm.py), for CTest's
# fixture and for a component's own folder:
#   wine-prefix.sh setup|teardown BUILD_DIR
# Setup installs Wine if it is missing, then does what tools/lib/wine.sh's
# wine_setup does: the Japanese locale, the prefix with the null graphics
# driver, and a persistent wineserver whose output goes to a log, so that no
# test inherits its pipes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# = 2 ] || { echo "usage: wine-prefix.sh setup|teardown BUILD_DIR" >&2; exit 2; }
qorrcja_build=$2
qorrcja_root=$here/..
case "$1" in
setup)
    . "$here/../tools/require-packages.sh"
    require_packages "wine wine32:i386 locales"
    mkdir -p "$qorrcja_build"
    . "$here/../tools/lib/wine.sh"
    wine_setup null
    ;;
teardown)
    . "$here/../tools/lib/wine.sh"
    wine_teardown
    # The warm previews a test or a run of the preview left running (their
    # display, wineserver and renderers) end with the suite too.
    PYTHONPATH="$here/../tools" "${QORRCJA_PYTHON:-/usr/bin/python3}" -m qorrcja.preview.warm stop "$qorrcja_build"
    ;;
*)
    echo "usage: wine-prefix.sh setup|teardown BUILD_DIR" >&2
    exit 2
    ;;
esac
