#!/bin/sh
# Runs a component under Wine beside the installed library, in a Wine prefix
# of its own (never ~/.wine). Installed as bin/qorrcja-run:
#   qorrcja-run [--work DIR] PROGRAM [ARGS...]
# The prefix is DIR/wine/prefix (DIR is PROGRAM's folder unless given),
# made on first use, with the ANSI code page 932 and the null display
# driver: windows are created and work, but nothing is drawn, and a modal
# dialog waits for a click that never comes. With $DISPLAY set, the windows
# are drawn there instead, in DIR/wine/display-prefix, with the templates'
# Japanese fonts mapped to IPA P Gothic. The installed bin/ is on the
# program's PATH, so that loading qorrcja_.dll by name finds the installed
# library where none lies beside the program. Wine's own messages (the
# loader's "not found" among them) show as WINEDEBUG says; unset, as Wine
# shows them by default. The prefix's wineserver is stopped when the program
# ends; the exit status is the program's.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(cd "$here/.." && pwd)
share="$prefix/share/qorrcja"
usage() {
    sed -n '4p' "$0" | sed 's/^# *\(.*\)/usage: \1/' >&2
    exit 2
}
work=""
while [ $# -gt 0 ]; do
    case "$1" in
    --work) [ $# -ge 2 ] || usage; work=$2; shift 2 ;;
    --help | -h) usage ;;
    --) shift; break ;;
    -*) echo "qorrcja-run: unknown option $1" >&2; usage ;;
    *) break ;;
    esac
done
[ $# -ge 1 ] || usage
program=$1
shift
[ -f "$program" ] || { echo "qorrcja-run: no program $program" >&2; exit 1; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
[ -n "$work" ] || work=$(dirname "$program")
mkdir -p "$work"

. "$share/tools/require-packages.sh"
require_packages python3
# The fonts the preview renders the languages' dialog fonts with.
fonts=$(PYTHONPATH="$share/tools" /usr/bin/python3 -m qorrcja.shared.languages packages)
if [ -n "${DISPLAY:-}" ]; then
    require_packages "wine wine32:i386 locales fonts-wine $fonts"
    qorrcja_prefix=display-prefix
    driver=x11
else
    require_packages "wine wine32:i386 locales"
    driver=null
fi
qorrcja_build=$work
qorrcja_winedebug=${WINEDEBUG-}
qorrcja_root=$share
qorrcja_python=/usr/bin/python3
. "$share/tools/lib/wine.sh"
wine_setup $driver
trap wine_teardown EXIT
WINEPATH=$(winpath "$prefix/bin")
export WINEPATH
status=0
wine "$program" "$@" || status=$?
exit $status
