# CMake package configuration of qorrcja_.dll, the Japanese resource library
# of Kestrix Tools, as installed (lib/cmake/qorrcja/ under the install tree):
#
#   find_package(qorrcja CONFIG REQUIRED)
#   target_link_libraries(component PRIVATE qorrcja::qorrcja)
#
# qorrcja::qorrcja is the DLL (bin/qorrcja_.dll) with its import library and
# the public headers (include/). MinGW toolchains link the GNU import library
# lib/libqorrcja_.dll.a; MSVC and clang-cl link lib/qorrcja_.lib. Both resolve
# the stdcall symbol _ZetDisplayComResLoadError@24 to the export's plain name.
# The tree is relocatable: every path is taken from this file's location.

get_filename_component(_qorrcja_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET qorrcja::qorrcja)
  add_library(qorrcja::qorrcja SHARED IMPORTED)
  if(MSVC)
    set(_qorrcja_implib "${_qorrcja_prefix}/lib/qorrcja_.lib")
  else()
    set(_qorrcja_implib "${_qorrcja_prefix}/lib/libqorrcja_.dll.a")
  endif()
  set_target_properties(qorrcja::qorrcja PROPERTIES
    IMPORTED_LOCATION "${_qorrcja_prefix}/bin/qorrcja_.dll"
    IMPORTED_IMPLIB "${_qorrcja_implib}"
    INTERFACE_INCLUDE_DIRECTORIES "${_qorrcja_prefix}/include")
  unset(_qorrcja_implib)
endif()

set(qorrcja_INCLUDE_DIR "${_qorrcja_prefix}/include")
set(qorrcja_DLL "${_qorrcja_prefix}/bin/qorrcja_.dll")
unset(_qorrcja_prefix)
