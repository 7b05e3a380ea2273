#!/usr/bin/env bash
# Builds Nebokal for another platform and runs its tests there, under an emulator:
#   scripts/cross.sh PLATFORM
# PLATFORM is one of the configure presets that carry "nebokal.rs/cross" in CMakePresets.json
# (scripts/presets.py cross lists them; the table in docs/platforms.md says what runs on each),
# of one of three kinds:
#   Debian multiarch (aarch64): Debian's cross compiler with the machine's multiarch packages of
#     the target (added as a foreign architecture), qemu user mode: the core and its tests with the
#     digit file, and the window tests (Qt offscreen)
#   Debian cross (i386, armhf, ...; the preset gives the triple, processor and qemu): Debian's
#     cross compiler alone, qemu user mode: the core and its tests with the digit file; MPFR and
#     GMP come from the target's Debian packages, fetched and unpacked into the user's cache
#     without touching the machine's package state, GoogleTest is built from Debian's sources
#   Windows x86-64 (windows): mingw-w64 g++, under Wine: the core and its tests (Debian has no MPFR
#     for mingw-w64, so the MPFR comparisons are left out); scripts/windows.sh makes the whole
#     program, its windows and their tests on a static Qt
# Installs every package it needs (as root), builds into build-<platform>/ and prints the times;
# fails when a test is skipped that no list in tests/skips/ allows for what the platform lacks.
# NEBOKAL_CROSS_CASES sets the random cases per comparison (default 100000, as natively).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
mapfile -t platforms < <(python3 scripts/presets.py cross)
usage="scripts/cross.sh $(IFS='|'; echo "${platforms[*]}")"
arguments 1 1 "$@"
platform=$1
[[ " ${platforms[*]} " == *" $platform "* ]] || usage_error "no cross preset named '$platform'"
read -r kind debian_arch <<<"$(python3 scripts/presets.py cross-info "$platform")"
# A Debian architecture is built with its release's packages: one of another release's alone
# (riscv64, Debian 13) is built in a clean system of that release.
if [[ $debian_arch != - && " ${debian_architectures[*]} " != *" $debian_arch "* ]]; then
    for release in "${debian_releases[@]}"; do
        [[ " ${release_architectures[$release]} " == *" $debian_arch "* ]] &&
            usage_error "$debian_arch is not of this machine's Debian release; build it in a \
$release system: scripts/release_test.sh $release scripts/cross.sh $platform"
    done
    usage_error "$debian_arch is not of this machine's Debian release"
fi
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
case $kind in
    multiarch)
        if ! grep -qx "$debian_arch" <<<"$(dpkg --print-foreign-architectures)"; then
            [[ $(id -u) -eq 0 ]] || { echo "run as root to add the $debian_arch architecture" >&2; exit 1; }
            dpkg --add-architecture "$debian_arch"
            apt-get update -qq
        fi
        install_missing "crossbuild-essential-$debian_arch" qemu-user-static \
            "libmpfr-dev:$debian_arch" "libgtest-dev:$debian_arch" "qt6-base-dev:$debian_arch" \
            qt6-base-dev-tools "qt6-tools-dev:$debian_arch"
        extra=()
        ;;
    debian)
        triple=$(python3 scripts/presets.py value "$platform" NEBOKAL_CROSS_TRIPLE)
        install_missing "g++-$triple" qemu-user-static googletest dpkg-dev
        target_root=$user_cache/target-$debian_arch
        fetch_target_libraries "$debian_arch" "$target_root"
        # GoogleTest with the preset's toolchain and its values.
        toolchain_values=(-DNEBOKAL_TARGET_ROOT="$target_root")
        for variable in NEBOKAL_CROSS_TRIPLE NEBOKAL_CROSS_PROCESSOR NEBOKAL_CROSS_QEMU; do
            toolchain_values+=("-D$variable=$(python3 scripts/presets.py value "$platform" "$variable")")
        done
        build_target_gtest "$PWD/cmake/toolchain-debian-cross.cmake" "$debian_arch" "${toolchain_values[@]}"
        extra=(-DNEBOKAL_TARGET_ROOT="$target_root" -DGTest_DIR="$target_gtest_dir")
        ;;
    other)
        [[ $platform == windows ]] || { echo "scripts/cross.sh knows no way to build $platform" >&2; exit 1; }
        install_missing g++-mingw-w64-x86-64-posix wine wine64 googletest
        toolchain=cmake/toolchain-x86_64-w64-mingw32.cmake
        prepare_mingw_tests "$PWD/$toolchain"
        extra=(-DGTest_DIR="$mingw_gtest_dir")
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
if [[ $debian_arch != - && $(dpkg-architecture -a"$debian_arch" -qDEB_HOST_ARCH_ENDIAN 2>/dev/null) == big ]]; then
    # The machine's compiled locales are little-endian files, which a big-endian C library cannot
    # read: the locale test's decimal-comma locale is compiled again for the target.
    locales=$user_cache/locales-$debian_arch
    if [[ ! -d $locales/de_DE.UTF-8 ]]; then
        mkdir -p "$locales"
        localedef --big-endian --no-archive -i de_DE -f UTF-8 "$locales/de_DE.UTF-8"
    fi
    export LOCPATH=$locales
fi
tested=$(seconds)
# Only what the lists in tests/skips/ allow for what the platform lacks may be left out here.
if [[ $kind == other ]]; then
    keep_wine_server
    trap stop_wine_server EXIT
fi
checked_ctest "$build/junit.xml" --preset "$platform"
echo "== tests ($platform): $(elapsed "$tested")"
echo "== total ($platform): $(elapsed "$start")"
