# Run by cpack once the files are staged, before any package is made of them: every staged file
# and folder gets the source's time, SOURCE_DATE_EPOCH (cmake/reproducible.cmake). cpack's own
# archives (the Debian package, the zip) take their members' times from SOURCE_DATE_EPOCH
# themselves; makensis takes the files' own times for the times the installer gives the files it
# writes.
# SPDX-License-Identifier: MIT
find_program(TOUCH touch REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND staged "${CPACK_TEMPORARY_DIRECTORY}")
execute_process(COMMAND ${TOUCH} -h -d @${CPACK_NEBOKAL_SOURCE_DATE_EPOCH} ${staged}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not give the staged files the time ${CPACK_NEBOKAL_SOURCE_DATE_EPOCH}")
endif()
