# Makes the portable zip and the NSIS installer with cpack into OUT and checks the zip's contents
# and the sums written beside them.
# Usage: cmake -DCPACK=<cpack> -DBUILD=<build dir> -DOUT=<folder> -DNAME=<package file name>
#        -P make_packages.cmake
# SPDX-License-Identifier: MIT
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G "ZIP;NSIS" -B ${OUT}
  WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${status}")
endif()
foreach(file ${NAME}.zip ${NAME}.exe)
  if(NOT EXISTS ${OUT}/${file})
    message(FATAL_ERROR "cpack made no ${file}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${OUT}/${NAME}.zip
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
string(REPLACE "\n" ";" listing "${listing}")
list(FILTER listing EXCLUDE REGEX "/$|^$")
list(SORT listing)
set(expected ${NAME}/LICENSE.txt ${NAME}/bin/nebokal.exe)
if(NOT status EQUAL 0 OR NOT listing STREQUAL expected)
  message(FATAL_ERROR "the zip holds ${listing}, not ${expected}")
endif()
# SHA256SUMS beside the packages holds the sum of each.
if(NOT EXISTS ${OUT}/SHA256SUMS)
  message(FATAL_ERROR "cpack wrote no SHA256SUMS beside the packages")
endif()
file(STRINGS ${OUT}/SHA256SUMS sums)
foreach(file ${NAME}.zip ${NAME}.exe)
  file(SHA256 ${OUT}/${file} sum)
  list(FIND sums "${sum}  ${file}" index)
  if(index EQUAL -1)
    message(FATAL_ERROR "SHA256SUMS lacks ${sum}  ${file}: ${sums}")
  endif()
endforeach()
message(STATUS "made ${OUT}/${NAME}.zip (${expected}) and ${OUT}/${NAME}.exe")
