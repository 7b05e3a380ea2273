# Cross build for Windows x86-64 with mingw-w64 (g++-mingw-w64-x86-64-posix), run under Wine.
# Programs are linked statically, so Wine needs none of the compiler's runtime DLLs. Wine keeps
# its prefix in NEBOKAL_WINEPREFIX, outside the clone and the build tree, and stays quiet
# (WINEDEBUG=-all). scripts/cross.sh windows does all of it; the scripts export the prefix first
# (wine_prefix in scripts/lib.sh, which holds its default).
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Qt's own cross build (scripts/windows.sh) runs nothing on the target: it passes
# NEBOKAL_TARGET_EMULATOR=OFF (as the windows-release preset does) and gets no emulator.
if(DEFINED NEBOKAL_TARGET_EMULATOR AND NOT NEBOKAL_TARGET_EMULATOR)
  return()
endif()
if(DEFINED ENV{NEBOKAL_WINEPREFIX})
  set(wineprefix $ENV{NEBOKAL_WINEPREFIX})
else()
  # Only for cmake run by hand: the scripts' default where XDG_CACHE_HOME is not set. It must name
  # the same folder as wine_prefix in scripts/lib.sh.
  set(wineprefix $ENV{HOME}/.cache/nebokal/wine)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${wineprefix} wine)
