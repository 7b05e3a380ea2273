# The Debian package, built with `cpack -G DEB` from the install rules. Its run-time libraries are
# worked out by dpkg-shlibdeps; the windows' face font is added by hand, since no library names it.
set(CPACK_PACKAGE_NAME nebokal)
set(CPACK_PACKAGE_VENDOR "Nebokal developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converter of temperatures and astronomical distances")
set(CPACK_PACKAGE_DESCRIPTION
    "Nebokal converts a temperature between Kelvin, Celsius, Fahrenheit and Reaumur, and a distance
between kilometres, astronomical units, light-years and parsecs, in 80-bit extended precision.
Its interface is in Serbian (Latin script), for students and amateur astronomers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Nebokal developers")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_GENERATOR DEB)
include(CPack)
