#!/usr/bin/env bash
# Makes Nebokal's Debian packages for another Debian release, each built against that release's
# own Qt and MPFR with that release's compilers: scripts/packages.sh run in a clean amd64 system of
# the release with a copy of this working tree (enter_tested_system in scripts/clean_system.sh).
# Run as root:
#   scripts/release_packages.sh RELEASE [ARCH...]
#       (RELEASE: a codename of debian_releases in scripts/lib.sh, trixie; ARCH: of that release's
#       release_architectures there, default all of them)
# Each package, with its SHA256SUMS, is copied to build-RELEASE/package-ARCH/ of this clone
# (package_file ARCH RELEASE in scripts/lib.sh finds it). What packages.sh fetches for each
# architecture (scripts/target_system.sh) is kept in $NEBOKAL_QT_CACHE (default
# /var/cache/nebokal)/RELEASE/ between runs.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/release_packages.sh RELEASE [ARCH...]"
(($# >= 1)) || usage_error
release=$1
shift
known_release "$release" || usage_error
architectures=("$@")
((${#architectures[@]})) || read -ra architectures <<<"${release_architectures[$release]}"
for arch in "${architectures[@]}"; do known_architecture "$release" "$arch"; done
start=$(seconds)
# shellcheck source=clean_system.sh
source scripts/clean_system.sh
clean_systems

work=$(mktemp -d /var/tmp/nebokal-release.XXXXXX)
trap 'leave_system; remove_systems "$work"' EXIT
enter_tested_system "$release" "$work/system"
mkdir -p "$system_cache/$release" "$system/var/cache/nebokal"
mount --bind "$system_cache/$release" "$system/var/cache/nebokal"
system_mounts=("$system/var/cache/nebokal" "${system_mounts[@]}")

status=0
# shellcheck disable=SC2016 # expanded in the system
in_system env -i "${system_environment[@]}" bash -c 'cd /nebokal && bash scripts/packages.sh "$@"' \
    packages "${architectures[@]}" || status=$?
# Each package made, also when another failed.
for arch in "${architectures[@]}"; do
    folder=$root/$(package_folder "$arch" "$release")
    rm -rf "$folder"
    made=("$system/nebokal/$(package_folder "$arch")"/nebokal_*_"$arch".deb)
    [[ -f ${made[0]} ]] || continue
    mkdir -p "$folder"
    cp "${made[0]}" "$(dirname "${made[0]}")/SHA256SUMS" "$folder/"
done
echo "== $release packages in build-$release/: $(elapsed "$start")"
exit "$status"
