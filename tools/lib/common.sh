# What every command in tools/ starts with: the source tree, the packages it
# needs, the one configure step of a build tree, and the Python that has the
# project's modules. Source it from a script in tools/ after `set -eu`:
#   . "$(dirname "$0")/lib/common.sh"
# It sets qorrcja_root and defines:
#   qorrcja_configure BUILD_DIR   configures BUILD_DIR with the cross toolchain (quietly)
#   qorrcja_python                Debian's python3, which has python3-pefile and python3-pil,
#                                 whatever python3 comes first on the PATH

qorrcja_root=$(cd "$(dirname "$0")/.." && pwd)
. "$qorrcja_root/tools/require-packages.sh"

qorrcja_python=${QORRCJA_PYTHON:-/usr/bin/python3}

qorrcja_configure() {
    cmake -S "$qorrcja_root" -B "$1" \
        -DCMAKE_TOOLCHAIN_FILE="$qorrcja_root/cmake/i686-w64-mingw32.cmake" \
        -DQORRCJA_PYTHON="$qorrcja_python" >/dev/null
}
