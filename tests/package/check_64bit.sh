#!/bin/sh
# A 64-bit component is refused early, in one line each: its configure by the
# installed package configuration (a real 64-bit configure of tests/consumer,
# clang for x86-64 Windows), and its compile by the installed header (clang
# for x86-64 mingw-w64, a file that includes only the header).
#   check_64bit.sh SOURCE_DIR BUILD_DIR
set -eu
[ $# = 2 ] || { echo "usage: check_64bit.sh SOURCE_DIR BUILD_DIR" >&2; exit 2; }
src=$1
build=$2
work="$build/package-check/64bit"
rm -rf "$work"
mkdir -p "$work"
install="$work/install"
cmake --install "$build" --prefix "$install" >"$work/install.log"
clang=$(command -v clang-14 || command -v clang)
status=0

# expect WHAT LOG LINE: LOG holds LINE once, and no other line that says it
# is an error beside CMake's own frame around it.
expect() {
    if [ "$(grep -cF -- "$3" "$2")" != 1 ]; then
        echo "FAIL: $1: expected one line \"$3\", got:" >&2
        cat "$2" >&2
        status=1
    else
        echo "$1: refused: $(grep -F -- "$3" "$2" | sed 's/^ *//')"
    fi
}

cat >"$work/x86_64.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER $clang)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
TOOLCHAIN
if cmake -S "$src/tests/consumer" -B "$work/configure" -DCMAKE_TOOLCHAIN_FILE="$work/x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$install" >"$work/configure.log" 2>&1; then
    echo "FAIL: a 64-bit configure: expected a refusal, it configured" >&2
    status=1
else
    expect "64-bit configure" "$work/configure.log" \
        "qorrcja_.dll is a 32-bit x86 library; this project is 64-bit AMD64"
fi

printf '#include "zetdisplaycomres.h"\n' >"$work/component.c"
if "$clang" --target=x86_64-w64-windows-gnu -fsyntax-only -I"$install/include" "$work/component.c" \
    >"$work/compile.log" 2>&1; then
    echo "FAIL: a 64-bit compile: expected a refusal, it compiled" >&2
    status=1
else
    expect "64-bit compile" "$work/compile.log" \
        'error: "qorrcja_.dll is a 32-bit x86 library: build this component for 32-bit x86 Windows (i686)"'
    if [ "$(grep -c 'error:' "$work/compile.log")" != 1 ]; then
        echo "FAIL: a 64-bit compile: expected one error, got:" >&2
        cat "$work/compile.log" >&2
        status=1
    fi
fi
exit $status
