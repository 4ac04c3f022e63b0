#!/bin/sh
# Installs the build tree and builds a component against the installed tree
# twice, then runs both under Wine: tests/consumer as a CMake project of its
# own (find_package, the imported target), with the package's two toolchain
# files: mingw-w64, and the MSVC ABI with clang, lld-link and Wine's headers.
# Neither may import anything from qorrcja_.dll (the header's helper calls
# the export through GetProcAddress), and its loads through the helper must
# come out as the program expects (tests/consumer/consumer.c): beside the
# library, and alone in a folder without it, with reports on and switched
# off by NoLoadErrors.
#   check_consumers.sh SOURCE_DIR BUILD_DIR MINGW_CXX PYTHON
# PYTHON is the build's (QORRCJA_PYTHON), which has python3-pefile.
set -eu
[ $# = 4 ] || { echo "usage: check_consumers.sh SOURCE_DIR BUILD_DIR MINGW_CXX PYTHON" >&2; exit 2; }
src=$1
build=$2
mingw_cxx=$3
python=$4
here="$src/tests/package"
work="$build/package-check/consumers"
rm -rf "$work"
mkdir -p "$work"
install="$work/install"

cmake --install "$build" --prefix "$install" >"$work/install.log"

# The installed tree: the DLL, every public header, both import libraries and
# the package configuration, and nothing else.
(cd "$src/include" && find . -type f | sed 's|^\./|include/|') >"$work/expected"
cat >>"$work/expected" <<EOF
bin/qorrcja_.dll
lib/libqorrcja_.dll.a
lib/qorrcja_.lib
lib/cmake/qorrcja/qorrcja-config.cmake
lib/cmake/qorrcja/qorrcja-config-version.cmake
share/doc/qorrcja/fill-guide.html
share/qorrcja/toolchains/i686-w64-mingw32.cmake
share/qorrcja/toolchains/i686-windows-msvc.cmake
share/qorrcja/tools/lib/wine.sh
share/qorrcja/tools/qorrcja/__init__.py
share/qorrcja/tools/qorrcja/shared/__init__.py
share/qorrcja/tools/qorrcja/shared/languages.py
share/qorrcja/tools/qorrcja/shared/languages.toml
share/qorrcja/tools/qorrcja/shared/tool_error.py
share/qorrcja/tools/require-packages.sh
bin/qorrcja-run
bin/qorrcja-pictures
lib/qorrcja/capture.exe
EOF
sort -o "$work/expected" "$work/expected"
(cd "$install" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
if ! diff -u "$work/expected" "$work/installed"; then
    echo "FAIL: the install tree differs from the expected one" >&2
    exit 1
fi
cmp "$build/qorrcja_.dll" "$install/bin/qorrcja_.dll"
echo "install tree: $(wc -l <"$work/installed") files"

# The component project, as its authors would configure it, with each of
# the package's toolchain files, through find_package.
for abi in gnu msvc; do
    case $abi in
    gnu) toolchain="$install/share/qorrcja/toolchains/i686-w64-mingw32.cmake" ;;
    msvc) toolchain="$install/share/qorrcja/toolchains/i686-windows-msvc.cmake" ;;
    esac
    cmake -S "$src/tests/consumer" -B "$work/$abi" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_PREFIX_PATH="$install" >"$work/$abi-configure.log" 2>&1 || { cat "$work/$abi-configure.log" >&2; exit 1; }
    cmake --build "$work/$abi" >"$work/$abi-build.log" 2>&1 || { cat "$work/$abi-build.log" >&2; exit 1; }
    # The program alone, in a folder without the library.
    mkdir -p "$work/$abi/alone"
    cp "$work/$abi/consumer.exe" "$work/$abi/alone/"
done
# The import library each one linked, as the package chose it.
linked() { cat "$work/$1/CMakeFiles/consumer.dir/link.txt" "$work/$1/CMakeFiles/consumer.dir/linkLibs.rsp" 2>/dev/null; }
linked msvc | grep -q '/lib/qorrcja_\.lib' ||
    { echo "FAIL: the MSVC-ABI consumer did not link lib/qorrcja_.lib" >&2; exit 1; }
