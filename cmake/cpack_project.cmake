# Read by cpack for each package it makes: what is settled only once the program is built.
# SPDX-License-Identifier: MIT
include(${CMAKE_CURRENT_LIST_DIR}/reproducible_cpack.cmake)
# A package for another Debian architecture: the libraries' packages, worked out by the build
# (packaging-debian.cmake), before the ones named by hand, as dpkg-shlibdeps' own are.
if(CPACK_NEBOKAL_DEPENDS_FILE)
  file(READ ${CPACK_NEBOKAL_DEPENDS_FILE} libraries)
  string(STRIP "${libraries}" libraries)
  if(libraries STREQUAL "")
    message(FATAL_ERROR "No libraries' packages in ${CPACK_NEBOKAL_DEPENDS_FILE}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${libraries}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
