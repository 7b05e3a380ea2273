# Works out the packages a program built for another Debian architecture needs, as Debian's own
# packages do: dpkg-shlibdeps for that architecture, finding each library the program links to in
# the target's packages, each unpacked with its control files (scripts/target_system.sh), and
# taking the lowest version from the library's symbols file. Writes the Depends line (without the
# field's name) to OUTPUT. Run by the build (packaging-debian.cmake):
#   cmake -DARCH=armhf -DPROGRAM=nebokal -DPACKAGES=<system>/packages -DOUTPUT=file -P debian_depends.cmake
# SPDX-License-Identifier: MIT
foreach(variable IN ITEMS ARCH PROGRAM PACKAGES OUTPUT)
  if(NOT ${variable})
    message(FATAL_ERROR "debian_depends.cmake needs -D${variable}=...")
  endif()
endforeach()
# dpkg-shlibdeps reads a debian/control in the folder it runs in; an empty one does.
set(work ${OUTPUT}.work)
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/debian/control "")
file(GLOB trees LIST_DIRECTORIES true ${PACKAGES}/*)
list(TRANSFORM trees PREPEND -S)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C DEB_HOST_ARCH=${ARCH} dpkg-shlibdeps -O ${trees} ${PROGRAM}
  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
file(REMOVE_RECURSE ${work})
if(NOT status EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps (${ARCH}) on ${PROGRAM} failed:\n${errors}${out}")
endif()
set(depends "${CMAKE_MATCH_1}")
# Its warnings, but for the one every program built outside a package's folder gets. (On armhf
# and armel it also notes that __aeabi_atexit, which the compiler's own library provides, is in
# none of the libraries: Debian's own builds for those architectures say the same.)
string(REGEX REPLACE "[^\n]*binaries to analyze should already be installed[^\n]*\n?" ""
       errors "${errors}")
if(errors)
  message(STATUS "dpkg-shlibdeps (${ARCH}):\n${errors}")
endif()
file(WRITE ${OUTPUT} "${depends}\n")