linked gnu | grep -q '/lib/libqorrcja_\.dll\.a' ||
    { echo "FAIL: the mingw-w64 consumer did not link lib/libqorrcja_.dll.a" >&2; exit 1; }

# The header, helper included, is also strict C++.
"$mingw_cxx" -x c++ -std=c++11 -pedantic -Wall -Wextra -Werror -fsyntax-only -I"$install/include" \
    "$src/tests/consumer/consumer.c"

"$python" "$here/../python/imports.py" "$work/gnu/consumer.exe" "$work/msvc/consumer.exe"

# NoLoadErrors under the one key with slashes in its name.
switch() {
    "$src/tests/wine-run.sh" "$build" reg add 'HKCU\Software/Tessaril/Resources/Options' /v NoLoadErrors /d "$1" /f \
        >/dev/null 2>&1 </dev/null
}
status=0
run() {
    echo "== $*"
    if "$src/tests/wine-run.sh" "$build" "$@" </dev/null; then
        :
    else
        echo "FAIL: $* exited with status $?" >&2
        status=1
    fi
}
switch 0
for abi in gnu msvc; do
    run "$work/$abi/consumer.exe"
    run "$work/$abi/alone/consumer.exe" missing
done
switch 1
for abi in gnu msvc; do
    run "$work/$abi/alone/consumer.exe" missing-off
done
# The installed qorrcja-run, in a prefix of its own: the program and its
# fixtures in a folder without the library, which it finds installed.
mkdir -p "$work/gnu/run"
cp "$work/gnu/consumer.exe" "$work/gnu/tagless.dll" "$work/gnu/noexport.dll" "$work/gnu/run/"
echo "== qorrcja-run $work/gnu/run/consumer.exe"
if env -u DISPLAY "$install/bin/qorrcja-run" --work "$work/run-work" "$work/gnu/run/consumer.exe" </dev/null; then
    :
else
    echo "FAIL: qorrcja-run consumer.exe exited with status $?" >&2
    status=1
fi
# The component authors' guide's component project, as written there, with each toolchain:
# a small component that loads the library, prints the tag's length from
# the C runtime's printf and exits, run through qorrcja-run.
mkdir -p "$work/readme/component"
awk '/^    cmake_minimum_required\(VERSION 3.21\)$/ { on = 1 } on { print } on && /copy_if_different \$\{qorrcja_DLL\}/ { exit }' \
    "$src/docs/component-authors.md" | sed 's/^    //' >"$work/readme/component/CMakeLists.txt"
cat >"$work/readme/component/component.c" <<'COMPONENT'
#include <windows.h>
#include <stdio.h>

#include "zetdisplaycomres.h"

int main(void)
{
    WCHAR tag[64];
    HMODULE res = ZetDisplayComResLoadLibrary("qorrcja_.dll", ZETDISPLAYCOMRES_VERSION_TAG, GetModuleHandleA(NULL),
                                              "README component");
    if (res == NULL)
        return 1;
    printf("tag of %d characters\n", LoadStringW(res, IDS_RESOURCE_VERSION, tag, 64));
    FreeLibrary(res);
    return 0;
}
COMPONENT
for toolchain in i686-w64-mingw32 i686-windows-msvc; do
    dir="$work/readme/build-$toolchain"
    if cmake -S "$work/readme/component" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$install/share/qorrcja/toolchains/$toolchain.cmake" \
        -DCMAKE_PREFIX_PATH="$install" >"$dir.log" 2>&1 && cmake --build "$dir" >>"$dir.log" 2>&1; then
        said=$(env -u DISPLAY "$install/bin/qorrcja-run" --work "$work/run-work" "$dir/component.exe" </dev/null) ||
            said="$said (exit status $?)"
        said=$(printf %s "$said" | tr -d '\r')
        echo "README component ($toolchain): $said"
        [ "$said" = "tag of 11 characters" ] ||
            { echo "FAIL: README component ($toolchain): expected \"tag of 11 characters\", got \"$said\"" >&2; status=1; }
    else
        cat "$dir.log" >&2
        echo "FAIL: the README's component project does not build with $toolchain" >&2
        status=1
    fi
done
"$src/tests/wine-run.sh" "$build" reg delete 'HKCU\Software/Tessaril/Resources/Options' /f >/dev/null 2>&1 </dev/null || true
exit $status
