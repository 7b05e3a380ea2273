# What the toolchain files of the Debian architectures built without multiarch share (included by
# toolchain-<triple>.cmake after it sets NEBOKAL_CROSS_TRIPLE, CMAKE_SYSTEM_PROCESSOR and
# NEBOKAL_CROSS_QEMU): Debian's cross compiler for the triple, the C library it brings in
# /usr/<triple>, and the target libraries that scripts/cross.sh unpacks from the target's Debian
# packages (MPFR, GMP) or builds (GoogleTest) into one folder, given as NEBOKAL_TARGET_ROOT.
# Programs are linked statically, so qemu user mode runs them without the target's loader.
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${NEBOKAL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${NEBOKAL_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${NEBOKAL_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${NEBOKAL_CROSS_TRIPLE})
# try_compile projects read this file again; they get the folder through this list.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NEBOKAL_TARGET_ROOT)
if(NEBOKAL_TARGET_ROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${NEBOKAL_TARGET_ROOT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NEBOKAL_CROSS_QEMU})
