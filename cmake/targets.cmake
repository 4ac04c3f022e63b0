# The recipes that the project's Windows targets share, written once:
#   qorrcja_warnings                 the warnings every target of ours compiles with
#   qorrcja_resource_dll(NAME ...)   a resource-only DLL (test fixtures)
#   qorrcja_windows_tool(NAME ...)   a Windows program on the readers and the
#                                    component model, run under Wine
#   qorrcja_windows_path(VAR PATH)   PATH as a Wine program sees it

# Linked PRIVATE by every library and program of ours; the shipped DLL adds
# -Werror. Resource scripts take no compiler warnings.
add_library(qorrcja_warnings INTERFACE)
target_compile_options(qorrcja_warnings INTERFACE $<$<COMPILE_LANGUAGE:C,CXX>:-Wall -Wextra>)

# qorrcja_resource_dll(NAME SOURCES src... [OUTPUT_DIRECTORY dir] [OUTPUT_NAME name]
#                      [INCLUDE_DIRECTORIES dir...] [LINK_OPTIONS opt...]
#                      [EXCLUDE_FROM_ALL])
# A DLL of resources and an empty entry point, with no C runtime, named
# NAME.dll (or OUTPUT_NAME.dll) in OUTPUT_DIRECTORY (default: the build
# tree's fixtures/). Its scripts find the public headers.
function(qorrcja_resource_dll name)
  cmake_parse_arguments(arg "EXCLUDE_FROM_ALL" "OUTPUT_DIRECTORY;OUTPUT_NAME"
    "SOURCES;INCLUDE_DIRECTORIES;LINK_OPTIONS" ${ARGN})
  if(NOT arg_OUTPUT_DIRECTORY)
    set(arg_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fixtures)
  endif()
  if(NOT arg_OUTPUT_NAME)
    set(arg_OUTPUT_NAME ${name})
  endif()
  set(exclude)
  if(arg_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_library(${name} SHARED ${exclude} ${arg_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fixtures/empty_entry.c)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".dll" OUTPUT_NAME ${arg_OUTPUT_NAME}
    RUNTIME_OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/include ${arg_INCLUDE_DIRECTORIES})
  target_link_options(${name} PRIVATE -nostdlib -e _DllMainCRTStartup@12 -s ${arg_LINK_OPTIONS})
  target_link_libraries(${name} PRIVATE kernel32 qorrcja_warnings)
endfunction()

# qorrcja_windows_tool(NAME SOURCES src... [LIBRARIES lib...]
#                      [OUTPUT_DIRECTORY dir] [EXCLUDE_FROM_ALL])
# A wide-character Windows program linked statically, so that it runs in a
# Wine prefix without the cross toolchain's runtime DLLs. It links the
# component model (and through it the readers) unless LIBRARIES says otherwise.
function(qorrcja_windows_tool name)
  cmake_parse_arguments(arg "EXCLUDE_FROM_ALL" "OUTPUT_DIRECTORY" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT arg_LIBRARIES)
    set(arg_LIBRARIES qorrcja_components)
  endif()
  set(exclude)
  if(arg_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_executable(${name} ${exclude} ${arg_SOURCES})
  target_link_options(${name} PRIVATE -municode -static)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} qorrcja_warnings)
  if(arg_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY})
  endif()
endfunction()

# qorrcja_windows_path(VAR PATH)
# The Windows form of an absolute Unix path, escaped for a C string literal:
# Z: is the root of the Unix file system, as in tools/lib/wine.sh's winpath.
function(qorrcja_windows_path var path)
  string(REPLACE "/" "\\\\" windows "Z:${path}")
  set(${var} "${windows}" PARENT_SCOPE)
endfunction()
