# Toolchain of a component built for the MSVC ABI, as MSVC's own users
# build theirs, where no MSVC is at hand: clang for 32-bit x86 Windows with
# the MSVC ABI, linked by lld-link. There is no Windows SDK and no C runtime:
# the system import libraries are mingw-w64's (which carry no safe exception
# handler tables, hence /safeseh:no), and a project supplies its own
# declarations and entry point.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)

find_program(QORRCJA_MSVC_ABI_CLANG NAMES clang-14 clang REQUIRED)
find_program(QORRCJA_MSVC_ABI_LLD_LINK NAMES lld-link-16 REQUIRED)
set(CMAKE_C_COMPILER ${QORRCJA_MSVC_ABI_CLANG})
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_LINKER ${QORRCJA_MSVC_ABI_LLD_LINK})
# clang runs the lld-link it finds first in the folder given with -B.
get_filename_component(_qorrcja_lld_link "${QORRCJA_MSVC_ABI_LLD_LINK}" REALPATH)
get_filename_component(_qorrcja_lld_dir "${_qorrcja_lld_link}" DIRECTORY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${_qorrcja_lld_dir} -fuse-ld=lld -Wl,/safeseh:no")
# Without a C runtime no test program links: the compiler checks compile only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_STANDARD_LIBRARIES
  "/usr/i686-w64-mingw32/lib/libkernel32.a /usr/i686-w64-mingw32/lib/libuser32.a" CACHE STRING "" FORCE)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
