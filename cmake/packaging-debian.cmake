# The manual page, the files every Debian package carries (copyright, changelog) and the Debian
# package itself, built with `cpack -G DEB` from the install rules (included by packaging.cmake).
# Its run-time libraries are worked out by dpkg-shlibdeps, for the architecture it is built for;
# the windows' face font is added by hand, since no library names it.
# SPDX-License-Identifier: MIT
if(UNIX AND NOT APPLE)
  # Manual pages and the changelog are installed compressed, with no time stamp in the header.
  find_program(GZIP gzip REQUIRED)
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/nebokal)
  add_custom_command(OUTPUT nebokal.1.gz
    COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/nebokal.1 > nebokal.1.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/nebokal.1 VERBATIM)
  add_custom_command(OUTPUT changelog.gz
    COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/resources/debian/changelog > changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog VERBATIM)
  add_custom_target(nebokal_docs ALL DEPENDS nebokal.1.gz changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/nebokal.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/resources/debian/copyright
          DESTINATION ${doc_dir})
endif()

set(CPACK_PACKAGE_NAME nebokal)
set(CPACK_PACKAGE_CONTACT "Nebokal developers <dev@nebokal.rs>")
# The extended description: lines of at most 80 characters, as Debian's policy asks.
set(CPACK_PACKAGE_DESCRIPTION
    "Nebokal converts a temperature between Kelvin, Celsius, Fahrenheit and Reaumur,
and a distance between kilometres, astronomical units, light-years and parsecs,
in 80-bit extended precision. Its interface is in Serbian (Latin script), for
students and amateur astronomers.")
# The Debian release the package is built for, the build machine's (a cross build links the same
# release's packages of the target), in its version: 1.0.0.0+deb12 on Debian 12, 1.0.0.0+deb13 on
# Debian 13. The two packages differ (each links its release's Qt), and a system upgraded from
# Debian 12 to 13 takes the one built for 13, whose version sorts after. Elsewhere, none.
file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID)=")
if(os_release MATCHES "(^|;)ID=debian(;|$)" AND os_release MATCHES "VERSION_ID=\"?([0-9]+)\"?")
  set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION}+deb${CMAKE_MATCH_1})
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# Debian 12's desktop session is Wayland; with the plugin the windows are native there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_GENERATOR DEB)
if(CMAKE_CROSSCOMPILING AND NEBOKAL_DEBIAN_ARCH)
  # A package for another Debian architecture (cmake/toolchain-debian.cmake): the libraries'
  # packages are worked out by dpkg-shlibdeps for that architecture once the program is built,
  # from the target's own packages, where it finds each library and its symbols file; cpack adds
  # them to the dependencies (cmake/cpack_project.cmake).
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${NEBOKAL_DEBIAN_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_NEBOKAL_DEPENDS_FILE ${PROJECT_BINARY_DIR}/library-depends.txt)
  add_custom_command(OUTPUT library-depends.txt
    COMMAND ${CMAKE_COMMAND} -DARCH=${NEBOKAL_DEBIAN_ARCH} -DPROGRAM=$<TARGET_FILE:nebokal>
            -DPACKAGES=${NEBOKAL_TARGET_SYSTEM}/packages -DOUTPUT=${CPACK_NEBOKAL_DEPENDS_FILE}
            -P ${CMAKE_CURRENT_LIST_DIR}/debian_depends.cmake
    DEPENDS nebokal ${CMAKE_CURRENT_LIST_DIR}/debian_depends.cmake VERBATIM)
  add_custom_target(nebokal_library_depends ALL DEPENDS library-depends.txt)
endif()
