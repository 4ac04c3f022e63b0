# Environment of the build tree's preview prefix: the build tree's Wine
# settings (tests/wine-env.sh) with a prefix of its own that draws on an X
# display. Set qorrcja_root to the source tree and qorrcja_build to the build
# directory, then source this file; it
# creates the locale and the prefix when they are missing and starts a
# persistent wineserver (stop it with `wineserver -k`).
. "$qorrcja_root/tests/wine-env.sh"
# Wine finds fonts through fontconfig: the system's configuration plus Wine's
# own fonts (the caption buttons' Marlett among them). With preview_no_fonts=1
# the prefix is another one, in which Wine sees no Japanese font: only its own
# fonts and DejaVu.
mkdir -p "$qorrcja_build/wine"
if [ "${preview_no_fonts:-0}" = 1 ]; then
    export WINEPREFIX="$qorrcja_build/wine/preview-nofont-prefix"
    export FONTCONFIG_FILE="$qorrcja_build/wine/fonts-latin.conf"
    fonts='<dir>/usr/share/fonts/truetype/dejavu</dir>'
else
    export WINEPREFIX="$qorrcja_build/wine/preview-prefix"
    export FONTCONFIG_FILE="$qorrcja_build/wine/fonts.conf"
    fonts='<include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
fi
printf '<?xml version="1.0"?>\n<fontconfig>%s<dir>/usr/share/wine/fonts</dir></fontconfig>\n' "$fonts" >"$FONTCONFIG_FILE"
preview_log="$qorrcja_build/wine/preview.log"
mkdir -p "$WINEPREFIX"

if [ ! -d "$LOCPATH/ja_JP.UTF-8" ]; then
    mkdir -p "$LOCPATH"
    # localedef exits 1 on warnings about the source; the result is used.
    localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >>"$preview_log" 2>&1 || true
    [ -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ] || { echo "could not generate the ja_JP.UTF-8 locale (see $preview_log)" >&2; exit 1; }
fi

wineserver -p >>"$preview_log" 2>&1 </dev/null || true
if [ ! -f "$WINEPREFIX/.qorrcja-preview-ready-2" ]; then
    wineboot -i >>"$preview_log" 2>&1 </dev/null
    # Wine draws captions and frames itself (there is no window manager), and
    # the dialogs' Japanese faces, like the shell dialog font of Japanese
    # Windows, come from the installed IPA P Gothic.
    iconv -f UTF-8 -t UTF-16LE >"$WINEPREFIX/preview.reg" <<'REG'
﻿Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"MS Shell Dlg 2"="IPAPGothic"

; A library that crashes the preview ends it at once instead of waiting on a
; debugger: the debugger named here does not exist, so none is started.
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Debugger"="no-debugger.exe"
"Auto"="1"
REG
    wine regedit /S "$(winepath -w "$WINEPREFIX/preview.reg")" >>"$preview_log" 2>&1 </dev/null
    touch "$WINEPREFIX/.qorrcja-preview-ready-2"
fi
