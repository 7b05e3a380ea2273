#!/usr/bin/env bash
# Makes Nebokal's Debian packages for the release architectures of this amd64 machine's Debian
# release (12 or 13), and checks each with lintian. Run as root (it installs what it needs):
#   scripts/packages.sh [ARCH...]    (default: every architecture of this machine's release,
#                                       release_architectures in scripts/lib.sh)
# amd64 is this machine's own build, the "release" preset, into build-release/package/. Every
# other architecture is built with Debian's cross compiler against that architecture's own Debian
# packages of Qt and MPFR of the same release (scripts/target_system.sh), so the program links to
# Debian's Qt as Debian's own Qt programs do and its package depends on what Debian ships for that
# architecture: the "debian-package" preset, into build-package-ARCH/package/. Prints each package
# with its size and the time it took.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/packages.sh [ARCH...]"
architecture_arguments "$@"
start=$(seconds)
bash scripts/deps.sh build
install_missing dpkg-dev cpio lintian file

# Several architectures: each built by this script on its own, so that a failure stops only its own
# build; every architecture is tried, and the failures told at the end.
if ((${#architectures[@]} > 1)); then
    made=()
    failed=()
    for arch in "${architectures[@]}"; do
        began=$(seconds)
        if bash scripts/packages.sh "$arch"; then
            deb=$(package_file "$arch")
            made+=("$(printf '%-9s %6d s  %5d KB  %s' "$arch" "$(($(seconds) - began))" \
                "$(($(stat -c %s "$deb") / 1024))" "$deb")")
        else
            made+=("$(printf '%-9s %6d s  failed' "$arch" "$(($(seconds) - began))")")
            failed+=("$arch")
        fi
    done
    echo "======== packages"
    printf '%s\n' "${made[@]}"
    echo "== total: $(elapsed "$start")"
    if ((${#failed[@]})); then
        echo "No package for: ${failed[*]}" >&2
        exit 1
    fi
    exit 0
fi

arch=${architectures[0]}
echo "======== $arch"
if [[ $arch == amd64 ]]; then
    cmake --workflow --preset release
else
    install_missing "g++-$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)"
    NEBOKAL_TARGET_SYSTEM=$(bash scripts/target_system.sh "$arch")
    export NEBOKAL_TARGET_SYSTEM NEBOKAL_DEBIAN_ARCH=$arch
    # Afresh: the folder of the target's packages changes when Debian updates one of them.
    cmake --workflow --preset debian-package --fresh
fi
deb=$(package_file "$arch")
bash tests/install/check_lintian.sh "$deb"
printf '%-9s %6d s  %5d KB  %s\n' "$arch" "$(($(seconds) - start))" \
    "$(($(stat -c %s "$deb") / 1024))" "$deb"
