#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh) on another Debian release, as on a fresh machine
# of it: in a clean amd64 system of that release (scripts/clean_system.sh) with a copy of this
# working tree, its build folders left out. Run as root:
#   scripts/release_test.sh RELEASE    (a codename of debian_releases in scripts/lib.sh: trixie)
# The system with everything the tests install (scripts/deps.sh test) is kept as a tarball beside
# the clean one, $NEBOKAL_QT_CACHE (default /var/cache/nebokal)/tested-RELEASE-amd64-<key>.tar, the
# key covering the clean system, this script and the one that chooses the packages: a run from
# nothing makes it, later runs unpack it. Where CI compiles through ccache, the system's compiler
# outputs are cached in ccache-RELEASE/ beside it. A run that fails leaves the tests' logs and what
# the screen reader said in build-RELEASE/ of this clone.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/release_test.sh RELEASE"
arguments 1 1 "$@"
release=$1
known_release "$release" || usage_error
start=$(seconds)
# shellcheck source=clean_system.sh
source scripts/clean_system.sh
clean_systems

work=$(mktemp -d /var/tmp/nebokal-release.XXXXXX)
trap 'leave_system; remove_systems "$work"' EXIT

# The tested system: the clean one with the test command's packages installed in it.
clean=$(system_tarball amd64 "$release")
key=$(cat - scripts/deps.sh "$0" <<<"$clean" | sha256sum | cut -c1-12)
tested=$system_cache/tested-$release-amd64-$key.tar
if [[ -f $tested ]]; then
    enter_system --own-display amd64 "$work/system" "$release" "$tested"
    echo "== $release: system with the test command's packages unpacked from $tested"
else
    enter_system --own-display amd64 "$work/system" "$release"
    began=$(seconds)
    mkdir -p "$system/nebokal/scripts"
    cp scripts/deps.sh scripts/lib.sh scripts/presets.py "$system/nebokal/scripts/"
    cp CMakePresets.json "$system/nebokal/"
    in_system apt-get update -qq
    in_system bash /nebokal/scripts/deps.sh test
    # And what CI compiles through (.ci/run).
    in_system bash /nebokal/scripts/deps.sh packages ccache
    in_system apt-get clean
    rm -rf "$system/nebokal"
    rm -f "$system_cache/tested-$release-amd64-"*.tar
    # The system without what is mounted in it, packed as the clean one is.
    tar -c -C "$system" --one-file-system -f "$tested.part" .
    mv "$tested.part" "$tested"
    echo "== $release: the test command's packages installed and kept in $(elapsed "$began")"
fi

# This working tree as a fresh clone has it: every file but the builds and what they leave.
mkdir -p "$system/nebokal"
tar -c --exclude='./build*' --exclude=./screenshots . | tar -x -C "$system/nebokal"
environment=(HOME=/root LANG=C.UTF-8 CI="${CI:-}")
if [[ -n ${CMAKE_CXX_COMPILER_LAUNCHER:-} ]]; then
    mkdir -p "$system_cache/ccache-$release" "$system/root/.cache/ccache"
    mount --bind "$system_cache/ccache-$release" "$system/root/.cache/ccache"
    system_mounts=("$system/root/.cache/ccache" "${system_mounts[@]}")
    environment+=(CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
        CCACHE_BASEDIR=/nebokal CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=2G)
fi
status=0
in_system env -i "${environment[@]}" PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /nebokal && bash scripts/test.sh' || status=$?
if ((status != 0)); then
    rm -rf "$root/build-$release"
    mkdir -p "$root/build-$release"
    cp -r "$system/nebokal/build/Testing" "$root/build-$release/" 2>/dev/null || true
    cp -r "$system/nebokal/build/tests/screenreader" "$root/build-$release/" 2>/dev/null || true
    echo "== $release: the test command failed; its logs: build-$release/" >&2
fi
echo "== $release: $(elapsed "$start")"
exit "$status"
