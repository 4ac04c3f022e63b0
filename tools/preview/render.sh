#!/bin/sh
# Renders a resource library's dialogs, strings and images into OUTDIR and
# writes the catalogue page (index.html) and the layout findings
# (findings.txt) there:
#   render.sh BUILD_DIR LIBRARY OUTDIR [--only=ID,...] [--no-japanese-font]
# Runs preview.exe under Wine in the build tree's preview prefix on the X
# display in $DISPLAY or, without one, on a virtual display of its own.
# --no-japanese-font renders in a prefix that sees no Japanese font, for
# comparing against a rendering without the font.
set -e
here=$(cd "$(dirname "$0")" && pwd)
qorrcja_root=$(cd "$here/../.." && pwd)
if [ -z "$DISPLAY" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
qorrcja_build=$(cd "$1" && pwd)
library=$2
out=$3
shift 3
only=""
preview_no_fonts=0
for arg in "$@"; do
    case "$arg" in
        --only=*) only=$arg ;;
        --no-japanese-font) preview_no_fonts=1 ;;
        *) echo "render.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

. "$here/preview-env.sh"
trap 'wineserver -k >>"$preview_log" 2>&1 </dev/null || true' EXIT

rm -f "$out"/*.bmp "$out"/*.ico "$out"/*.cur "$out"/*.png "$out"/manifest.json
status=0
wine "$qorrcja_build/tools/preview/preview.exe" "$(winepath -w "$library")" "$(winepath -w "$out")" $only \
    2>>"$preview_log" </dev/null || status=$?
[ -f "$out/manifest.json" ] || { echo "render.sh: preview.exe wrote nothing (see $preview_log)" >&2; exit 1; }
python3 "$here/catalogue.py" "$out"
[ $status = 0 ] || echo "render.sh: some dialogs could not be rendered (see $preview_log)" >&2
exit $status
