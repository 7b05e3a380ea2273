# Run by cpack after each package (cmake/reproducible.cmake). First what the package tools leave
# to chance, put right with Debian's strip-nondeterminism: in the Debian package, the modes of the
# archive members, which follow the packager's umask; in the zip, the owner of the entries and
# their order. Then SHA256SUMS beside the packages, in the form `sha256sum -c` reads, one line per
# package file: packages made before in the same folder (by another generator) keep their lines, a
# package made again gets its new sum.
# SPDX-License-Identifier: MIT
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(type "")
  if(package MATCHES "\\.deb$")
    set(type ar --normalizers +ar)
  elseif(package MATCHES "\\.zip$")
    set(type zip)
  endif()
  if(type AND CPACK_NEBOKAL_STRIP_NONDETERMINISM AND DEFINED CPACK_NEBOKAL_SOURCE_DATE_EPOCH)
    execute_process(COMMAND ${CPACK_NEBOKAL_STRIP_NONDETERMINISM}
      -T ${CPACK_NEBOKAL_SOURCE_DATE_EPOCH} -t ${type} ${package} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "strip-nondeterminism failed on ${package}")
    endif()
  endif()
endforeach()

# The packages are still in cpack's working folder; they are copied to CPACK_PACKAGE_DIRECTORY.
set(sums_file ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS)
set(lines "")
if(EXISTS ${sums_file})
  file(STRINGS ${sums_file} old_lines)
  set(names "")
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${package} NAME)
    list(APPEND names ${name})
  endforeach()
  foreach(line IN LISTS old_lines)
    string(SUBSTRING "${line}" 66 -1 old_name)
    # cpack runs this script without the project's policies: no IN_LIST.
    list(FIND names "${old_name}" index)
    if(index EQUAL -1)
      list(APPEND lines "${line}")
    endif()
  endforeach()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  file(SHA256 ${package} sum)
  list(APPEND lines "${sum}  ${name}")
  message(STATUS "SHA256SUMS: ${sum}  ${name}")
endforeach()
list(SORT lines COMPARE STRING)
list(JOIN lines "\n" text)
file(MAKE_DIRECTORY ${CPACK_PACKAGE_DIRECTORY})
file(WRITE ${sums_file} "${text}\n")
