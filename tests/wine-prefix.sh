#!/bin/sh
# Creates (setup) or stops (teardown) the build tree's Wine prefix:
#   wine-prefix.sh setup|teardown BUILD_DIR
# Setup generates the Japanese locale, creates the prefix once with the null
# graphics driver, and starts a persistent wineserver whose output goes to a
# log, so that no test inherits its pipes.
set -e
here=$(cd "$(dirname "$0")" && pwd)
action=$1
qorrcja_build=$2
. "$here/wine-env.sh"
log="$qorrcja_build/wine/wine.log"
mkdir -p "$qorrcja_build/wine"

case "$action" in
setup)
    # What a prefix needs, for a component's folder as for the build tree.
    . "$here/../tools/require-packages.sh"
    require_packages "wine wine32:i386 locales"
    if [ ! -d "$LOCPATH/ja_JP.UTF-8" ]; then
        mkdir -p "$LOCPATH"
        # localedef exits 1 on warnings about the source; the result is used.
        localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >>"$log" 2>&1 || true
        [ -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ] || { echo "could not generate the ja_JP.UTF-8 locale (see $log)" >&2; exit 1; }
    fi
    mkdir -p "$WINEPREFIX"
    wineserver -p >>"$log" 2>&1 </dev/null || true  # already running is fine
    if [ ! -f "$WINEPREFIX/.qorrcja-ready" ]; then
        wineboot -i >>"$log" 2>&1 </dev/null
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$log" 2>&1 </dev/null
        # A crashing test ends at once instead of waiting on a debugger: the
        # debugger named here does not exist, so none is started.
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d no-debugger.exe /f >>"$log" 2>&1 </dev/null
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 1 /f >>"$log" 2>&1 </dev/null
        touch "$WINEPREFIX/.qorrcja-ready"
        # Restart so that the desktop comes up with the null driver.
        wineserver -k >>"$log" 2>&1 </dev/null || true
        wineserver -w >>"$log" 2>&1 </dev/null || true
        wineserver -p >>"$log" 2>&1 </dev/null || true
    fi
    # Start the prefix's background services now, with their output in the
    # log: started by a test, they would hold its output pipe open.
    wine cmd /c exit >>"$log" 2>&1 </dev/null
    ;;
teardown)
    wineserver -k >>"$log" 2>&1 </dev/null || true
    ;;
*)
    echo "usage: wine-prefix.sh setup|teardown BUILD_DIR" >&2
    exit 2
    ;;
esac
