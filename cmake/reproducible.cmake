# The same source makes the same bytes. Every time stamp the build writes into a file (resource
# times, package members, zip entries, the Windows program's header, the installer's files) is
# the source's time, SOURCE_DATE_EPOCH: the environment's when it is set at configure time, else
# the last commit's date. No build folder path reaches the program: the compilers see the source
# folder as "." and the build folder as "build". scripts/reproducible.sh checks it.
# SPDX-License-Identifier: MIT
set(NEBOKAL_SOURCE_DATE_EPOCH "" CACHE STRING
    "Seconds since 1970 for every time stamp the build writes; empty: the environment's SOURCE_DATE_EPOCH, else the last commit's date")
if(NEBOKAL_SOURCE_DATE_EPOCH)
  set(source_date_epoch ${NEBOKAL_SOURCE_DATE_EPOCH})
  set(source_date_from "NEBOKAL_SOURCE_DATE_EPOCH")
elseif(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source_date_epoch $ENV{SOURCE_DATE_EPOCH})
  set(source_date_from "the environment")
else()
  set(source_date_epoch "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE source_date_epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit or another checkout moves HEAD, which writes its log: configure again then.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE git_dir
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(git_dir AND EXISTS ${git_dir}/logs/HEAD)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
    endif()
  endif()
  set(source_date_from "the last commit")
endif()
if(source_date_epoch STREQUAL "")
  message(WARNING "No SOURCE_DATE_EPOCH and no git checkout: the build's time stamps are the clock's, "
    "and two builds differ. Set SOURCE_DATE_EPOCH (seconds since 1970) to the source's date.")
elseif(NOT source_date_epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not '${source_date_epoch}'")
else()
  message(STATUS "SOURCE_DATE_EPOCH: ${source_date_epoch}, from ${source_date_from}")
  # Qt's resource compiler writes each file's time into the resources unless SOURCE_DATE_EPOCH
  # gives one; the mingw-w64 linker writes it into the Windows program's header. Both run as
  # commands of the build, so the build's own commands get it whatever the caller's environment.
  # A launcher is a command line, not a list.
  set(with_epoch "\"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=${source_date_epoch}")
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${with_epoch}")
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${with_epoch}")
  # cpack runs later, in an environment of its own: it reads it from its configuration
  # (cmake/reproducible_cpack.cmake).
  set(CPACK_NEBOKAL_SOURCE_DATE_EPOCH ${source_date_epoch})
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/reproducible_staging.cmake)
endif()
# The folders the installed files are staged in, whatever the umask of whoever packages.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# What the package tools leave to chance is put right after each package, and every package build
# writes SHA256SUMS beside its packages.
find_program(STRIP_NONDETERMINISM strip-nondeterminism)
if(NOT STRIP_NONDETERMINISM)
  message(WARNING "No strip-nondeterminism (Debian package strip-nondeterminism): the packages "
    "keep the packager's umask and user, and two builds may differ.")
endif()
set(CPACK_NEBOKAL_STRIP_NONDETERMINISM ${STRIP_NONDETERMINISM})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_sums.cmake)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Paths in file names the compiler writes (__FILE__, debug information): the build folder last,
  # since the last map that matches wins and the build folder may lie inside the source.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  # __DATE__ and __TIME__ would put the clock into the program.
  target_compile_options(nebokal_warnings INTERFACE -Wdate-time)
endif()
