#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh) on another Debian release, as on a fresh machine
# of it: in a clean amd64 system of that release with a copy of this working tree, its build
# folders left out (enter_tested_system in scripts/clean_system.sh, which keeps the system with the
# tests' packages installed). Run as root:
#   scripts/release_test.sh RELEASE    (a codename of debian_releases in scripts/lib.sh: trixie)
# A run that fails leaves the tests' logs and what the screen reader said in build-RELEASE/tests/ of
# this clone.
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

enter_tested_system "$release" "$work/system"
status=0
in_system env -i "${system_environment[@]}" bash -c 'cd /nebokal && bash scripts/test.sh' ||
    status=$?
if ((status != 0)); then
    logs=$root/build-$release/tests
    rm -rf "$logs"
    mkdir -p "$logs"
    cp -r "$system/nebokal/build/Testing" "$logs/" 2>/dev/null || true
    cp -r "$system/nebokal/build/tests/screenreader" "$logs/" 2>/dev/null || true
    echo "== $release: the test command failed; its logs: build-$release/tests/" >&2
fi
echo "== $release: $(elapsed "$start")"
exit "$status"
