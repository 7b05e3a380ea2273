# Cross build for Debian's ppc64el (64-bit POWER, little-endian; triple powerpc64le-linux-gnu), run under
# qemu user mode; see debian-cross.cmake.
# scripts/cross.sh ppc64el does all of it.
# SPDX-License-Identifier: MIT
set(NEBOKAL_CROSS_TRIPLE powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(NEBOKAL_CROSS_QEMU qemu-ppc64le-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
