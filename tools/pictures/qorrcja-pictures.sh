#!/bin/sh
# Takes a PNG of each page and dialog a component opens. Installed as
# bin/qorrcja-pictures:
#   qorrcja-pictures [--out DIR] [--work DIR] [--timeout SECONDS] [--close-after] [--without-library] [--no-load-errors] PROGRAM [ARGS...]
# Runs PROGRAM under Wine beside the installed library (as qorrcja-run
# does, in the same prefix), drawn on a virtual X display (Xvfb; on
# $DISPLAY when it is set), with the templates' Japanese fonts mapped to
# IPA P Gothic. Each window the program opens is taken from the screen with
# the preview's capture once the program is idle and two captures agree:
# DIR/window-N.png, and for a property sheet DIR/window-N-page-P.png for
# each of its pages, selected in turn; DIR/pictures.txt names each window's
# class and caption. A window is then closed as Cancel would close it, so
# that the program goes on to the next (so --close-after is what it does
# anyway). DIR is PROGRAM's folder's pictures/ unless given. The exit status
# is the program's; 1 when the program, ending with 0, opened no window, or
# when it opened none for 30 s and was stopped. --timeout, a signal and the
# other options are as qorrcja-run's (share/qorrcja/tools/pictures/commands.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(cd "$here/.." && pwd)
share="$prefix/share/qorrcja"
commands_name=qorrcja-pictures
. "$share/tools/pictures/commands.sh"
out=""
command_option() {
    case "$1" in
    --out) [ $# -ge 2 ] || usage; out=$2; commands_shift=2 ;;
    *) return 1 ;;
    esac
}
commands_arguments "$@"
shift $commands_taken
[ -n "$out" ] || out=$(dirname "$program")/pictures
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/window-*.png "$out"/window-*.bmp "$out/pictures.txt"

commands_require "xvfb python3-pil"
commands_prepare x11
commands_run "$prefix/lib/qorrcja/capture.exe" "$(winpath "$out")" "$(winpath "$program")" "$@"
/usr/bin/python3 - "$out" <<'PY'
import glob, os, sys
from PIL import Image
for bmp in sorted(glob.glob(os.path.join(sys.argv[1], "window-*.bmp"))):
    Image.open(bmp).save(bmp[:-4] + ".png")
    os.remove(bmp)
PY
[ ! -f "$out/pictures.txt" ] || sed "s|^|$out/|" "$out/pictures.txt"
exit $commands_status
