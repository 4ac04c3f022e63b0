#!/bin/sh
# The localisation kit: exports the library's texts to XLIFF 1.2, checks a
# translated file, builds a library from it, applies it to the scripts,
# writes a pseudo-translation and its room report, and reports the source's
# consistency (tools/l10n/, docs/localisers.md). Usage: tools/l10n.sh --help
set -eu
# The kit's help (its commands' too) answers before anything is installed or built.
qorrcja_own_help=1
. "$(dirname "$0")/lib/common.sh"
case " $* " in
*" -h "*|*" --help "*) exec "$qorrcja_python" -m qorrcja.l10n.l10n "$@" ;;
esac
require_packages "$qorrcja_l10n_packages"
# Building needs the cross toolchain; the pseudo-translation also renders.
case "${1:-}" in
build) require_packages build ;;
pseudo) require_packages preview ;;
fit) require_packages build; require_packages preview ;;
esac
# The kit reads built libraries through the native dump program.
case "${1:-}" in
build|compare|pseudo)
    require_packages "$qorrcja_native_packages"
    qorrcja_native_dump "${QORRCJA_L10N_TEST_BUILD:-$qorrcja_root/build}" ;;
esac
exec "$qorrcja_python" -m qorrcja.l10n.l10n "$@"
