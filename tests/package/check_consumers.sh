#!/bin/sh
# Installs the build tree and builds a component against the installed tree
# twice, then runs both under Wine through the installed qorrcja-run:
# tests/consumer as a CMake project of its own (find_package, the imported
# target), with the package's two toolchain files: mingw-w64, and the MSVC
# ABI with clang, lld-link and Wine's headers. Neither may import anything
# from qorrcja_.dll (the header's helper calls the export through
# GetProcAddress), and its loads through the helper must come out as the
# program expects (tests/consumer/consumer.c): with the installed library,
# and with it taken off the path, with reports on and switched off by
# NoLoadErrors. The commands' prefix is the one the package tests share in
# the build tree (BUILD_DIR/package-check/wine-home).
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
QORRCJA_WINE_HOME="$build/package-check/wine-home"
export QORRCJA_WINE_HOME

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
share/qorrcja/toolchains/msvcrt-operators.lib
share/qorrcja/tools/lib/wine.sh
share/qorrcja/tools/qorrcja/__init__.py
share/qorrcja/tools/qorrcja/shared/__init__.py
share/qorrcja/tools/qorrcja/shared/languages.py
share/qorrcja/tools/qorrcja/shared/languages.toml
share/qorrcja/tools/qorrcja/shared/tool_error.py
share/qorrcja/tools/require-packages.sh
share/qorrcja/tools/pictures/commands.sh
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

# Every run through the installed qorrcja-run alone, in the prefix it keeps
# (QORRCJA_WINE_HOME, which the test puts into the build tree), with the
# program and its fixtures in a folder without the library: the installed
# one is found on the path the command gives the program, and taken off it
# with --without-library. Beside the library: the header's tag, another tag
# (kind 2), a library without a tag (kind 1) and one without the export and
# a missing file (kind 3); without it, kind 3's box, and none with
# --no-load-errors, which the run after it must not keep.
status=0
run() {
    echo "== qorrcja-run $*"
    if env -u DISPLAY "$install/bin/qorrcja-run" "$@" </dev/null; then
        :
    else
        echo "FAIL: qorrcja-run $* exited with status $?" >&2
        status=1
    fi
}
for abi in gnu msvc; do
    mkdir -p "$work/$abi/run"
    cp "$work/$abi/consumer.exe" "$work/$abi/tagless.dll" "$work/$abi/noexport.dll" "$work/$abi/run/"
    run "$work/$abi/run/consumer.exe"
    run --without-library --no-load-errors "$work/$abi/run/consumer.exe" missing-off
    run --without-library "$work/$abi/run/consumer.exe" missing
done
# The component authors' guide's component project, as written there, with
# each toolchain, in C and in C++ (with the language and the file name the
# guide gives for C++): a small component that loads the library, prints
# the tag's length from the C runtime's printf and exits, run through
# qorrcja-run. Its build says nothing: no warning of lld-link's either.
mkdir -p "$work/readme/c" "$work/readme/cxx"
awk '/^    cmake_minimum_required\(VERSION 3.21\)$/ { on = 1 } on { print } on && /copy_if_different \$\{qorrcja_DLL\}/ { exit }' \
    "$src/docs/component-authors.md" | sed 's/^    //' >"$work/readme/c/CMakeLists.txt"
sed 's/^project(component LANGUAGES C)$/project(component LANGUAGES CXX)/; s/ component\.c)$/ component.cpp)/' \
    "$work/readme/c/CMakeLists.txt" >"$work/readme/cxx/CMakeLists.txt"
grep -q 'LANGUAGES CXX' "$work/readme/cxx/CMakeLists.txt" && grep -q 'component\.cpp' "$work/readme/cxx/CMakeLists.txt" ||
    { echo "FAIL: the guide's component project names no C language and component.c to turn into C++" >&2; exit 1; }
cat >"$work/readme/c/component.c" <<'COMPONENT'
#include <windows.h>
#include <stdio.h>

#include "zetdisplaycomres.h"

int main(void)
{
    wchar_t tag[64]; /* as C++ writes a wide buffer: WCHAR must be the same type */
    HMODULE res = ZetDisplayComResLoadLibrary("qorrcja_.dll", ZETDISPLAYCOMRES_VERSION_TAG, GetModuleHandleA(NULL),
                                              "README component");
    if (res == NULL)
        return 1;
    printf("tag of %d characters\n", LoadStringW(res, IDS_RESOURCE_VERSION, tag, 64));
    FreeLibrary(res);
    return 0;
}
COMPONENT
# In C++, what a component in C++ takes for granted: a class that frees the
# library in its destructor, around calls; a virtual function; new and
# delete.
cat >"$work/readme/cxx/component.cpp" <<'COMPONENT'
#include <windows.h>
#include <stdio.h>

#include "zetdisplaycomres.h"

namespace {

struct Text {
    virtual ~Text() {}
    virtual int Load(HMODULE res, UINT id) = 0;
};

struct WideText : Text {
    wchar_t* buffer = new wchar_t[64];
    ~WideText() override { delete[] buffer; }
    int Load(HMODULE res, UINT id) override { return LoadStringW(res, id, buffer, 64); }
};

class Library {
public:
    explicit Library(HMODULE res) : res_(res) {}
    ~Library() { if (res_ != nullptr) FreeLibrary(res_); }
    HMODULE get() const { return res_; }
private:
    HMODULE res_;
};

}  // namespace

int main()
{
    Library res(ZetDisplayComResLoadLibrary("qorrcja_.dll", ZETDISPLAYCOMRES_VERSION_TAG, GetModuleHandleA(nullptr),
                                            "README component"));
    if (res.get() == nullptr)
        return 1;
    Text* tag = new WideText;
    printf("tag of %d characters\n", tag->Load(res.get(), IDS_RESOURCE_VERSION));
    delete tag;
    return 0;
}
COMPONENT
for language in c cxx; do
    for toolchain in i686-w64-mingw32 i686-windows-msvc; do
        dir="$work/readme/build-$language-$toolchain"
        if cmake -S "$work/readme/$language" -B "$dir" \
            -DCMAKE_TOOLCHAIN_FILE="$install/share/qorrcja/toolchains/$toolchain.cmake" \
            -DCMAKE_PREFIX_PATH="$install" >"$dir.log" 2>&1 && cmake --build "$dir" >>"$dir.log" 2>&1; then
            said=$(env -u DISPLAY "$install/bin/qorrcja-run" "$dir/component.exe" </dev/null) ||
                said="$said (exit status $?)"
            said=$(printf %s "$said" | tr -d '\r')
            echo "README component ($language, $toolchain): $said"
            [ "$said" = "tag of 11 characters" ] ||
                { echo "FAIL: README component ($language, $toolchain): expected \"tag of 11 characters\", got \"$said\"" >&2; status=1; }
            if grep 'warning' "$dir.log" >&2; then
                echo "FAIL: README component ($language, $toolchain): expected a build without warnings" >&2
                status=1
            fi
        else
            cat "$dir.log" >&2
            echo "FAIL: the guide's component project ($language) does not build with $toolchain" >&2
            status=1
        fi
    done
done
exit $status
