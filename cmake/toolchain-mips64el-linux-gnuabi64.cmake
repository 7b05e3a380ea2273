# Cross build for Debian's mips64el (64-bit MIPS, little-endian; triple mips64el-linux-gnuabi64), run under
# qemu user mode; see debian-cross.cmake.
# scripts/cross.sh mips64el does all of it.
# SPDX-License-Identifier: MIT
set(NEBOKAL_CROSS_TRIPLE mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(NEBOKAL_CROSS_QEMU qemu-mips64el-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
