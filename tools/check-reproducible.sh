#!/bin/sh
# Builds the library twice from copies of this source tree in two unrelated
# folders and checks that both builds give the same qorrcja_.dll byte for
# byte, with no time stamp and no folder name of either build in it.
#   tools/check-reproducible.sh [--host BUILD_DIR] [WORK_DIR]
# WORK_DIR (default: a temporary folder) receives the two copies and builds.
# With --host, both builds take BUILD_DIR's native programs and drawn
# pictures (the test suite's, built already), so that each is a configure,
# a resource compile and a link; without it the first build makes its own.
set -eu
. "$(dirname "$0")/lib/common.sh"
root=$qorrcja_root
host=
if [ "${1:-}" = --host ]; then
    [ $# -ge 2 ] || { echo "usage: tools/check-reproducible.sh [--host BUILD_DIR] [WORK_DIR]" >&2; exit 2; }
    host=$(cd "$2" && pwd)
    shift 2
fi
work=${1:-$(mktemp -d)}
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
case "$work" in "$root"/*) work_in_tree="./${work#"$root"/}" ;; *) work_in_tree="$work" ;; esac
# It runs beside the other tests: at most 4 jobs, within the machine's share.
qorrcja_jobs
jobs=$qorrcja_jobs
[ "$jobs" -le 4 ] || jobs=4

# Folders of different names and depths, so that a path that leaks into the
# binary makes the two files differ.
first="$work/a"
second="$work/second-build/of the same tree"

build_copy() {
    src="$1/source"
    mkdir -p "$src"
    # The tree as it is, without version control, build trees (a folder with
    # a CMakeCache.txt) or this check's own folder.
    (cd "$root" && tar --exclude=./.git --exclude='./build*' --exclude-tag-all=CMakeCache.txt \
        --exclude="$work_in_tree" -cf - .) | (cd "$src" && tar -xf -)
    (qorrcja_configure_tree "$src" "$1/build" -DQORRCJA_TESTS=OFF ${2:+"$2"}) >"$1/configure.log" 2>&1 ||
        { cat "$1/configure.log" >&2; exit 1; }
    cmake --build "$1/build" -j"$jobs" --target qorrcja_ >"$1/build.log" 2>&1 || { cat "$1/build.log" >&2; exit 1; }
}

# The second build takes the first one's native programs and drawn pictures,
# or both take --host's (as the localisation kit's trees do): the pictures
# are the same bytes from any folder (the artwork test holds that), and a
# folder name that leaks into the binary through them still shows below as
# the first build's or the host's.
build_copy "$first" "${host:+-DQORRCJA_HOST_BUILD=$host}"
build_copy "$second" "-DQORRCJA_HOST_BUILD=${host:-$first/build}"
one="$first/build/qorrcja_.dll"
two="$second/build/qorrcja_.dll"

status=0
if cmp -s "$one" "$two"; then
    echo "identical: $(wc -c <"$one") bytes, sha256 $(sha256sum "$one" | cut -d' ' -f1)"
else
    echo "FAIL: the two builds differ" >&2
    cmp -l "$one" "$two" | head -20 >&2
    status=1
fi

# No folder of either build (or of the host) in the binary, as 8-bit or as
# UTF-16 text.
for dll in "$one" "$two"; do
    for enc in s l; do
        if strings -a -e $enc "$dll" | grep -e "$work" -e '/source/' -e 'second-build' ${host:+-e "$host/"} >/dev/null; then
            echo "FAIL: $dll names a build folder:" >&2
            strings -a -e $enc "$dll" | grep -e "$work" -e '/source/' -e 'second-build' ${host:+-e "$host/"} >&2
            status=1
        fi
    done
done

# The time stamps the linker and the resource compiler could write: the file
# header, the export directory and the resource directory tables; and no
# debug directory.
header=$(TZ=UTC i686-w64-mingw32-objdump -p "$one")
stamps=$(
    echo "$header" | grep '^Time/Date' | grep -v '^Time/Date stamp' | grep -v 'Jan  1 00:00:00 1970'
    echo "$header" | grep '^Time/Date stamp' | grep -vE '[[:space:]]0$'
    echo "$header" | grep -oE 'Time: [0-9a-fA-F]+' | grep -v 'Time: 00000000'
    echo "$header" | grep -i 'there is a debug directory'
) || true
if [ -n "$stamps" ]; then
    echo "FAIL: time stamps in the binary:" >&2
    echo "$stamps" >&2
    status=1
fi

[ $status = 0 ] && rm -rf "$work"
exit $status
