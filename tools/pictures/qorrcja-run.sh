#!/bin/sh
# Runs a component under Wine beside the installed library, in the Wine
# prefix that the user's runs share (never ~/.wine). Installed as
# bin/qorrcja-run:
#   qorrcja-run [--work DIR] [--timeout SECONDS] [--close-after] [--without-library] [--no-load-errors] PROGRAM [ARGS...]
# The prefix is DIR/wine/prefix, DIR being $QORRCJA_WINE_HOME or else
# ${XDG_CACHE_HOME:-$HOME/.cache}/qorrcja unless given, made on first use
# with the ANSI code page of the library's language (the languages table's
# locale: 932 for Japanese) and shared with qorrcja-pictures. Without
# $DISPLAY it runs on the null display driver: windows are created and
# work, but nothing is drawn, and a modal dialog waits for a click that
# never comes (--close-after closes each window once the program has drawn
# it, as Cancel would). With $DISPLAY set, the windows are drawn there, with
# the templates' Japanese fonts mapped to IPA P Gothic. The installed bin/
# is on the program's path (unless --without-library), so that loading
# qorrcja_.dll by name finds the installed library where none lies beside
# the program. --no-load-errors sets NoLoadErrors for the run. Wine's own
# messages (the loader's "not found" among them) show as WINEDEBUG says;
# unset, as Wine shows them by default. The run ends with the program, on
# --timeout (status 124) or on a signal (status 128 + its number), and
# leaves no Wine process running; the exit status is the program's. The
# options are those of share/qorrcja/tools/pictures/commands.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(cd "$here/.." && pwd)
share="$prefix/share/qorrcja"
commands_name=qorrcja-run
. "$share/tools/pictures/commands.sh"
commands_arguments "$@"
shift $commands_taken
commands_require ""
driver=null
[ -z "${DISPLAY:-}" ] || driver=x11
commands_prepare $driver
if [ -n "$commands_close_after" ]; then
    commands_run "$prefix/lib/qorrcja/capture.exe" --close "$(winpath "$program")" "$@"
else
    commands_run "$program" "$@"
fi
exit $commands_status
