#!/usr/bin/env bash
# Builds Nebokal for another platform and runs its tests there, under an emulator:
#   scripts/cross.sh aarch64   AArch64 Linux (cross g++, Debian arm64 multiarch, qemu user mode):
#                              the core on MPFR (long double is 128-bit there), all core tests,
#                              the digit file and the window tests (Qt offscreen)
#   scripts/cross.sh i386 | armhf | armel | ppc64el | s390x | mips64el
#                              Debian's other release architectures (Debian's cross g++, qemu user
#                              mode): the core and its tests with the digit file, on the native
#                              backend where long double is the 80-bit format (i386) and on MPFR
#                              elsewhere; MPFR and GMP come from the target's Debian packages,
#                              fetched and unpacked into the user's cache without touching the
#                              machine's package state, GoogleTest is built from Debian's sources
#   scripts/cross.sh windows   Windows x86-64 (mingw-w64 g++, native x87 backend, under Wine):
#                              the core and its tests (Debian has no MPFR for mingw-w64, so the
#                              MPFR comparisons are left out); scripts/windows.sh makes the whole
#                              program, its windows and their tests on a static Qt
# Installs every package it needs (as root), builds into build-<platform>/ and prints the times;
# fails when a test is skipped that tests/skips/<platform>.txt does not list.
# NEBOKAL_CROSS_CASES sets the random cases per comparison (default 100000, as natively).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
# The Debian architectures built with Debian's cross compiler alone (no multiarch), each with its
# GNU triple, which names the compiler and the toolchain file cmake/toolchain-<triple>.cmake.
declare -A triples=([i386]=i686-linux-gnu [armhf]=arm-linux-gnueabihf [armel]=arm-linux-gnueabi
    [ppc64el]=powerpc64le-linux-gnu [s390x]=s390x-linux-gnu [mips64el]=mips64el-linux-gnuabi64)
usage="scripts/cross.sh aarch64|$(printf '%s\n' "${!triples[@]}" | sort | paste -sd'|')|windows"
arguments 1 1 "$@"
platform=$1
[[ $platform == aarch64 || $platform == windows || -v triples[$platform] ]] || usage_error
cases=${NEBOKAL_CROSS_CASES:-100000}
# shellcheck source=mingw_tests.sh
source scripts/mingw_tests.sh

# The target's static MPFR and GMP, from its Debian packages, unpacked into $1 (once per package
# version). apt works on a state of its own in the cache: the machine's architectures, lists and
# packages stay as they were.
fetch_target_libraries() {
    local arch=$1 libs=$2 state=$user_cache/apt-$1
    private_apt "$state" "$arch"
    local versions
    versions=$(apt-cache "${apt_state[@]}" show --no-all-versions libmpfr-dev libgmp-dev |
        sed -n 's/^\(Package\|Version\): //p' | paste -sd' ')
    if [[ -f $libs/versions && $(cat "$libs/versions") == "$versions" ]]; then
        echo "== $arch MPFR and GMP: reused ($versions)"
        return
    fi
    rm -rf "$libs" "$state/debs"
    mkdir -p "$libs" "$state/debs"
    (cd "$state/debs" && apt-get "${apt_state[@]}" download -qq libmpfr-dev libgmp-dev)
    for deb in "$state/debs"/*.deb; do
        dpkg-deb -x "$deb" "$libs"
    done
    # Only the static libraries: the programs are linked statically.
    find "$libs" -name '*.so*' -delete
    echo "$versions" >"$libs/versions"
    echo "== $arch MPFR and GMP: $versions"
}

start=$(seconds)
bash scripts/deps.sh build
bash scripts/deps.sh locale
case "$platform" in
    aarch64)
        if ! grep -qx arm64 <<<"$(dpkg --print-foreign-architectures)"; then
            [[ $(id -u) -eq 0 ]] || { echo "run as root to add the arm64 architecture" >&2; exit 1; }
            dpkg --add-architecture arm64
            apt-get update -qq
        fi
        install_missing crossbuild-essential-arm64 qemu-user-static libmpfr-dev:arm64 \
            libgtest-dev:arm64 qt6-base-dev:arm64 qt6-base-dev-tools qt6-tools-dev:arm64
        extra=()
        ;;
    windows)
        install_missing g++-mingw-w64-x86-64-posix wine wine64 googletest
        toolchain=cmake/toolchain-x86_64-w64-mingw32.cmake
        prepare_mingw_tests "$PWD/$toolchain"
        extra=(-DGTest_DIR="$mingw_gtest_dir")
        ;;
    *)
        triple=${triples[$platform]}
        install_missing "g++-$triple" qemu-user-static googletest dpkg-dev
        toolchain=cmake/toolchain-$triple.cmake
        target_root=$user_cache/target-$platform
        fetch_target_libraries "$platform" "$target_root"
        build_target_gtest "$PWD/$toolchain" "$platform" -DNEBOKAL_TARGET_ROOT="$target_root"
        extra=(-DNEBOKAL_TARGET_ROOT="$target_root" -DGTest_DIR="$target_gtest_dir")
        ;;
esac
echo "== packages ready: $(elapsed "$start")"

build=build-$platform
configured=$(seconds)
# The platform's preset (CMakePresets.json) with what only this machine knows: the target's
# library folders and the number of random cases.
cmake --preset "$platform" -DNEBOKAL_RANDOM_CASES="$cases" "${extra[@]}"
cmake --build --preset "$platform"
echo "== build ($platform): $(elapsed "$configured")"
if [[ $platform == s390x ]]; then
    # The machine's compiled locales are little-endian files, which a big-endian C library cannot
    # read: the locale test's decimal-comma locale is compiled again for s390x.
    locales=$user_cache/locales-s390x
    if [[ ! -d $locales/de_DE.UTF-8 ]]; then
        mkdir -p "$locales"
        localedef --big-endian --no-archive -i de_DE -f UTF-8 "$locales/de_DE.UTF-8"
    fi
    export LOCPATH=$locales
fi
tested=$(seconds)
# Only the tests in tests/skips/$platform.txt may be left out here.
if [[ $platform == windows ]]; then
    keep_wine_server
    trap stop_wine_server EXIT
fi
checked_ctest "$platform" "$build/junit.xml" --preset "$platform"
echo "== tests ($platform): $(elapsed "$tested")"
echo "== total ($platform): $(elapsed "$start")"
