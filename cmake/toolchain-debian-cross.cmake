# A Debian architecture built with Debian's cross compiler alone (no multiarch), its programs run
# under qemu user mode: the preset gives the GNU triple (NEBOKAL_CROSS_TRIPLE, which names the
# compiler and the C library it brings in /usr/<triple>), the processor (NEBOKAL_CROSS_PROCESSOR)
# and the emulator (NEBOKAL_CROSS_QEMU). The target libraries that scripts/cross.sh unpacks from
# the target's Debian packages (MPFR, GMP) or builds (GoogleTest) are in one folder, given as
# NEBOKAL_TARGET_ROOT. Programs are linked statically, so qemu runs them without the target's
# loader. scripts/cross.sh ARCH does all of it.
# SPDX-License-Identifier: MIT
foreach(variable NEBOKAL_CROSS_TRIPLE NEBOKAL_CROSS_PROCESSOR NEBOKAL_CROSS_QEMU)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set: configure with one of the Debian cross presets")
  endif()
endforeach()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${NEBOKAL_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${NEBOKAL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${NEBOKAL_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${NEBOKAL_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${NEBOKAL_CROSS_TRIPLE})
# try_compile projects read this file again; they get the preset's values through this list.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NEBOKAL_TARGET_ROOT NEBOKAL_CROSS_TRIPLE
  NEBOKAL_CROSS_PROCESSOR NEBOKAL_CROSS_QEMU)
if(NEBOKAL_TARGET_ROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${NEBOKAL_TARGET_ROOT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NEBOKAL_CROSS_QEMU})
