# Environment of the build tree's own Wine prefix. Set qorrcja_build to the
# build directory, then source this file. Never touches ~/.wine.
qorrcja_build=$(cd "$qorrcja_build" && pwd)
export WINEPREFIX="$qorrcja_build/wine/prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its ANSI code page from the locale: ja_JP.UTF-8 gives 932. The
# locale is generated into the build tree, as the host may not have it.
export LOCPATH="$qorrcja_build/wine/locale"
export LC_ALL=ja_JP.UTF-8
unset LANGUAGE
