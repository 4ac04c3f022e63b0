# Makes sure the Debian packages the build and the tests need are installed.
# Source it and call: require_packages build|test|preview
# As root the missing packages are installed with apt-get; anyone else is
# told the exact command and the script stops.

qorrcja_build_packages="cmake make g++ g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev clang llvm-14 lld-16 libssl-dev zlib1g-dev libclang-rt-14-dev"
# The native build (native/: the dump, the build's own programs, the fuzz
# target): clang with its sanitizer and fuzzer runtimes, libcrypto for
# SHA-256 and zlib to check PNG data.
qorrcja_native_packages="cmake make clang libclang-rt-14-dev libssl-dev zlib1g-dev python3"
# The catalogue preview: Wine on a virtual X display, Wine's own fonts, the
# fonts that render each of the suite's languages (tools/qorrcja/shared/languages.toml
# names them) and picture conversion (python3-pil); the manifest is checked
# against its schema (python3-jsonschema). Its tests also open the catalogue
# page in a browser.
qorrcja_preview_packages="$qorrcja_build_packages wine wine32:i386 locales xvfb xauth fonts-wine fonts-ipafont-gothic fonts-wqy-microhei fonts-nanum fonts-noto-core fonts-dejavu-core fonts-thai-tlwg fontconfig python3 python3-pil python3-jsonschema"
# The release review (tools/preview.sh --against) also reads the DLLs it is given through the
# native dump program, compares pictures with PIL and builds an old revision from git.
qorrcja_review_packages="$qorrcja_preview_packages $qorrcja_native_packages python3-pil git"
# The catalogue test and the binary's checks read the library with pefile; the consumers are built
# for the MSVC ABI with clang and lld-link (lld-16) against Wine's headers and import libraries
# (libwine-dev of the installed Wine's architecture).
# The localisation kit reads and writes XLIFF with lxml and estimates text
# widths with PIL in the preview's font, and reads the fill map with the
# review's program, which the native build makes; it tells scripts apart with
# python3-regex and exchanges memory and terms (TMX, TBX) and PO files through
# translate-toolkit's storage, whose commands its tests also run.
qorrcja_l10n_packages="python3 python3-lxml python3-pil python3-jsonschema python3-regex translate-toolkit fonts-ipafont-gothic $qorrcja_native_packages"
# The pages' tests drive Chromium through chromium-driver and python3-selenium.
qorrcja_test_packages="$qorrcja_review_packages python3-pefile libwine-dev:i386 googletest chromium chromium-driver python3-selenium $qorrcja_l10n_packages translate-toolkit"

qorrcja_missing() {
    # One query for all of them: each start of dpkg-query takes a moment. A
    # package of several architectures is listed with its own (name:arch).
    installed=" $(dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' "$@" 2>/dev/null |
        sed -n 's/ installed$//p' | tr '\n' ' ') "
    missing=""
    for pkg in "$@"; do
        case "$installed" in
        *" $pkg "* | *" $pkg:"*) ;;
        *) missing="$missing $pkg" ;;
        esac
    done
    echo "$missing"
}

require_packages() {
    case "$1" in
        build) wanted=$qorrcja_build_packages ;;
        test) wanted=$qorrcja_test_packages ;;
        preview) wanted=$qorrcja_preview_packages ;;
        review) wanted=$qorrcja_review_packages ;;
        *) wanted=$1 ;;
    esac
    missing=$(qorrcja_missing $wanted)
    [ -z "$missing" ] && return 0
    needs_i386=0
    case "$missing" in *:i386*) needs_i386=1 ;; esac
    if [ "$(id -u)" != 0 ]; then
        echo "Missing Debian packages:$missing" >&2
        echo "Install them as root with:" >&2
        if [ $needs_i386 = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
            echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends$missing" >&2
        else
            echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
        fi
        exit 1
    fi
    if [ $needs_i386 = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    echo "Installing:$missing"
    apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing >/dev/null
}
