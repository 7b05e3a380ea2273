# Cross build for AArch64 Linux with Debian's multiarch packages (crossbuild-essential-arm64 and the
# :arm64 libraries), run under qemu user mode. Qt's host tools come from the build machine's own
# Qt: configure with -DQT_HOST_PATH=/usr. scripts/cross.sh aarch64 does all of it.
#
# qemu runs without -L: the multiarch loader of libc6:arm64 is where the programs look for it,
# and with the /usr/aarch64-linux-gnu prefix even a one-thread std::thread program hangs under
# qemu 7.2.
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
