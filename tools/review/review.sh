#!/bin/sh
# The release review: what changed from an old build of the library to a new
# one, in pictures and in text, on one page.
#   review.sh OLD [BUILD_DIR]                        (tools/preview.sh --against OLD [BUILD_DIR])
#   review.sh [--new DLL] [--out OUTDIR] [--verdicts FILE] OLD [BUILD_DIR]
# OLD is a DLL file or a git revision of this repository, whose library is
# built from a copy of the tree at that revision. The new build is
# BUILD_DIR's qorrcja_.dll, built first, or the DLL --new names. OUTDIR
# (default BUILD_DIR/review) gets the new build's catalogue with a Changes
# section at the top (index.html), the same report as text (changes.txt,
# also printed), the old build's catalogue (old/) and the pictures marking
# changed pixels (changes/): one folder, to be zipped and attached to a
# review. The library of a revision and the old build's catalogue are kept
# in BUILD_DIR/review-cache/ for the next review. Installs what it lacks on
# Debian 12.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/common.sh"
root=$qorrcja_root
py=$qorrcja_python

usage() {
    sed -n '4,5p' "$0" | sed 's/^# *\(.*\)/usage: tools\/review\/\1/' >&2
    exit 2
}
fail() {
    echo "preview.sh --against: $*" >&2
    exit 1
}

new=""
out=""
verdicts=""
while [ $# -gt 0 ]; do
    case "$1" in
    --new) [ $# -ge 2 ] || usage; new=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    --verdicts) [ $# -ge 2 ] || usage; verdicts=$2; shift 2 ;;
    -*) usage ;;
    *) break ;;
    esac
done
[ $# = 1 ] || [ $# = 2 ] || usage
old=$1
build=${2:-$root/build}
out=${out:-$build/review}

require_packages review
# The review reads the libraries through the native dump program.
qorrcja_native_dump "$build"

# Absolute paths: the Wine programs get them as Windows paths.
absolute() {
    printf '%s/%s\n' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")"
}

# Whether a named DLL can be reviewed; the one-line error names the file.
check_dll() {
    problem=$("$py" -m qorrcja.review.review --check-dll "$1" 2>&1) || fail "$problem"
}

# OLD as a file, or as a revision: its commit, or nothing.
old_commit=""
if [ -e "$old" ]; then
    check_dll "$old"
else
    old_commit=$(git -C "$root" rev-parse --verify --quiet "$old^{commit}" 2>/dev/null) ||
        fail "$old: no such file, and no revision of the repository in $root"
fi
[ -z "$new" ] || check_dll "$new"

qorrcja_configure "$build"
build=$(cd "$build" && pwd)
targets="preview review_fill_map dump"
[ -n "$new" ] || targets="qorrcja_ $targets"
qorrcja_jobs
cmake --build "$build" -j"$qorrcja_jobs" --target $targets >/dev/null
new_library=$(absolute "${new:-$build/qorrcja_.dll}")
if [ -n "$new" ]; then
    new_label=$new
else
    new_label="$build/qorrcja_.dll (tree at $(git -C "$root" rev-parse --short HEAD)$(
        [ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] || echo ' with changes'))"
fi

work=$(mktemp -d "$build/review-work.XXXXXX")
# The review is written in a folder beside OUTDIR, which it replaces only
# once it is complete: a review that fails leaves the last one as it was.
final=$out
mkdir -p "$(dirname "$final")"
final=$(cd "$(dirname "$final")" && pwd)/$(basename "$final")
out=$(mktemp -d "$final.part.XXXXXX")
trap 'rm -rf "$work" "$out"' EXIT

# The library of a revision, built from a copy of the tree at that commit
# (git archive: nothing is checked out or registered in the repository).
revision_library() {
    qorrcja_jobs
    cache=$build/review-cache/$old_commit
    if [ ! -f "$cache/qorrcja_.dll" ]; then
        mkdir -p "$work/tree" "$build/review-cache"
        log=$build/review-cache/$old_commit.log
        echo "building the library of $old ($(git -C "$root" rev-parse --short "$old_commit"))" >&2
        git -C "$root" archive "$old_commit" | tar -x -C "$work/tree"
        { qorrcja_configure_tree "$work/tree" "$work/tree-build" -DQORRCJA_TESTS=OFF &&
          cmake --build "$work/tree-build" -j"$qorrcja_jobs" --target qorrcja_; } >"$log" 2>&1 ||
            fail "$old: its library could not be built (see $log)"
        mkdir -p "$cache"
        cp "$work/tree-build/qorrcja_.dll" "$cache/qorrcja_.dll"
        rm -rf "$work/tree" "$work/tree-build"
    fi
    echo "$cache/qorrcja_.dll"
}
if [ -n "$old_commit" ]; then
    old_library=$(revision_library)
    old_label="$old ($(git -C "$root" rev-parse --short "$old_commit"))"
else
    old_library=$(absolute "$old")
    old_label=$old
fi

# The catalogue of any library in a folder: its pictures, manifest.json,
# findings.txt and index.html. The one place that knows how the preview is
# asked to render a given file.
render_library() {
    if ! "$root/tools/preview/render.sh" "$build" "$1" "$2" >"$work/render.log" 2>&1; then
        cat "$work/render.log" >&2
        [ -f "$2/manifest.json" ] || fail "could not render $1"
    fi
}

# Either build is usually reviewed more than once (an old one against several
# new ones, a build against itself): its catalogue is kept, under the library
# and the preview that rendered it (the six latest): the program, its
# scripts and the Wine environment (which writes the prefix's fonts), the
# catalogue's modules and page, and the shared modules and tables they read.
render_cached() {
    key=$(cat "$1" "$build/tools/preview/preview.exe" "$root"/tools/preview/*.sh "$root"/tools/lib/wine.sh \
        "$root"/tools/qorrcja/preview/*.py "$root"/tools/qorrcja/preview/*.html "$root"/tools/qorrcja/preview/*.js \
        "$root"/tools/qorrcja/preview/*.css \
        "$root"/tools/qorrcja/shared/*.py "$root"/tools/qorrcja/shared/*.toml "$root"/tools/qorrcja/shared/*.json |
        sha256sum | cut -c1-16)
    cached=$build/review-cache/render-$key
    if [ ! -f "$cached/index.html" ]; then
        rm -rf "$cached.part"
        render_library "$1" "$cached.part"
        mv "$cached.part" "$cached"
    fi
    touch "$cached"
    ls -dt "$build"/review-cache/render-* | tail -n +7 | while read -r stale; do rm -rf "$stale"; done
    mkdir -p "$2"
    cp -R "$cached/." "$2/"
}

# The catalogue page again, with the Changes section at its top.
write_page_with_changes() {
    "$py" -m qorrcja.preview.catalogue "$1" --changes "$2"
}

# The fill map, as JSON, from the build's copy of its data.
write_fill_map() {
    "$build/native/review_fill_map" "$1" || fail "could not write the fill map"
}


render_cached "$new_library" "$out"
render_cached "$old_library" "$out/old"
write_fill_map "$work/fill_map.json"

"$py" -m qorrcja.review.review "$out" "$old_library" "$new_library" "$work/fill_map.json" "$old_label" "$new_label" \
    ${verdicts:+--verdicts "$verdicts"} ||
    fail "could not write the review"
write_page_with_changes "$out" "$out/changes/changes.json" || fail "could not write the review's page"
rm -rf "$final.old"
[ ! -e "$final" ] || mv "$final" "$final.old"
mv "$out" "$final"
rm -rf "$final.old"
cat "$final/changes.txt"
echo "review: $final/index.html"
