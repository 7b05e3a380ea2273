#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh), or another of the project's scripts, on another
# Debian release, as on a fresh machine of it: in a clean amd64 system of that release with a copy
# of this working tree, its build folders left out (enter_tested_system in scripts/clean_system.sh,
# which keeps the system with the tests' packages installed). Run as root:
#   scripts/release_test.sh RELEASE [SCRIPT [ARGUMENT...]]
#       (RELEASE: a codename of debian_releases in scripts/lib.sh, trixie; SCRIPT: a path in this
#       tree, default scripts/test.sh; scripts/cross.sh riscv64 builds and tests the core for an
#       architecture that only that release has, scripts/reproducible.sh --architecture ARCH
#       builds that release's packages twice and compares them)
# A run of the test command that fails leaves the tests' logs and what the screen reader said in
# build-RELEASE/tests/ of this clone.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/release_test.sh RELEASE [SCRIPT [ARGUMENT...]]"
(($# >= 1)) || usage_error
release=$1
known_release "$release" || usage_error
script=${2:-scripts/test.sh}
[[ -f $script && $script != /* ]] || usage_error "no script of this tree named '$script'"
command=("$script" "${@:3}")
# The random cases of the core's comparisons (scripts/cross.sh) as the caller set them.
forwarded=()
[[ -n ${NEBOKAL_CROSS_CASES:-} ]] && forwarded=(NEBOKAL_CROSS_CASES="$NEBOKAL_CROSS_CASES")
start=$(seconds)
# shellcheck source=clean_system.sh
source scripts/clean_system.sh
clean_systems

work=$(mktemp -d /var/tmp/nebokal-release.XXXXXX)
trap 'leave_system; remove_systems "$work"' EXIT

enter_tested_system "$release" "$work/system"
# What the scripts keep in /var/cache/nebokal (the other architectures' packages that the packages
# are built against), kept between runs, as scripts/release_packages.sh keeps it.
mkdir -p "$system_cache/$release" "$system/var/cache/nebokal"
mount --bind "$system_cache/$release" "$system/var/cache/nebokal"
system_mounts=("$system/var/cache/nebokal" "${system_mounts[@]}")
status=0
# shellcheck disable=SC2016 # expanded in the system
in_system env -i "${system_environment[@]}" "${forwarded[@]}" bash -c 'cd /nebokal && bash "$@"' run "${command[@]}" ||
    status=$?
if ((status != 0)) && [[ $script == scripts/test.sh ]]; then
    logs=$root/build-$release/tests
    rm -rf "$logs"
    mkdir -p "$logs"
    cp -r "$system/nebokal/build/Testing" "$logs/" 2>/dev/null || true
    cp -r "$system/nebokal/build/tests/screenreader" "$logs/" 2>/dev/null || true
    echo "== $release: the test command failed; its logs: build-$release/tests/" >&2
fi
echo "== $release: $(elapsed "$start")"
exit "$status"
