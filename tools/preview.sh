#!/bin/sh
# Renders a resource library's dialogs as Wine draws them with a Japanese
# font, and writes the catalogue page, the pictures and the layout findings
# (index.html, findings.txt), installing what it needs on Debian 12.
#   tools/preview.sh [--dll FILE] [--out DIR] [--only ID[,ID...]] [--changed] [--language TAG] [--warm] [BUILD_DIR]
#     (no --dll)   BUILD_DIR's library (default build), built first, into BUILD_DIR/preview
#     --dll FILE   any library (a release, a colleague's build), into BUILD_DIR/preview-NAME,
#                  NAME being FILE's name without .dll
#     --out DIR    writes there instead
#     --only IDS   renders only these dialogs
#     --language TAG  renders a translated library with the fonts of its language
#     --changed    renders only the dialogs that differ from the accepted record
#                  (tests/snapshot/) or that the fill map fills with a string that does
#     --warm       renders the whole library through the warm preview, as --only and
#                  --changed always do: a virtual display, wineserver and renderers kept
#                  running in BUILD_DIR between requests, which stop after
#                  QORRCJA_PREVIEW_IDLE seconds without one (default 600)
#   tools/preview.sh --stop [BUILD_DIR]      stops BUILD_DIR's warm previews now
#   tools/preview.sh --watch [--xliff FILE] [--out DIR] [BUILD_DIR]
#                  renders the catalogue, then on each save of a resource script (or of
#                  FILE, whose library the localisation kit builds) rebuilds the library,
#                  redraws the dialogs the edit changed and rewrites the page, which
#                  reloads itself; until interrupted
# With --against OLD (a DLL file or a git revision), writes the catalogue with
# what changed since OLD at its top into BUILD_DIR/review/ (tools/review/):
#   tools/preview.sh --against [--verdicts FILE] OLD [BUILD_DIR]
set -eu
. "$(dirname "$0")/lib/common.sh"
root=$qorrcja_root
if [ "${1:-}" = --against ]; then
    shift
    [ $# -ge 1 ] || { echo "usage: tools/preview.sh --against OLD [BUILD_DIR]" >&2; exit 2; }
    exec "$root/tools/review/review.sh" "$@"
fi

usage() { qorrcja_usage 5,24; }
fail() {
    echo "preview.sh: $*" >&2
    exit 2
}

dll="" out="" only="" changed=0 build="" language="" warm="" mode=render xliff=""
while [ $# -gt 0 ]; do
    case "$1" in
    --warm) warm=--warm; shift ;;
    --stop) mode=stop; shift ;;
    --watch) mode=watch; shift ;;
    --xliff) [ $# -ge 2 ] || usage; xliff=$2; shift 2 ;;
    --dll) [ $# -ge 2 ] || usage; dll=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    --only)
        [ $# -ge 2 ] || usage
        printf '%s' "$2" | grep -Eqx '[0-9]+(,[0-9]+)*' || fail "--only takes dialog numbers, as 164 or 152,164: $2"
        only=$2; shift 2 ;;
    --changed) changed=1; shift ;;
    --language) [ $# -ge 2 ] || usage; language=$2; shift 2 ;;
    -*) usage ;;
    *) [ -z "$build" ] || usage; build=$1; shift ;;
    esac
done
build=${build:-$root/build}
if [ $mode = stop ]; then
    [ -z "$dll$out$only$language$warm$xliff" ] && [ $changed = 0 ] || usage
    [ ! -d "$build" ] || exec "$qorrcja_python" -m qorrcja.preview.warm stop "$build"
    exit 0
fi
if [ $mode = watch ]; then
    [ -z "$dll$only$language$warm" ] && [ $changed = 0 ] || usage
    [ -z "$xliff" ] || [ -f "$xliff" ] || fail "no file $xliff"
    require_packages preview
    [ -f "$build/CMakeCache.txt" ] || qorrcja_configure "$build"
    # A tree that takes its native programs from a host build (as the
    # localisation kit's) draws with the host's preview.
    if grep -q '^QORRCJA_HOST_BUILD:PATH=.' "$build/CMakeCache.txt"; then
        cmake --build "$build" -j8 --target qorrcja_ >/dev/null
    else
        cmake --build "$build" -j8 --target qorrcja_ preview >/dev/null
    fi
    qorrcja_native_dump "$build"
    build=$(cd "$build" && pwd)
    exec "$qorrcja_python" -m qorrcja.preview.watch "$build" "${out:-$build/preview-watch}" ${xliff:+--xliff "$xliff"}
fi
[ -z "$xliff" ] || fail "--xliff goes with --watch"
if [ -n "$dll" ]; then
    [ -f "$dll" ] || fail "no file $dll"
    [ $changed = 0 ] || fail "--changed compares the build's own library with the record, not --dll's"
    [ "$(head -c 2 "$dll")" = MZ ] || fail "$dll is not a Windows library (it does not start with MZ)"
    dll=$(cd "$(dirname "$dll")" && pwd)/$(basename "$dll")
fi

require_packages preview
qorrcja_jobs
# Configured once; the build reconfigures by itself when a list file changed.
[ -f "$build/CMakeCache.txt" ] || qorrcja_configure "$build"
if [ -n "$dll" ]; then
    cmake --build "$build" -j"$qorrcja_jobs" --target preview >/dev/null
else
    cmake --build "$build" -j"$qorrcja_jobs" --target qorrcja_ preview >/dev/null
fi
build=$(cd "$build" && pwd)
library=${dll:-$build/qorrcja_.dll}
if [ -z "$out" ]; then
    if [ -n "$dll" ]; then out=$build/preview-$(basename "$dll" .dll); else out=$build/preview; fi
fi

set --
if [ $changed = 1 ]; then
    # What differs from the record, as the record's comparison names it
    # ("changed: dialog 164 0411", "added: string 3114 0411").
    names=$({ "$root/tools/record.sh" "$build" || true; } |
        sed -n 's/^\(changed\|added\): \(dialog\|string\) \([0-9]*\) .*/\2 \3/p')
    dialogs=$(echo "$names" | sed -n 's/^dialog //p' | paste -sd, -)
    strings=$(echo "$names" | sed -n 's/^string //p' | paste -sd, -)
    if [ -z "$dialogs$strings" ] && [ -z "$only" ]; then
        echo "no dialog or string differs from the record: nothing to render"
        exit 0
    fi
    dialogs=$(printf '%s\n' "$dialogs" "$only" | paste -sd, - | sed 's/^,//; s/,$//')
    [ -z "$dialogs" ] || set -- "--only=$dialogs"
    [ -z "$strings" ] || set -- "$@" "--strings=$strings"
    echo "rendering the dialogs changed (${dialogs:-none}) and those filled with the strings changed (${strings:-none})"
    warm=--warm
elif [ -n "$only" ]; then
    set -- "--only=$only"
    warm=--warm
fi
[ -z "$language" ] || set -- "$@" "--language=$language"
[ -z "$warm" ] || set -- "$@" "$warm"
"$root/tools/preview/render.sh" "$build" "$library" "$out" "$@"
echo "catalogue: $out/index.html"
echo "findings ($out/findings.txt):"
cat "$out/findings.txt"
