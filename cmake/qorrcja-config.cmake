# CMake package configuration of qorrcja_.dll, the Japanese resource library
# of Kestrix Tools, as installed (lib/cmake/qorrcja/ under the install tree):
#
#   find_package(qorrcja CONFIG REQUIRED)
#   target_link_libraries(component PRIVATE qorrcja::qorrcja)
#
# qorrcja::qorrcja is the DLL (bin/qorrcja_.dll) with its import library and
# the public headers (include/). A component that loads the library through
# the header's helper imports nothing from it, as the helper calls the export
# through GetProcAddress; the import library serves one that calls the export
# directly. Only 32-bit x86 projects are taken. MinGW toolchains link the GNU import library
# lib/libqorrcja_.dll.a; toolchains of the MSVC ABI (MSVC, clang-cl, clang
# for *-windows-msvc) link lib/qorrcja_.lib. Both resolve the stdcall symbol
# _ZetDisplayComResLoadError@24 to the export's plain name. The tree is
# relocatable: every path is taken from this file's location. A tree that
# lacks one of its files is reported as not found, naming the file.

# The library is a 32-bit x86 DLL, which no process of another architecture
# loads: such a project is refused here, in one line that says so. A project
# without languages has no pointer size and is taken.
if((DEFINED CMAKE_SIZEOF_VOID_P AND NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
   OR CMAKE_SYSTEM_PROCESSOR MATCHES "^([Aa][Rr][Mm]|aarch64)")
  # Short enough that CMake's report of a REQUIRED package keeps it on one
  # line.
  set(_qorrcja_target "")
  if(DEFINED CMAKE_SIZEOF_VOID_P)
    math(EXPR _qorrcja_bits "${CMAKE_SIZEOF_VOID_P} * 8")
    set(_qorrcja_target " ${_qorrcja_bits}-bit")
  endif()
  if(CMAKE_SYSTEM_PROCESSOR)
    string(APPEND _qorrcja_target " ${CMAKE_SYSTEM_PROCESSOR}")
  endif()
  set(qorrcja_FOUND FALSE)
  set(qorrcja_NOT_FOUND_MESSAGE "qorrcja_.dll is a 32-bit x86 library; this project is${_qorrcja_target}")
  unset(_qorrcja_target)
  unset(_qorrcja_bits)
  return()
endif()

get_filename_component(_qorrcja_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(MSVC OR CMAKE_C_SIMULATE_ID STREQUAL "MSVC" OR CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC")
  set(_qorrcja_implib "${_qorrcja_prefix}/lib/qorrcja_.lib")
else()
  set(_qorrcja_implib "${_qorrcja_prefix}/lib/libqorrcja_.dll.a")
endif()

foreach(_qorrcja_file "${_qorrcja_prefix}/bin/qorrcja_.dll" "${_qorrcja_implib}"
        "${_qorrcja_prefix}/include/zetdisplaycomres.h")
  if(NOT EXISTS "${_qorrcja_file}")
    set(qorrcja_FOUND FALSE)
    set(qorrcja_NOT_FOUND_MESSAGE "the installed tree lacks ${_qorrcja_file}")
  endif()
endforeach()
unset(_qorrcja_file)

if(NOT DEFINED qorrcja_FOUND OR qorrcja_FOUND)
  if(NOT TARGET qorrcja::qorrcja)
    add_library(qorrcja::qorrcja SHARED IMPORTED)
    set_target_properties(qorrcja::qorrcja PROPERTIES
      IMPORTED_LOCATION "${_qorrcja_prefix}/bin/qorrcja_.dll"
      IMPORTED_IMPLIB "${_qorrcja_implib}"
      INTERFACE_INCLUDE_DIRECTORIES "${_qorrcja_prefix}/include")
  endif()
  set(qorrcja_INCLUDE_DIR "${_qorrcja_prefix}/include")
  set(qorrcja_DLL "${_qorrcja_prefix}/bin/qorrcja_.dll")
  # The fill guide: what a component puts into each template.
  set(qorrcja_FILL_GUIDE "${_qorrcja_prefix}/share/doc/qorrcja/fill-guide.html")
endif()
unset(_qorrcja_implib)
unset(_qorrcja_prefix)
