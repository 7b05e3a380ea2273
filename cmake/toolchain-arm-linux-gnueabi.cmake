# Cross build for Debian's armel (32-bit ARM, soft floating point; triple arm-linux-gnueabi), run under
# qemu user mode; see debian-cross.cmake.
# scripts/cross.sh armel does all of it.
# SPDX-License-Identifier: MIT
set(NEBOKAL_CROSS_TRIPLE arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(NEBOKAL_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
