#!/usr/bin/env bash
# Builds Nebokal for another platform and runs its tests there, under an emulator:
#   scripts/cross.sh aarch64   AArch64 Linux (cross g++, Debian arm64 multiarch, qemu user mode):
#                              the core on MPFR (long double is 128-bit there), all core tests,
#                              the digit file and the window tests (Qt offscreen)
#   scripts/cross.sh windows   Windows x86-64 (mingw-w64 g++, native x87 backend, under Wine):
#                              the core and its tests (no Qt 6 for Windows here, so no windows;
#                              no MPFR, so the MPFR comparisons report themselves skipped)
# Installs every package it needs (as root), builds into build-<platform>/ and prints the times.
# NEBOKAL_CROSS_CASES sets the random cases per comparison (default 100000, as natively).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
platform=${1:?usage: scripts/cross.sh aarch64|windows}
cases=${NEBOKAL_CROSS_CASES:-100000}
install_missing() { bash scripts/deps.sh packages "$@"; }
# shellcheck source=mingw_tests.sh
source scripts/mingw_tests.sh

seconds() { date +%s; }
elapsed() { echo "$(($(seconds) - $1)) s"; }

start=$(seconds)
bash scripts/deps.sh build
case "$platform" in
    aarch64)
        if ! dpkg --print-foreign-architectures | grep -qx arm64; then
            [[ $(id -u) -eq 0 ]] || { echo "run as root to add the arm64 architecture" >&2; exit 1; }
            dpkg --add-architecture arm64
            apt-get update -qq
        fi
        install_missing crossbuild-essential-arm64 qemu-user-static libmpfr-dev:arm64 \
            libgtest-dev:arm64 qt6-base-dev:arm64 qt6-base-dev-tools qt6-tools-dev:arm64
        toolchain=cmake/toolchain-aarch64-linux-gnu.cmake
        extra=(-DQT_HOST_PATH=/usr -DNEBOKAL_BUILD_GUI=ON)
        ;;
    windows)
        install_missing g++-mingw-w64-x86-64-posix wine wine64 googletest
        toolchain=cmake/toolchain-x86_64-w64-mingw32.cmake
        prepare_mingw_tests "$PWD/$toolchain"
        extra=(-DGTest_DIR="$mingw_gtest_dir" -DNEBOKAL_BUILD_GUI=OFF)
        ;;
    *)
        echo "usage: scripts/cross.sh aarch64|windows" >&2
        exit 2
        ;;
esac
echo "== packages ready: $(elapsed "$start")"

build=build-$platform
configured=$(seconds)
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNEBOKAL_BUILD_TESTS=ON -DNEBOKAL_WERROR=ON -DNEBOKAL_RANDOM_CASES="$cases" "${extra[@]}"
cmake --build "$build" -j2
echo "== build ($platform): $(elapsed "$configured")"
tested=$(seconds)
ctest --test-dir "$build" --output-on-failure -j2
echo "== tests ($platform): $(elapsed "$tested")"
echo "== total ($platform): $(elapsed "$start")"
