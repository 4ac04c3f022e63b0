#!/bin/sh
# Takes a PNG of each page and dialog a component opens. Installed as
# bin/qorrcja-pictures:
#   qorrcja-pictures [--out DIR] [--work DIR] PROGRAM [ARGS...]
# Runs PROGRAM under Wine beside the installed library (as qorrcja-run
# does), drawn on a virtual X display (Xvfb; on $DISPLAY when it is set) in
# a prefix of its own, WORK/wine/pictures-prefix (WORK is PROGRAM's folder
# unless given), whose font substitutes map the templates' Japanese fonts to
# IPA P Gothic. Each window the program opens is taken from the screen with
# the preview's capture once the program is idle and two captures agree:
# DIR/window-N.png, and for a property sheet DIR/window-N-page-P.png for
# each of its pages, selected in turn; DIR/pictures.txt names each window's
# class and caption. A window is then closed as Cancel would close it, so
# that the program goes on to the next. DIR is PROGRAM's folder's pictures/
# unless given. Exits 1 when the program opened no window.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(cd "$here/.." && pwd)
share="$prefix/share/qorrcja"
usage() {
    sed -n '4p' "$0" | sed 's/^# *\(.*\)/usage: \1/' >&2
    exit 2
}
out=""
work=""
while [ $# -gt 0 ]; do
    case "$1" in
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    --work) [ $# -ge 2 ] || usage; work=$2; shift 2 ;;
    --help | -h) usage ;;
    --) shift; break ;;
    -*) echo "qorrcja-pictures: unknown option $1" >&2; usage ;;
    *) break ;;
    esac
done
[ $# -ge 1 ] || usage
program=$1
[ -f "$program" ] || { echo "qorrcja-pictures: no program $program" >&2; exit 1; }

. "$share/tools/require-packages.sh"
require_packages python3
# The fonts the preview renders the languages' dialog fonts with.
fonts=$(PYTHONPATH="$share/tools" /usr/bin/python3 -m qorrcja.shared.languages packages)
require_packages "wine wine32:i386 locales xvfb xauth fonts-wine $fonts python3-pil"
if [ -z "${DISPLAY:-}" ]; then
    set -- ${out:+--out "$out"} ${work:+--work "$work"} "$@"
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
shift
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
[ -n "$work" ] || work=$(dirname "$program")
[ -n "$out" ] || out=$(dirname "$program")/pictures
mkdir -p "$work" "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/window-*.png "$out"/window-*.bmp "$out/pictures.txt"

qorrcja_build=$work
qorrcja_prefix=pictures-prefix
qorrcja_winedebug=${WINEDEBUG-}
qorrcja_root=$share
qorrcja_python=/usr/bin/python3
. "$share/tools/lib/wine.sh"
wine_setup x11
trap wine_teardown EXIT
WINEPATH=$(winpath "$prefix/bin")
export WINEPATH
status=0
wine "$prefix/lib/qorrcja/capture.exe" "$(winpath "$out")" "$(winpath "$program")" "$@" </dev/null || status=$?
/usr/bin/python3 - "$out" <<'PY'
import glob, os, sys
from PIL import Image
for bmp in sorted(glob.glob(os.path.join(sys.argv[1], "window-*.bmp"))):
    Image.open(bmp).save(bmp[:-4] + ".png")
    os.remove(bmp)
PY
[ ! -f "$out/pictures.txt" ] || sed "s|^|$out/|" "$out/pictures.txt"
exit $status
