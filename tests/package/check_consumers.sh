#!/bin/sh
# Installs the build tree and builds two components against the installed
# tree, then runs them under Wine:
# - tests/consumer as a CMake project of its own (find_package, the imported
#   target, the GNU import library), with mingw-w64;
# - the same source compiled for the MSVC ABI by clang and linked by lld-link
#   against qorrcja_.lib, with no C runtime.
# Each must import ZetDisplayComResLoadError by name from qorrcja_.dll, and
# its call must show the report it asks for.
#   check_consumers.sh SOURCE_DIR BUILD_DIR CLANG LLD_LINK MINGW_LIB_DIR
set -e
src=$1
build=$2
clang=$3
lld_link=$4
mingw_lib=$5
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
EOF
sort -o "$work/expected" "$work/expected"
(cd "$install" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
if ! diff -u "$work/expected" "$work/installed"; then
    echo "FAIL: the install tree differs from the expected one" >&2
    exit 1
fi
cmp "$build/qorrcja_.dll" "$install/bin/qorrcja_.dll"
echo "install tree: $(wc -l <"$work/installed") files"

# The component project, as its authors would configure it.
cmake -S "$src/tests/consumer" -B "$work/gnu" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/i686-w64-mingw32.cmake" \
    -DCMAKE_PREFIX_PATH="$install" >"$work/gnu-configure.log" 2>&1 || { cat "$work/gnu-configure.log" >&2; exit 1; }
cmake --build "$work/gnu" >"$work/gnu-build.log" 2>&1 || { cat "$work/gnu-build.log" >&2; exit 1; }

# The MSVC-ABI build: no Windows SDK, so no_sdk/ stands in for <windows.h>;
# kernel32 and user32 come from mingw-w64's import libraries, which carry no
# safe exception handler tables, hence /safeseh:no.
mkdir -p "$work/msvc"
"$clang" --target=i686-pc-windows-msvc -Os -Wall -Wextra -Werror -I"$src/tests/consumer/no_sdk" \
    -I"$install/include" -c "$src/tests/consumer/consumer.c" -o "$work/msvc/consumer.obj"
"$lld_link" /nologo /entry:ConsumerEntry /subsystem:console /nodefaultlib /safeseh:no \
    /out:"$work/msvc/consumer-msvc.exe" "$work/msvc/consumer.obj" "$install/lib/qorrcja_.lib" \
    "$mingw_lib/libkernel32.a" "$mingw_lib/libuser32.a"
cp "$install/bin/qorrcja_.dll" "$work/msvc/"

/usr/bin/python3 "$here/imports.py" "$work/gnu/consumer.exe" "$work/msvc/consumer-msvc.exe"

status=0
for program in "$work/gnu/consumer.exe" "$work/msvc/consumer-msvc.exe"; do
    echo "== $(basename "$program")"
    if "$src/tests/wine-run.sh" "$build" "$program" </dev/null; then
        :
    else
        echo "FAIL: $(basename "$program") exited with status $?" >&2
        status=1
    fi
done
exit $status
