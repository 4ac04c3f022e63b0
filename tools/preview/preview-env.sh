# The build tree's preview prefix, which draws on an X display: the build
# tree's Wine environment (tools/lib/wine.sh) with a prefix of its own. Set
# qorrcja_root to the source tree and qorrcja_build to the build directory,
# with $DISPLAY set, then source this file; it creates the locale and the
# prefix when they are missing and starts a persistent wineserver (stop it
# with wine_teardown, or `wineserver -k`). With preview_no_fonts=1 the prefix
# is another one, in which Wine sees no Japanese font. The prefix's log is
# $wine_log. preview_language (a tag of tools/qorrcja/shared/languages.toml) previews a
# library in that language, in a prefix with its fonts and its locale.
if [ "${preview_no_fonts:-0}" = 1 ]; then
    qorrcja_prefix=preview-nofont-prefix
else
    qorrcja_prefix=$(PYTHONPATH="$qorrcja_root/tools" "${qorrcja_python:-python3}" -m qorrcja.shared.languages prefix ${preview_language:-})
    qorrcja_locale=$(PYTHONPATH="$qorrcja_root/tools" "${qorrcja_python:-python3}" -m qorrcja.shared.languages locale ${preview_language:-})
fi
. "$qorrcja_root/tools/lib/wine.sh"
if [ "${preview_no_fonts:-0}" = 1 ]; then
    wine_setup x11-latin
else
    wine_setup x11
fi
