# What every command in tools/ starts with: the source tree, the packages it
# needs, the one configure step of a build tree, and the Python that has the
# project's modules. Source it after `set -eu` from a script anywhere under
# tools/:
#   . "$(dirname "$0")/lib/common.sh"          (tools/NAME.sh)
#   . "$(dirname "$0")/../lib/common.sh"       (tools/FOLDER/NAME.sh)
# It sets qorrcja_root and qorrcja_python and defines:
#   qorrcja_configure BUILD_DIR [ARGS...]      configures BUILD_DIR from this tree with the
#                                              cross toolchain (quietly), ARGS going to cmake
#   qorrcja_configure_tree SRC BUILD_DIR [ARGS...]   the same from another copy of the tree
#   qorrcja_configure_native BUILD_DIR        configures BUILD_DIR/native, the programs built
#                                              for the build machine (native/), once
#   qorrcja_native_current BUILD_DIR PROGRAM  true when BUILD_DIR/native/PROGRAM exists and no
#                                              file the native build reads (native/inputs.txt)
#                                              is newer than it or than the last check
#   qorrcja_native_dump BUILD_DIR             brings BUILD_DIR/native's dump program up to date
#                                              and exports it as QORRCJA_DUMP, which the Python
#                                              tools read libraries through (qorrcja.shared.model)
#   qorrcja_usage FIRST,LAST                   prints lines FIRST to LAST of the script's
#                                              opening comment (its usage) and exits 2
#   qorrcja_jobs                               sets qorrcja_jobs to the jobs the build, the
#                                              tests and the preview run side by side:
#                                              QORRCJA_JOBS, or else the processors this
#                                              process may run on (nproc, which counts its
#                                              affinity); the Python tools take the same
#                                              from qorrcja.shared.jobs
# A command asked for --help (or -h) as its first word prints its opening
# comment and exits 0 before it installs or builds anything; a command that
# answers --help itself sets qorrcja_own_help before sourcing this file.
# qorrcja_python is Debian's python3, which has python3-pefile and
# python3-pil, whatever python3 comes first on the PATH (QORRCJA_PYTHON names
# another); the configure step hands it to CMake, whose tests run it too.

# The tree is the nearest folder above the script that holds this file.
# Found without a subshell, since the dump's quick path runs this on every
# call.
_qorrcja_caller=$PWD
case $0 in */*) cd "${0%/*}" >/dev/null ;; esac
while [ ! -f tools/lib/common.sh ]; do
    [ "$PWD" != / ] || { echo "$0: not inside the source tree" >&2; exit 1; }
    cd ..
done
qorrcja_root=$PWD
cd "$_qorrcja_caller" >/dev/null
case "${qorrcja_own_help:-}:${1:-}" in
:-h|:--help)
    sed -n '2,/^[^#]/p' "$0" | sed -n 's/^#\( \{0,1\}\)//p'
    exit 0 ;;
esac
. "$qorrcja_root/tools/require-packages.sh"

qorrcja_python=${QORRCJA_PYTHON:-/usr/bin/python3}
# The Python tools are one package, tools/qorrcja, run as python3 -m qorrcja.…
export PYTHONPATH="$qorrcja_root/tools${PYTHONPATH:+:$PYTHONPATH}"

qorrcja_configure_tree() {
    _src=$1
    _build=$2
    shift 2
    cmake -S "$_src" -B "$_build" -DCMAKE_TOOLCHAIN_FILE="$_src/cmake/i686-w64-mingw32.cmake" \
        -DQORRCJA_PYTHON="$qorrcja_python" "$@" >/dev/null
}

qorrcja_configure() {
    qorrcja_configure_tree "$qorrcja_root" "$@"
}

# The main build drives the same folder as an external project.
qorrcja_configure_native() {
    [ ! -f "$1/native/CMakeCache.txt" ] || return 0
    cmake -S "$qorrcja_root/native" -B "$1/native" -G "Unix Makefiles" \
        -DCMAKE_CXX_COMPILER="$(command -v clang++-14 || command -v clang++)" >/dev/null
}

qorrcja_native_current() {
    _program=$1/native/$2
    _checked=$1/native/$2.checked
    [ -x "$_program" ] || return 1
    _reference=$_program
    [ ! "$_checked" -nt "$_program" ] || _reference=$_checked
    # The patterns expand here as the shell expands words.
    while read -r _pattern; do
        case $_pattern in '#'*|'') continue ;; esac
        for _file in "$qorrcja_root"/$_pattern; do
            [ ! "$_file" -nt "$_reference" ] || return 1
        done
    done <"$qorrcja_root/native/inputs.txt"
}

qorrcja_native_dump() {
    # The program as built, unless one of the native build's inputs is newer.
    if ! qorrcja_native_current "$1" qorrcja-dump; then
        require_packages "$qorrcja_native_packages"
        mkdir -p "$1"
        # Several may start at once (the review dumps two libraries): one at
        # a time brings the native build up to date.
        (
            flock 9
            qorrcja_configure_native "$1"
            # Stamped as of the build's start: an edit during the build is newer.
            touch "$1/native/qorrcja-dump.checking"
            qorrcja_jobs
            cmake --build "$1/native" -j"$qorrcja_jobs" --target qorrcja-dump >/dev/null
            mv "$1/native/qorrcja-dump.checking" "$1/native/qorrcja-dump.checked"
        ) 9>"$1/native.lock"
    fi
    QORRCJA_DUMP=$(cd "$1" && pwd)/native/qorrcja-dump
    export QORRCJA_DUMP
}

qorrcja_usage() {
    sed -n "$1p" "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

# Set, not printed: a wrong QORRCJA_JOBS stops the script here, where in a
# command substitution it would leave -j without a number (no limit).
qorrcja_jobs() {
    case "${QORRCJA_JOBS:-}" in
    '') qorrcja_jobs=$(nproc) ;;
    *[!0-9]* | 0*)
        echo "$0: QORRCJA_JOBS is \"$QORRCJA_JOBS\": give a whole number of jobs above 0" >&2
        exit 2
        ;;
    *) qorrcja_jobs=$QORRCJA_JOBS ;;
    esac
}
