# Cross build for Debian's armhf (32-bit ARM, hardware floating point; triple arm-linux-gnueabihf), run under
# qemu user mode; see debian-cross.cmake.
# scripts/cross.sh armhf does all of it.
# SPDX-License-Identifier: MIT
set(NEBOKAL_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7)
set(NEBOKAL_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
