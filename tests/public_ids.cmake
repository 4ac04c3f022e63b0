# Writes OUT, one "{"NAME", NAME}," line per symbolic resource number that
# HEADER defines as a resource compiler sees it (RC_INVOKED), in name order.
# Usage: cmake -DCOMPILER=cc -DINCLUDE=dir -DHEADER=file -DOUT=file -P public_ids.cmake
execute_process(
  COMMAND ${COMPILER} -E -dM -DRC_INVOKED -I ${INCLUDE} -x c ${HEADER}
  OUTPUT_VARIABLE macros
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "preprocessing ${HEADER} failed")
endif()
string(REGEX MATCHALL "#define ID[A-Z]*_[A-Z0-9_]+ " defines "${macros}")
set(names)
foreach(define ${defines})
  string(REGEX REPLACE "#define ([A-Z0-9_]+) " "\\1" name "${define}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
set(table "")
foreach(name ${names})
  string(APPEND table "{\"${name}\", ${name}},\n")
endforeach()
file(WRITE ${OUT} "${table}")
