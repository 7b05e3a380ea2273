# Included by cmake/cpack_project.cmake, which cpack reads for each package it makes: the configured
# SOURCE_DATE_EPOCH, from which cpack's archives (the Debian package, the zip) take their members'
# times and leave the time out of their gzip headers, and UTC for the zip entries' times, which
# the zip format keeps as local time.
# SPDX-License-Identifier: MIT
if(DEFINED CPACK_NEBOKAL_SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_NEBOKAL_SOURCE_DATE_EPOCH})
  set(ENV{TZ} UTC)
endif()
