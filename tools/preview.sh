#!/bin/sh
# Renders every dialog of the library as Wine draws it with a Japanese font,
# and writes the catalogue page, the pictures and the layout findings into
# BUILD_DIR/preview/ (index.html, findings.txt), installing what it needs on
# Debian 12. Usage: tools/preview.sh [BUILD_DIR]
# With --against OLD (a DLL file or a git revision), writes the catalogue with
# what changed since OLD at its top into BUILD_DIR/review/ (tools/review/):
#   tools/preview.sh --against OLD [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$1" = --against ]; then
    shift
    [ $# -ge 1 ] || { echo "usage: tools/preview.sh --against OLD [BUILD_DIR]" >&2; exit 2; }
    exec "$root/tools/review/review.sh" "$@"
fi
. "$root/tools/require-packages.sh"
require_packages preview
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)" --target qorrcja_ preview
"$root/tools/preview/render.sh" "$build" "$build/qorrcja_.dll" "$build/preview"
echo "catalogue: $build/preview/index.html"
echo "findings ($build/preview/findings.txt):"
cat "$build/preview/findings.txt"
