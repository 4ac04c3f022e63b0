# What the suite's components build against: import libraries for the export,
# the install tree (DLL, headers, import libraries, CMake package
# configuration) and the release archive. Included by the top-level
# CMakeLists.txt after the library target.
#
#   cmake --install BUILD --prefix DIR     bin/qorrcja_.dll, include/...,
#                                          lib/libqorrcja_.dll.a, lib/qorrcja_.lib,
#                                          lib/cmake/qorrcja/...,
#                                          share/doc/qorrcja/fill-guide.html,
#                                          bin/qorrcja-run, bin/qorrcja-pictures,
#                                          lib/qorrcja/capture.exe, share/qorrcja/...
#   cmake --build BUILD --target package   BUILD/qorrcja-VERSION.zip: the same
#                                          tree plus SHA256SUMS
#
# Target qorrcja_package_files builds everything the install takes from the
# build tree (tools/build.sh builds it); the package target builds it and
# nothing else, not the tests.

# Import libraries. The link's .def names the export by its plain name and
# maps it to the stdcall symbol (NAME = NAME@N); an import library needs the
# decorated name, which a stdcall caller refers to, with -k (kill-at) to
# import the plain name. The import libraries' .def is derived from the
# link's, so the export list is written once.
set(QORRCJA_DEF ${CMAKE_SOURCE_DIR}/reporter/qorrcja_.def)
set(QORRCJA_LIB_DIR ${CMAKE_BINARY_DIR}/lib)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QORRCJA_DEF})
file(STRINGS ${QORRCJA_DEF} qorrcja_def_lines)
set(qorrcja_import_def "")
foreach(line IN LISTS qorrcja_def_lines)
  if(line MATCHES "^[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*(([A-Za-z_][A-Za-z0-9_]*)@[0-9]+)(.*)$"
     AND CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_3)
    string(APPEND qorrcja_import_def "    ${CMAKE_MATCH_2}${CMAKE_MATCH_4}\n")
  else()
    string(APPEND qorrcja_import_def "${line}\n")
  endif()
endforeach()
file(CONFIGURE OUTPUT ${QORRCJA_LIB_DIR}/qorrcja_-imports.def CONTENT "${qorrcja_import_def}" @ONLY)

