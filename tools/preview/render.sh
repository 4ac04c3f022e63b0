#!/bin/sh
# Renders a resource library's dialogs, strings and images into OUTDIR and
# writes the catalogue page (index.html) and the layout findings
# (findings.txt) there:
#   render.sh BUILD_DIR LIBRARY OUTDIR [--only=ID,...] [--strings=ID,...] [--no-japanese-font] [--language=TAG] [--warm]
# --only renders the dialogs named, --strings those the fill map fills with
# one of the strings named (both: either); without them, every dialog.
# Runs preview.exe under Wine in the build tree's preview prefix on the X
# display in $DISPLAY or, without one, as one process per processor it may
# use (QORRCJA_JOBS sets how many) on a virtual display of its own, and shows the dialogs and
# pictures done out of the total as it goes (in place on a terminal, every
# 10 s otherwise).
# --no-japanese-font renders in a prefix that sees no Japanese font, for
# comparing against a rendering without the font; --language renders a
# translated library with that language's fonts (tools/qorrcja/shared/languages.toml).
# --warm renders through the build tree's warm preview (tools/qorrcja/preview/warm.py),
# started when none runs and kept for the next request; a run without it
# stops the build's warm previews first, as it takes the prefix for itself.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/common.sh"
[ $# -ge 3 ] || { sed -n '5p' "$0" | sed 's/^# *\(.*\)/usage: \1/' >&2; exit 2; }
# Without $DISPLAY: one virtual display with a screen for each processor,
# where as many preview.exe render the dialogs side by side, each taking the
# next one as it is free (the pictures are taken from the screen). With
# $DISPLAY, one there.
warm=0
case " $* " in *" --warm "*) warm=1 ;; esac
if [ -z "${DISPLAY:-}" ] && [ $warm = 0 ]; then
    "$qorrcja_python" -m qorrcja.preview.warm stop "$1"
    qorrcja_jobs
    parts=$qorrcja_jobs
    screens="" screen=0
    while [ $screen -lt $parts ]; do
        screens="$screens -screen $screen 1280x1024x24"
        screen=$((screen + 1))
    done
    exec xvfb-run -a -s "$screens -nolisten tcp" env qorrcja_render_parts=$parts "$0" "$@"
fi
parts=${qorrcja_render_parts:-1}
qorrcja_build=$(cd "$1" && pwd)
library=$2
out=$3
shift 3
only=""
strings=""
preview_no_fonts=0
preview_language=""
for arg in "$@"; do
    case "$arg" in
        --only=*) only=$arg ;;
        --strings=*) strings=$arg ;;
        --no-japanese-font) preview_no_fonts=1 ;;
        --language=*) preview_language=${arg#--language=} ;;
        --warm) ;;
        *) echo "render.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Each dialog is drawn in its language's font, and a page's sheet has its
# language's caption (tools/qorrcja/shared/languages.toml); a translated
# library's pages have the caption of the language previewed.
sheet_caption=""
[ -z "$preview_language" ] ||
    sheet_caption=--sheet-caption=$("$qorrcja_python" -m qorrcja.shared.languages caption "$preview_language")

