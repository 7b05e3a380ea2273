# Cross build for Debian's i386 (32-bit x86, x87 long double; triple i686-linux-gnu), run under
# qemu user mode; see debian-cross.cmake.
# scripts/cross.sh i386 does all of it.
# SPDX-License-Identifier: MIT
set(NEBOKAL_CROSS_TRIPLE i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(NEBOKAL_CROSS_QEMU qemu-i386-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
