# The native build (native/, for the build machine) as an external project in
# BUILD/native. Its first step builds what the library and the install tree
# need (the artwork program, the fill guide's generator, the review's fill
# map writer, the dump); the second the rest (the fuzz target, the readers'
# portable tests). Both run again only when a file the native build reads
# changed since they last ran; the native build then rebuilds only what that
# file feeds.
#   QORRCJA_NATIVE_DIR     the native build folder
#   native-build           the target of the first step
# QORRCJA_HOST_BUILD names another build tree of this source whose native
# programs and drawn pictures this tree takes instead of building its own:
# the localisation kit's library trees, which differ from the main build
# only in their resource scripts, so a new one costs a configure and a
# resource compile, not a second native build. The kit brings that tree up
# to date before it builds here.
set(QORRCJA_HOST_BUILD "" CACHE PATH "Build tree whose native programs and artwork this tree uses")
if(QORRCJA_HOST_BUILD)
  set(QORRCJA_NATIVE_DIR ${QORRCJA_HOST_BUILD}/native)
  if(NOT EXISTS ${QORRCJA_NATIVE_DIR}/artwork)
    message(FATAL_ERROR "QORRCJA_HOST_BUILD ${QORRCJA_HOST_BUILD} has no native build: build it first (tools/build.sh)")
  endif()
  add_custom_target(native-build)
  return()
endif()
include(ExternalProject)
find_program(QORRCJA_NATIVE_CXX NAMES clang++-14 clang++ REQUIRED)
set(QORRCJA_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
# The files the native build reads, as patterns under the source tree, listed
# once for this build and for tools/dump.sh.
file(STRINGS ${CMAKE_SOURCE_DIR}/native/inputs.txt qorrcja_native_patterns REGEX "^[^#]")
set(qorrcja_native_inputs)
foreach(pattern ${qorrcja_native_patterns})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
  list(APPEND qorrcja_native_inputs ${files})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/native/inputs.txt)
# Under make, $(MAKE) shares the main build's job slots.
if(CMAKE_GENERATOR MATCHES "Make")
  set(qorrcja_native_make $(MAKE))
else()
  set(qorrcja_native_make ${CMAKE_COMMAND} --build .)
endif()
ExternalProject_Add(native
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/native
  BINARY_DIR ${QORRCJA_NATIVE_DIR}
  CMAKE_GENERATOR "Unix Makefiles"
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${QORRCJA_NATIVE_CXX}
  BUILD_COMMAND ${qorrcja_native_make} host_programs
  BUILD_BYPRODUCTS ${QORRCJA_NATIVE_DIR}/artwork ${QORRCJA_NATIVE_DIR}/fill_guide
    ${QORRCJA_NATIVE_DIR}/review_fill_map ${QORRCJA_NATIVE_DIR}/qorrcja-dump
  INSTALL_COMMAND ""
  STEP_TARGETS build)
# A step between configure and build that depends on the inputs: a newer
# input runs it, and so the build after it.
ExternalProject_Add_Step(native inputs
  COMMENT "Native build's inputs changed"
  DEPENDS ${qorrcja_native_inputs}
  DEPENDEES configure
  DEPENDERS build)
ExternalProject_Add_Step(native rest
  COMMAND ${qorrcja_native_make}
  WORKING_DIRECTORY ${QORRCJA_NATIVE_DIR}
  DEPENDEES build
  DEPENDERS install)
