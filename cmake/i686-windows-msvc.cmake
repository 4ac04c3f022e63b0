# Toolchain of a component built for the MSVC ABI where no MSVC is at hand:
# clang for 32-bit x86 Windows with the MSVC ABI, linked by lld-link, against
# Wine's Windows headers and import libraries (Debian's libwine-dev:i386).
# Installed with the package (share/qorrcja/toolchains/):
#
#   cmake -S COMPONENT -B BUILD -DCMAKE_TOOLCHAIN_FILE=PREFIX/share/qorrcja/toolchains/i686-windows-msvc.cmake \
#         -DCMAKE_PREFIX_PATH=PREFIX
#
# What it takes, each measured:
# - mingw-w64's headers do not compile for this target; Wine's do, with
#   _MSVCR_VER=0, which selects the declarations of msvcrt.dll (printf and
#   the rest as imports) instead of the inline forms that need the UCRT
#   (C only, see below);
# - Wine's libmsvcrt.a brings the C runtime's import library and the entry
#   points mainCRTStartup and wmainCRTStartup, which call main or wmain, and
#   for a program that has none of its own a main that calls WinMain and a
#   wmain that calls wWinMain; libntdll.a brings _chkstk, which clang calls
#   for frames over 4 KB;
# - the entry point is named, as Wine's own compiler driver names it:
#   left to lld-link, the guess finds both main and wmain in libmsvcrt.a and
#   warns ("found both wmain and main; using latter") for every program.
#   mainCRTStartup serves main and WinMain; a program whose entry is wmain
#   or wWinMain adds -Wl,/entry:wmainCRTStartup (the last /entry counts);
# - Wine's import libraries carry no safe exception handler tables, hence
#   /safeseh:no;
# - the objects ask for MSVC's runtime libraries by name (msvcrt.lib,
#   msvcrtd.lib in a debug build, oldnames.lib), which do not exist here:
#   /nodefaultlib drops those requests, and Wine's libraries below are
#   linked instead.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)

find_program(QORRCJA_MSVC_ABI_CLANG NAMES clang-14 clang REQUIRED)
find_program(QORRCJA_MSVC_ABI_LLD_LINK NAMES lld-link-16 lld-link REQUIRED)
set(QORRCJA_WINE_INCLUDE /usr/include/wine/wine CACHE PATH "Wine's headers (libwine-dev)")
set(QORRCJA_WINE_LIB /usr/lib/i386-linux-gnu/wine/i386-windows CACHE PATH
  "Wine's 32-bit Windows import libraries (libwine-dev:i386)")
foreach(_qorrcja_need "${QORRCJA_WINE_INCLUDE}/windows/windows.h" "${QORRCJA_WINE_LIB}/libmsvcrt.a")
  if(NOT EXISTS "${_qorrcja_need}")
    message(FATAL_ERROR "${_qorrcja_need} is missing: install Debian's libwine-dev:i386 "
      "(dpkg --add-architecture i386; apt-get install libwine-dev:i386)")
  endif()
endforeach()

set(CMAKE_C_COMPILER ${QORRCJA_MSVC_ABI_CLANG})
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER ${QORRCJA_MSVC_ABI_CLANG})
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_LINKER ${QORRCJA_MSVC_ABI_LLD_LINK})
# Wine's winnt.h defines InterlockedAnd64 and seven more for 32-bit x86 as
# inline functions (the compiler it expects there has no such intrinsics)
# under the intrinsics' names, _InterlockedAnd64 and so on, which clang for
# this target declares as built-ins: C takes the definitions in their
# place, C++ refuses them ("definition of builtin function"). They are
# renamed here, in C and C++ alike, and the header's macros lead to them.
set(_qorrcja_flags "-D_MSVCR_VER=0")
foreach(_qorrcja_name And64 CompareExchangePointer Decrement64 ExchangeAdd64 ExchangePointer Increment64 Or64 Xor64)
  string(APPEND _qorrcja_flags " -D_Interlocked${_qorrcja_name}=qorrcja_wine_Interlocked${_qorrcja_name}")
endforeach()
set(CMAKE_C_FLAGS_INIT "${_qorrcja_flags}")
# In C++ Wine's headers take WCHAR for char16_t unless told that wchar_t has
# 16 bits, as it has for this target: without it, L"" texts and wchar_t
# buffers match no wide function (WideCharToMultiByte, MessageBoxW, ...).
# There is no C++ library here, no standard headers (<string>, <vector>),
# and no C++ run-time support beyond what msvcrt.dll exports: exceptions
# need __std_terminate (even a local object with a destructor around a
# call does) and type_info's virtual table, which the run-time type
# information needs too, and neither is there, hence no exceptions and no
# RTTI. operator new and delete are msvcrt.dll's, through the package's
# import library of them beside this file (Wine's libmsvcrt.a lacks them).
set(CMAKE_CXX_FLAGS_INIT "${_qorrcja_flags} -DWINE_UNICODE_NATIVE -fno-exceptions -fno-rtti")
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${QORRCJA_WINE_INCLUDE}/msvcrt ${QORRCJA_WINE_INCLUDE}/windows)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${QORRCJA_WINE_INCLUDE}/msvcrt ${QORRCJA_WINE_INCLUDE}/windows)
# clang runs the lld-link it finds first in the folder given with -B.
get_filename_component(_qorrcja_lld_link "${QORRCJA_MSVC_ABI_LLD_LINK}" REALPATH)
get_filename_component(_qorrcja_lld_dir "${_qorrcja_lld_link}" DIRECTORY)
foreach(_qorrcja_kind EXE SHARED MODULE)
  set(CMAKE_${_qorrcja_kind}_LINKER_FLAGS_INIT "-B${_qorrcja_lld_dir} -fuse-ld=lld -Wl,/safeseh:no -Wl,/nodefaultlib")
endforeach()
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,/entry:mainCRTStartup")
set(_qorrcja_libs "")
foreach(_qorrcja_lib kernel32 user32 gdi32 advapi32 comctl32 msvcrt ntdll)
  string(APPEND _qorrcja_libs " ${QORRCJA_WINE_LIB}/lib${_qorrcja_lib}.a")
endforeach()
set(CMAKE_C_STANDARD_LIBRARIES "${_qorrcja_libs}" CACHE STRING "" FORCE)
set(CMAKE_CXX_STANDARD_LIBRARIES "${CMAKE_CURRENT_LIST_DIR}/msvcrt-operators.lib ${_qorrcja_libs}" CACHE STRING "" FORCE)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
