# The link rule of the C++ shared libraries of the directory that includes this
# file and of those it adds after it (the resource library is
# the only one): LLVM's lld in its MinGW mode, driven by clang, instead of GNU
# ld. lld makes the resource section read-only and writes no compiler
# identification string; GNU ld's default script leaves .rsrc and .idata
# writable and makes six sections. Debian's mingw-w64 gcc is built for one
# fixed linker and ignores -fuse-ld, hence clang as the link driver; it takes
# the same options (-nostdlib, -e, -s, -Wl,...) and the same objects.
#
# The rule writes no import library: the import libraries are built from the
# .def file (cmake/package.cmake).
find_program(QORRCJA_CLANG NAMES clang-14 clang REQUIRED)
# lld 16, not Debian 12's default lld 14: lld 14 writes the export directory
# with ordinal base 0 and an empty slot before ordinal 1.
find_program(QORRCJA_LLD_16 NAMES ld.lld-16 REQUIRED)
set(CMAKE_CXX_CREATE_SHARED_LIBRARY
  "${QORRCJA_CLANG} --target=i686-w64-mingw32 -fuse-ld=${QORRCJA_LLD_16} <LINK_FLAGS> -shared -o <TARGET> <OBJECTS> <LINK_LIBRARIES>")