find_program(QORRCJA_GNU_DLLTOOL NAMES i686-w64-mingw32-dlltool REQUIRED)
find_program(QORRCJA_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
# GNU dlltool names its members and symbols after the output path, hence the
# relative output name in the library folder: the file is the same in every
# build tree.
add_custom_command(OUTPUT ${QORRCJA_LIB_DIR}/libqorrcja_.dll.a
  COMMAND ${QORRCJA_GNU_DLLTOOL} -k -d qorrcja_-imports.def -l libqorrcja_.dll.a
  DEPENDS ${QORRCJA_LIB_DIR}/qorrcja_-imports.def
  WORKING_DIRECTORY ${QORRCJA_LIB_DIR}
  COMMENT "Writing the GNU import library libqorrcja_.dll.a")
add_custom_command(OUTPUT ${QORRCJA_LIB_DIR}/qorrcja_.lib
  COMMAND ${QORRCJA_LLVM_DLLTOOL} -m i386 -k -d qorrcja_-imports.def -l qorrcja_.lib
  DEPENDS ${QORRCJA_LIB_DIR}/qorrcja_-imports.def
  WORKING_DIRECTORY ${QORRCJA_LIB_DIR}
  COMMENT "Writing the MSVC-format import library qorrcja_.lib")
# For C++ on the MSVC-ABI toolchain: msvcrt.dll's operator new and delete,
# which Wine's import library of msvcrt.dll lacks.
add_custom_command(OUTPUT ${QORRCJA_LIB_DIR}/msvcrt-operators.lib
  COMMAND ${QORRCJA_LLVM_DLLTOOL} -m i386 -d ${CMAKE_SOURCE_DIR}/cmake/msvcrt-operators.def -l msvcrt-operators.lib
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/msvcrt-operators.def
  WORKING_DIRECTORY ${QORRCJA_LIB_DIR}
  COMMENT "Writing the import library of msvcrt.dll's C++ operators")
add_custom_target(qorrcja_import_libraries ALL
  DEPENDS ${QORRCJA_LIB_DIR}/libqorrcja_.dll.a ${QORRCJA_LIB_DIR}/qorrcja_.lib ${QORRCJA_LIB_DIR}/msvcrt-operators.lib)

# The fill guide, the component authors' reference of what goes into the
# templates: generated from the fill map's data by a program built for the
# build machine (native/), which also reads the public headers (names, the
# picture code it quotes) and the built library (the controls' classes and
# styles and the strings' texts through the dump's model, the pictures
# through the readers).
set(QORRCJA_FILL_GUIDE_PROGRAM ${QORRCJA_NATIVE_DIR}/fill_guide)
set(QORRCJA_FILL_GUIDE ${CMAKE_BINARY_DIR}/doc/fill-guide.html)
file(GLOB_RECURSE qorrcja_public_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/*.h)
add_custom_command(OUTPUT ${QORRCJA_FILL_GUIDE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${QORRCJA_FILL_GUIDE_PROGRAM} ${QORRCJA_FILL_GUIDE} ${CMAKE_SOURCE_DIR}/include
    ${PROJECT_VERSION} $<TARGET_FILE:qorrcja_>
  DEPENDS ${QORRCJA_FILL_GUIDE_PROGRAM} ${qorrcja_public_headers} qorrcja_
  COMMENT "Writing the fill guide")
add_custom_target(qorrcja_fill_guide ALL DEPENDS ${QORRCJA_FILL_GUIDE})
add_dependencies(qorrcja_fill_guide native-build)

# Everything the install takes from the build tree.
add_custom_target(qorrcja_package_files ALL)
add_dependencies(qorrcja_package_files qorrcja_ qorrcja_import_libraries qorrcja_fill_guide qorrcja-capture)

# The install tree. The first step writes nothing: it stops an install whose
# build-tree files are missing, naming them and the target that builds them,
# before any file is copied. A packaging run (cpack, which sets
# QORRCJA_RELEASE_SUMS) builds that target first, so that the package target
# (and the install target, which it runs first) need not build everything.
set(CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY ON)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(CODE "set(qorrcja_build_files \"$<TARGET_FILE:qorrcja_>;${QORRCJA_LIB_DIR}/libqorrcja_.dll.a;${QORRCJA_LIB_DIR}/qorrcja_.lib;${QORRCJA_LIB_DIR}/msvcrt-operators.lib;${QORRCJA_FILL_GUIDE};$<TARGET_FILE:qorrcja-capture>\")
  set(qorrcja_build_dir \"${CMAKE_BINARY_DIR}\")")
install(CODE [[
  if(QORRCJA_RELEASE_SUMS)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${qorrcja_build_dir}" --target qorrcja_package_files
      RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
      message(FATAL_ERROR "building qorrcja_package_files for the archive failed")
    endif()
  endif()
  set(missing "")
  foreach(file IN LISTS qorrcja_build_files)
    if(NOT EXISTS "${file}")
      string(APPEND missing "
  ${file}")
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "nothing installed: the build tree lacks${missing}
"
      "Build them first: cmake --build ${qorrcja_build_dir} --target qorrcja_package_files "
      "(tools/build.sh does).")
  endif()
]])
install(FILES $<TARGET_FILE:qorrcja_> DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ DESTINATION include)
install(FILES ${QORRCJA_LIB_DIR}/libqorrcja_.dll.a ${QORRCJA_LIB_DIR}/qorrcja_.lib DESTINATION lib)
install(FILES ${QORRCJA_FILL_GUIDE} DESTINATION share/doc/qorrcja)
# The commands that run a component under Wine beside the installed library
# and take pictures of what it opens, with the Wine environment and the
# package check they share with the tree's own commands, and the picture
# command's Windows half.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/pictures/qorrcja-run.sh DESTINATION bin RENAME qorrcja-run)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/pictures/qorrcja-pictures.sh DESTINATION bin RENAME qorrcja-pictures)
# As laid out in this tree, under share/qorrcja/, which the commands take
# for its root: the Wine environment finds the table of the suite's
# languages beside it.
install(FILES ${CMAKE_SOURCE_DIR}/tools/lib/wine.sh DESTINATION share/qorrcja/tools/lib)
install(FILES ${CMAKE_SOURCE_DIR}/tools/qorrcja/__init__.py DESTINATION share/qorrcja/tools/qorrcja)
install(FILES ${CMAKE_SOURCE_DIR}/tools/qorrcja/shared/__init__.py ${CMAKE_SOURCE_DIR}/tools/qorrcja/shared/languages.py
  ${CMAKE_SOURCE_DIR}/tools/qorrcja/shared/tool_error.py ${CMAKE_SOURCE_DIR}/tools/qorrcja/shared/languages.toml
  DESTINATION share/qorrcja/tools/qorrcja/shared)
install(FILES ${CMAKE_SOURCE_DIR}/tools/require-packages.sh DESTINATION share/qorrcja/tools)
install(FILES ${CMAKE_SOURCE_DIR}/tools/pictures/commands.sh DESTINATION share/qorrcja/tools/pictures)
install(PROGRAMS $<TARGET_FILE:qorrcja-capture> DESTINATION lib/qorrcja RENAME capture.exe)
# The toolchains a component is configured with: mingw-w64 (the library's
# own) and the MSVC ABI with clang, lld-link and Wine's headers.
install(FILES ${CMAKE_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake ${CMAKE_SOURCE_DIR}/cmake/i686-windows-msvc.cmake
  ${QORRCJA_LIB_DIR}/msvcrt-operators.lib DESTINATION share/qorrcja/toolchains)

include(CMakePackageConfigHelpers)
# The version file checks the version only: the package configuration turns
# away a project that is not 32-bit x86, with a message that says why (the
# version file's own refusal would name only the version).
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/qorrcja-config-version.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/qorrcja-config.cmake
  ${CMAKE_BINARY_DIR}/cmake/qorrcja-config-version.cmake
  DESTINATION lib/cmake/qorrcja)

# The release archive: the install tree under qorrcja-VERSION/, plus
# SHA256SUMS, which only the packaging run writes (cpack sets
# QORRCJA_RELEASE_SUMS for the install script), so a plain install stays the
# tree a component builds against.
install(CODE [[
  if(QORRCJA_RELEASE_SUMS)
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
    list(REMOVE_ITEM files SHA256SUMS)
    list(SORT files)
    set(sums "")
    foreach(file IN LISTS files)
      file(SHA256 "${root}/${file}" sum)
      string(APPEND sums "${sum}  ${file}\n")
    endforeach()
    file(WRITE "${root}/SHA256SUMS" "${sums}")
  endif()
]])
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME qorrcja)
set(CPACK_PACKAGE_VENDOR "Kestrix Tools")
set(CPACK_PACKAGE_FILE_NAME qorrcja-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES QORRCJA_RELEASE_SUMS=ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
