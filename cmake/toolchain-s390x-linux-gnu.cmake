# Cross build for Debian's s390x (64-bit IBM Z, big-endian; triple s390x-linux-gnu), run under
# qemu user mode; see debian-cross.cmake.
# scripts/cross.sh s390x does all of it.
# SPDX-License-Identifier: MIT
set(NEBOKAL_CROSS_TRIPLE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(NEBOKAL_CROSS_QEMU qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
