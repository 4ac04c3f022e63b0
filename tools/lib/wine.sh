# The one Wine environment of a build tree, shared by the tests, the dump, the
# preview, the record and the benchmarks. Set qorrcja_build to the build
# directory (and, for a prefix other than the tests', qorrcja_prefix to its
# name under BUILD/wine/), then source this file. It never touches ~/.wine.
# It sets the locale for the whole shell: a script that does more than run
# Wine sources it in a subshell or calls tests/wine-prefix.sh and
# tests/wine-run.sh, which are built on it. The install takes it
# (share/qorrcja/wine.sh) for the commands qorrcja-run and qorrcja-pictures.
#
#   wine_setup [null|x11|x11-latin]
#                           generates the Japanese locale into the build tree,
#                           creates the prefix once (graphics driver, no crash
#                           debugger, ready marker) and starts a persistent
#                           wineserver whose output goes to $wine_log
#   wine_teardown           stops the prefix's wineserver
#   winpath PATH            the Windows form of a Unix path (Z: is the root)
#
# A prefix drawn on X (x11) also gets the preview's settings: no window
# manager decorations, the Japanese font substitutes, and the fonts Wine finds
# (wine_fonts); x11-latin is one in which Wine sees no Japanese font.

qorrcja_build=$(cd "$qorrcja_build" && pwd)
qorrcja_prefix=${qorrcja_prefix:-prefix}
export WINEPREFIX="$qorrcja_build/wine/$qorrcja_prefix"
export WINEARCH=win32
# Wine's own messages are hidden, as the tests want them; a caller that sets
# qorrcja_winedebug gets that WINEDEBUG instead, the empty text meaning
# Wine's default (errors and fixmes, the loader's "not found" among them):
#   qorrcja_winedebug=err+module tests/wine-run.sh BUILD PROGRAM
if [ -n "${qorrcja_winedebug+set}" ]; then
    if [ -n "$qorrcja_winedebug" ]; then
        export WINEDEBUG="$qorrcja_winedebug"
    else
        unset WINEDEBUG
    fi
else
    export WINEDEBUG=-all
fi
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its ANSI code page from the locale: the source language's
# (qorrcja.shared.languages), unless qorrcja_locale names another for a
# preview in another language. The locale is generated into the build tree,
# as the host may not have it.
qorrcja_locale=${qorrcja_locale:-$(PYTHONPATH="$qorrcja_root/tools" "${qorrcja_python:-/usr/bin/python3}" \
    -m qorrcja.shared.languages locale)}
export LOCPATH="$qorrcja_build/wine/locale"
export LC_ALL=$qorrcja_locale.UTF-8
unset LANGUAGE
wine_log="$qorrcja_build/wine/$qorrcja_prefix.log"

winpath() {
    case "$1" in /*) _p=$1 ;; *) _p=$(pwd)/$1 ;; esac
    printf 'Z:%s' "$_p" | tr / '\\'
}

wine_locale() {
    [ -d "$LOCPATH/$LC_ALL" ] && return 0
    mkdir -p "$LOCPATH"
    # localedef exits 1 on warnings about the source; the result is used.
    localedef -i "$qorrcja_locale" -f UTF-8 "$LOCPATH/$LC_ALL" >>"$wine_log" 2>&1 || true
    [ -f "$LOCPATH/$LC_ALL/LC_CTYPE" ] || {
        echo "could not generate the $LC_ALL locale (see $wine_log)" >&2
        return 1
    }
}

wine_setup() {
    _driver=${1:-null}
    mkdir -p "$qorrcja_build/wine" "$WINEPREFIX"
    case "$_driver" in
    null) ;;
    x11) wine_fonts japanese ;;
    x11-latin) wine_fonts latin ;;
    *) echo "wine_setup: no driver $_driver (null, x11 or x11-latin)" >&2; return 2 ;;
    esac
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
    [ "$_driver" = null ] || wine_x11_settings
    # Pictures that reach beyond a window show the desktop behind it: black
    # in a Wine desktop of its own (the preview's parallel parts) as on the
    # bare X screen. Set once, in older prefixes too.
    if [ "$_driver" != null ] && [ ! -f "$WINEPREFIX/.qorrcja-desktop" ]; then
        wine reg add 'HKCU\Control Panel\Colors' /v Background /d '0 0 0' /f >>"$wine_log" 2>&1 </dev/null
        touch "$WINEPREFIX/.qorrcja-desktop"
    fi
    # Start the prefix's background services now, with their output in the
    # log: started by a program under test, they would hold its output pipe
    # open.
    wine cmd /c exit >>"$wine_log" 2>&1 </dev/null
}

# Wine finds fonts through fontconfig: the system's configuration (japanese)
# or DejaVu alone (latin), plus Wine's own fonts (the caption buttons' Marlett
# among them). A prefix keeps the fonts it was created with apart from
# another's.
wine_fonts() {
    if [ "$1" = latin ]; then
        export FONTCONFIG_FILE="$qorrcja_build/wine/fonts-latin.conf"
        _fonts='<dir>/usr/share/fonts/truetype/dejavu</dir>'
    else
        export FONTCONFIG_FILE="$qorrcja_build/wine/fonts.conf"
        _fonts='<include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
    fi
    printf '<?xml version="1.0"?>\n<fontconfig>%s<dir>/usr/share/wine/fonts</dir></fontconfig>\n' "$_fonts" \
        >"$FONTCONFIG_FILE"
}

# Wine draws captions and frames itself (there is no window manager), and the
# dialogs' faces come from the fonts the table of the suite's languages names
# (tools/qorrcja/shared/languages.toml); the shell dialog font is that of the
# language previewed ($preview_language, default the library's own). Each
# preview font is linked behind the others (FontLink\SystemLink), so that a
# text in another script than its font's is drawn. Applied again whenever the
# table says otherwise than when it was last applied.
wine_x11_settings() {
    iconv -f UTF-8 -t UTF-16LE >"$WINEPREFIX/x11.reg.new" <<REG
﻿Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
$(PYTHONPATH="$qorrcja_root/tools" "$qorrcja_python" -m qorrcja.shared.languages substitutes ${preview_language:-})

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
$(PYTHONPATH="$qorrcja_root/tools" "$qorrcja_python" -m qorrcja.shared.languages links)
REG
    if cmp -s "$WINEPREFIX/x11.reg.new" "$WINEPREFIX/x11.reg"; then
        rm -f "$WINEPREFIX/x11.reg.new"
        return 0
    fi
    mv "$WINEPREFIX/x11.reg.new" "$WINEPREFIX/x11.reg"
    wine regedit /S "$(winpath "$WINEPREFIX/x11.reg")" >>"$wine_log" 2>&1 </dev/null
}

wine_teardown() {
    wineserver -k >>"$wine_log" 2>&1 </dev/null || true
}
