# The one Wine environment of a build tree, shared by the tests, the dump, the
# preview and the benchmarks. Set qorrcja_build to the build directory (and,
# for a prefix other than the tests', qorrcja_prefix to its name under
# BUILD/wine/), then source this file. It never touches ~/.wine.
#
#   wine_setup [null|x11]   generates the Japanese locale into the build tree,
#                           creates the prefix once (graphics driver, no crash
#                           debugger, ready marker) and starts a persistent
#                           wineserver whose output goes to the log
#   wine_teardown           stops the prefix's wineserver
#   winpath PATH            the Windows form of a Unix path (Z: is the root)
#
# A prefix drawn on X (x11) also gets the preview's settings: no window
# manager decorations and the Japanese font substitutes.

qorrcja_build=$(cd "$qorrcja_build" && pwd)
qorrcja_prefix=${qorrcja_prefix:-prefix}
export WINEPREFIX="$qorrcja_build/wine/$qorrcja_prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its ANSI code page from the locale: ja_JP.UTF-8 gives 932. The
# locale is generated into the build tree, as the host may not have it.
export LOCPATH="$qorrcja_build/wine/locale"
export LC_ALL=ja_JP.UTF-8
unset LANGUAGE
wine_log="$qorrcja_build/wine/$qorrcja_prefix.log"

winpath() {
    case "$1" in /*) _p=$1 ;; *) _p=$(pwd)/$1 ;; esac
    printf 'Z:%s' "$_p" | tr / '\\'
}

wine_locale() {
    [ -d "$LOCPATH/ja_JP.UTF-8" ] && return 0
    mkdir -p "$LOCPATH"
    # localedef exits 1 on warnings about the source; the result is used.
    localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >>"$wine_log" 2>&1 || true
    [ -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ] || {
        echo "could not generate the ja_JP.UTF-8 locale (see $wine_log)" >&2
        return 1
    }
}

wine_setup() {
    _driver=${1:-null}
    mkdir -p "$qorrcja_build/wine" "$WINEPREFIX"
    wine_locale
    wineserver -p >>"$wine_log" 2>&1 </dev/null || true  # already running is fine
    if [ ! -f "$WINEPREFIX/.qorrcja-ready" ]; then
        wineboot -i >>"$wine_log" 2>&1 </dev/null
        # A crashing program ends at once instead of waiting on a debugger:
        # the debugger named here does not exist, so none is started.
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d no-debugger.exe /f >>"$wine_log" 2>&1 </dev/null
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 1 /f >>"$wine_log" 2>&1 </dev/null
        if [ "$_driver" = null ]; then
            wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$wine_log" 2>&1 </dev/null
        else
            wine_x11_settings
        fi
        touch "$WINEPREFIX/.qorrcja-ready"
        # Restart so that the desktop comes up with the driver set above.
        wineserver -k >>"$wine_log" 2>&1 </dev/null || true
        wineserver -w >>"$wine_log" 2>&1 </dev/null || true
        wineserver -p >>"$wine_log" 2>&1 </dev/null || true
    fi
    # Start the prefix's background services now, with their output in the
    # log: started by a program under test, they would hold its output pipe
    # open.
    wine cmd /c exit >>"$wine_log" 2>&1 </dev/null
}

# Wine draws captions and frames itself (there is no window manager), and the
# dialogs' Japanese faces, like the shell dialog font of Japanese Windows, come
# from the installed IPA P Gothic.
wine_x11_settings() {
    iconv -f UTF-8 -t UTF-16LE >"$WINEPREFIX/x11.reg" <<'REG'
﻿Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"MS Shell Dlg 2"="IPAPGothic"
REG
    wine regedit /S "$(winpath "$WINEPREFIX/x11.reg")" >>"$wine_log" 2>&1 </dev/null
}

wine_teardown() {
    wineserver -k >>"$wine_log" 2>&1 </dev/null || true
}
