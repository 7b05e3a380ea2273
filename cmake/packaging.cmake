# The packages, made by `cpack` from the install rules: what every package says of itself here,
# then the platform's own (packaging-debian.cmake: the Debian package; packaging-windows.cmake:
# the portable zip and the installer). cmake/reproducible.cmake makes them the same bytes each time.
# SPDX-License-Identifier: MIT
set(CPACK_PACKAGE_VENDOR "Nebokal developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converter of temperatures and astronomical distances")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging-windows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/packaging-debian.cmake)
endif()
# What cpack settles for each package once the program is built.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
include(CPack)