rm -f "$out"/*.bmp "$out"/*.ico "$out"/*.cur "$out"/*.png "$out"/manifest.json
rm -rf "$out"/part-*
"$qorrcja_python" -m qorrcja.shared.languages fonts >"$out/part-fonts.txt"
# The native readers list the resources and vet each first: the preview
# lists what they list, and what they refuse is listed with their reason and
# never loaded through Wine; a library they refuse whole is refused here in
# their words.
if ! QORRCJA_BUILD=$qorrcja_build "$qorrcja_python" -m qorrcja.preview.resources "$library" \
        >"$out/part-resources.txt" 2>"$out/part-resources.err"; then
    sed 's/^resources: /render.sh: /' "$out/part-resources.err" >&2
    rm -f "$out"/part-*
    exit 1
fi

if [ $warm = 1 ]; then
    # The parts merged and the page written in the same process.
    QORRCJA_PREVIEW_LANGUAGE=$preview_language QORRCJA_PREVIEW_NOFONT=$preview_no_fonts QORRCJA_BUILD=$qorrcja_build \
        "$qorrcja_python" -m qorrcja.preview.warm page "$qorrcja_build" "$library" "$out" \
        $only $strings "--fonts=$out/part-fonts.txt" "--resources=$out/part-resources.txt" \
        ${sheet_caption:+"$sheet_caption"} || { rm -rf "$out"/part-*; exit 1; }
    exit 0
fi

. "$here/preview-env.sh"
trap wine_teardown EXIT

# Each part on a screen of its own and in a Wine desktop of its own, where
# its window is the active one as it is when alone.
pids=""
part=0
while [ $part -lt $parts ]; do
    mkdir -p "$out/part-$part"
    run="wine"
    [ $parts = 1 ] || run="env DISPLAY=${DISPLAY%.*}.$part wine explorer /desktop=preview-$part,1280x1024"
    # A session of its own, so that a part that hangs can be ended whole.
    setsid sh -c "exec $run \"\$@\" >'$out/part-$part/progress' 2>'$out/part-$part/preview.err' </dev/null" \
        render "$qorrcja_build/tools/preview/preview.exe" "$(winpath "$library")" "$(winpath "$out/part-$part")" \
        $only $strings "--part=$part/$parts" "--claim=$(winpath "$out/part-claims")" "--fonts=$(winpath "$out/part-fonts.txt")" "--resources=$(winpath "$out/part-resources.txt")" ${sheet_caption:+"$sheet_caption"} &
    pids="$pids $!"
    part=$((part + 1))
done

# progress: "dialogs D/T, pictures P/T" so far, from the parts' progress lines.
progress() {
    cat "$out"/part-*/progress 2>/dev/null | awk '
        $1 == "total" { dialogs += $2; pictures += $3 }
        $1 == "dialog" { d++ }
        $1 == "picture" { p++ }
        END { printf "dialogs %d/%d, pictures %d/%d\n", d, dialogs, p, pictures }'
}
# The progress line, in place on a terminal and every 10 s otherwise. A
# library that makes the preview hang (or crash: the prefix starts no
# debugger) ends the run with an error instead of holding it: the limit is
# two minutes without progress, however large the library.
watch() {
    last="" quiet=0 shown=0 tty=0
    [ -t 2 ] && tty=1
    while sleep 1; do
        now=$(progress)
        if [ "$now" != "$last" ]; then last=$now quiet=0; else quiet=$((quiet + 1)); fi
        shown=$((shown + 1))
        if [ $tty = 1 ]; then printf '\rpreview: %s' "$now" >&2
        elif [ $((shown % 10)) = 0 ]; then echo "preview: $now" >&2; fi
        if [ $quiet -ge 120 ]; then
            [ $tty = 0 ] || echo >&2
            echo "render.sh: preview.exe made no progress for 120 s on $library ($now)" >&2
            for pid in $pids; do kill -- "-$pid" 2>/dev/null || true; done
            return
        fi
    done
}
watch &
watcher=$!
status=0
for pid in $pids; do
    wait "$pid" || status=$?
done
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
[ ! -t 2 ] || [ $parts = 1 ] || printf '\rpreview: %s\n' "$(progress)" >&2
part=0
while [ $part -lt $parts ]; do
    err=$out/part-$part/preview.err
    cat "$err" >>"$wine_log"
    if [ $status != 0 ] || [ ! -f "$out/part-$part/manifest.json" ]; then
        # preview.exe's own message, or what ended it.
        grep -m1 '^preview.exe:' "$err" >&2 ||
            echo "render.sh: preview.exe ended with status $status on $library (see $wine_log)" >&2
        exit 1
    fi
    part=$((part + 1))
done
QORRCJA_BUILD=$qorrcja_build "$qorrcja_python" -m qorrcja.preview.catalogue "$out" --parts $parts
