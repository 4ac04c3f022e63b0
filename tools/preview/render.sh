#!/bin/sh
# Renders a resource library's dialogs, strings and images into OUTDIR and
# writes the catalogue page (index.html) and the layout findings
# (findings.txt) there:
#   render.sh BUILD_DIR LIBRARY OUTDIR [--only=ID,...] [--strings=ID,...] [--no-japanese-font] [--language=TAG]
# --only renders the dialogs named, --strings those the fill map fills with
# one of the strings named (both: either); without them, every dialog.
# Runs preview.exe under Wine in the build tree's preview prefix on the X
# display in $DISPLAY or, without one, on a virtual display of its own.
# --no-japanese-font renders in a prefix that sees no Japanese font, for
# comparing against a rendering without the font; --language renders a
# translated library with that language's fonts (tools/lib/languages.toml).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/common.sh"
[ $# -ge 3 ] || { sed -n '5p' "$0" | sed 's/^# *\(.*\)/usage: \1/' >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
qorrcja_build=$(cd "$1" && pwd)
library=$2
out=$3
shift 3
only=""
strings=""
preview_no_fonts=0
preview_language=""
for arg in "$@"; do
    case "$arg" in
        --only=*) only=$arg ;;
        --strings=*) strings=$arg ;;
        --no-japanese-font) preview_no_fonts=1 ;;
        --language=*) preview_language=${arg#--language=} ;;
        *) echo "render.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

. "$here/preview-env.sh"
trap wine_teardown EXIT

rm -f "$out"/*.bmp "$out"/*.ico "$out"/*.cur "$out"/*.png "$out"/manifest.json
# A library that makes the preview hang (or crash: the prefix starts no
# debugger) ends the run with an error instead of holding it.
status=0
timeout 300 wine "$qorrcja_build/tools/preview/preview.exe" "$(winpath "$library")" "$(winpath "$out")" \
    $only $strings 2>"$out/preview.err" </dev/null || status=$?
cat "$out/preview.err" >>"$wine_log"
if [ $status != 0 ] || [ ! -f "$out/manifest.json" ]; then
    # preview.exe's own message, or what ended it.
    grep -m1 '^preview.exe:' "$out/preview.err" >&2 ||
        { [ $status = 124 ] && echo "render.sh: preview.exe did not finish within 300 s on $library" >&2; } ||
        echo "render.sh: preview.exe ended with status $status on $library (see $wine_log)" >&2
    exit 1
fi
rm -f "$out/preview.err"
"$qorrcja_python" "$here/catalogue.py" "$out"
