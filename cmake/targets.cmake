# How the project adds its libraries and tests, so that each folder's CMakeLists.txt lists only
# its sources and what they link.
#
# One include convention for every library, ours and the tests': a library's headers sit beside
# its sources, and its users write #include "<folder>/<header>.h", where <folder> is the name of
# the library's source folder ("conversion/extended.h", "platform/form.h", "support/x87.h"). The
# include folder a library gives its users holds only that folder, made at configure time as a
# link, so nothing else of the tree can be reached by accident. Generated headers follow it too
# ("resources/version.h", made into the build folder). The link needs a file system and user that
# may make symbolic links (on Windows, developer mode); the builds here run on Linux.
# SPDX-License-Identifier: MIT
include_guard(GLOBAL)

# Gives `target` the include folder of its source folder, as above.
function(nebokal_include_as_folder target)
  get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/include)
  if(NOT EXISTS ${folder}/${name})
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${folder}>)
endfunction()

# nebokal_lacks(NAME): this build's platform lacks NAME (a backend, a library, something a window
# system tells its clients), so the tests that tests/skips/NAME.txt lists may be left out here,
# and no others: scripts/check_skips.py reads the names from lacks.txt in the build folder.
function(nebokal_lacks name)
  set_property(GLOBAL APPEND PROPERTY NEBOKAL_LACKS ${name})
endfunction()

# A ctest entry that reports itself skipped, saying what was left out on this platform and why
# (the list in tests/skips/ of what the platform lacks must name it).
function(nebokal_left_out name why)
  message(STATUS "Left out on this platform: ${name} (${why})")
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "left out: ${why}")
  set_tests_properties(${name} PROPERTIES LABELS core SKIP_REGULAR_EXPRESSION "left out")
endfunction()

# nebokal_add_core_test(NAME SOURCES... LIBRARIES... [DEFINITIONS...] [TIMEOUT seconds])
# A GoogleTest program of the conversion rules, each test its own ctest entry (label `core`),
# told how many cases a seeded random comparison runs (NEBOKAL_RANDOM_CASES).
function(nebokal_add_core_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "SOURCES;LIBRARIES;DEFINITIONS")
  add_executable(${name} ${arg_SOURCES})
  target_compile_definitions(${name} PRIVATE NEBOKAL_RANDOM_CASES=${NEBOKAL_RANDOM_CASES}
    ${arg_DEFINITIONS})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} nebokal_warnings GTest::gtest_main)
  set(properties LABELS core)
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()

# Qt warns (and the window tests then stop) without a private runtime folder; one for the build.
function(nebokal_runtime_folder out)
  set(folder ${PROJECT_BINARY_DIR}/runtime)
  if(NOT EXISTS ${folder})
    file(MAKE_DIRECTORY ${folder})
    file(CHMOD ${folder} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# Compiles the target's files as a few larger ones. For the libraries whose every file reads Qt's
# widget headers, which take longer to compile than the file itself: each build reads them once
# rather than once per file. Their files also include what moc makes of their headers
# (#include "moc_form.cpp" at the end of form.cpp), which is then compiled with them. Together
# that is less than half the compiling for the program. The files of such a target must not
# define the same name twice, even in an unnamed namespace.
function(nebokal_compile_together target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
endfunction()

# On Windows the static Qt (scripts/windows.sh) links only the platform plugins a program names:
# the windows one by default, and with this also the offscreen one, for headless runs.
function(nebokal_link_offscreen_plugin target)
  if(WIN32)
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endfunction()

# nebokal_add_window_test(NAME SOURCES... LIBRARIES...)
# A Qt Test program that drives the windows headless: one program and one ctest entry `gui.NAME`
# (label `gui`), run on Qt's offscreen platform with warnings fatal, in a UTF-8 locale. Where the
# program runs under an emulator (Wine), the Qt variables reach it through tests/wine/qt_env.sh;
# offscreen on Windows, Qt reads its fonts from a folder: Debian's Liberation fonts (the faces of
# the Linux tests) through Wine's drive Z:, and it writes its output to the console rather than
# to the debugger.
function(nebokal_add_window_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  set(program ${name}_tests)
  add_executable(${program} ${arg_SOURCES})
  target_link_libraries(${program} PRIVATE ${arg_LIBRARIES} nebokal_warnings Qt6::Test)
  nebokal_link_offscreen_plugin(${program})
  if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(emulator env QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation
      QT_FORCE_STDERR_LOGGING=1 ${PROJECT_SOURCE_DIR}/tests/wine/qt_env.sh
      ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_target_properties(${program} PROPERTIES CROSSCOMPILING_EMULATOR "${emulator}")
  endif()
  nebokal_runtime_folder(runtime)
  add_test(NAME gui.${name} COMMAND ${program})
  set(environment QT_QPA_PLATFORM=offscreen QT_FATAL_WARNINGS=1 LANG=C.UTF-8 LC_ALL=C.UTF-8
    XDG_RUNTIME_DIR=${runtime})
  set_tests_properties(gui.${name} PROPERTIES LABELS gui TIMEOUT 120
    ENVIRONMENT "${environment}")
endfunction()
