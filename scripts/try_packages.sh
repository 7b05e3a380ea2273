#!/usr/bin/env bash
# Installs Nebokal's Debian package of each given release and architecture with apt on a clean
# Debian system of that release and architecture (under qemu user mode where it is not amd64),
# starts the installed program there on an X server of this machine (Xvfb with openbox) and makes
# a calculation with the keyboard alone, reading its results back as a user copies them
# (scripts/keyboard_try.sh). Run as root, after scripts/packages.sh (and
# scripts/release_packages.sh for another release):
#   scripts/try_packages.sh [[RELEASE/]ARCH...]
#       (RELEASE: a codename of debian_releases in scripts/lib.sh, default this machine's; ARCH:
#       one of that release's release_architectures there. Default: every release's, all of them)
# The clean systems, made once and unpacked afresh for each try, are those of
# scripts/clean_system.sh. Tries run side by side, $NEBOKAL_TRY_JOBS (default 2) at a time, each
# on an X server of its own; each one's output is printed when it ends.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/try_packages.sh [[RELEASE/]ARCH...]"
# The tries, each as RELEASE/ARCH.
tries=()
for release in "${debian_releases[@]}"; do
    for arch in ${release_architectures[$release]}; do tries+=("$release/$arch"); done
done
(($#)) && tries=("$@")
for index in "${!tries[@]}"; do
    [[ ${tries[$index]} == */* ]] || tries[index]=$(machine_release)/${tries[$index]}
    release=${tries[$index]%/*} arch=${tries[$index]#*/}
    known_release "$release" || usage_error
    known_architecture "$release" "$arch"
done
start=$(seconds)
# shellcheck source=clean_system.sh
source scripts/clean_system.sh
# shellcheck source=keyboard_try.sh
source scripts/keyboard_try.sh
clean_systems
install_missing xvfb xauth openbox xdotool xclip x11-utils imagemagick

# Usage: try RELEASE/ARCH. The whole try on one release and architecture; its logs and screen in
# $work/RELEASE-ARCH/.
try() {
    local release=${1%/*} arch=${1#*/} deb began installed name
    name=$release-$arch
    deb=$root/$(package_file "$arch" "$release")
    began=$(seconds)
    enter_system "$arch" "$work/$name/root" "$release"
    cp "$deb" "$system/tmp/"
    echo "== $release $arch: installing $(basename "$deb") with apt"
    in_system apt-get update -qq >"$work/$name/apt.log" 2>&1
    in_system apt-get install -y -qq \
        "/tmp/$(basename "$deb")" >>"$work/$name/apt.log" 2>&1 ||
        { tail -20 "$work/$name/apt.log" >&2; return 1; }
    # shellcheck disable=SC2016 # dpkg-query's own fields
    installed=$(in_system dpkg-query -W -f='${Version} ${Architecture}' nebokal)
    echo "   installed: nebokal $installed, $(in_system dpkg-query -W | wc -l) packages" \
        "in the system, $(elapsed "$began")"

    local ran
    ran=$(seconds)
    keyboard_try "$release/$arch" "$work/$name" || return 1
    echo "   ran, calculated and ended well in $(elapsed "$ran")"
    printf '%-17s %4d s  nebokal %s\n' "$release/$arch" "$(($(seconds) - began))" "$installed" \
        >"$work/$name.time"
}

# Usage: run_try RELEASE/ARCH. One try, in a process of its own with a screen of its own, so that
# tries run side by side; its output goes to $work/RELEASE-ARCH.log, its time to
# $work/RELEASE-ARCH.time. A try that fails leaves its logs and screen in the clone, in
# build-try-RELEASE-ARCH/.
run_try() {
    local name=${1/\//-}
    mkdir -p "$work/$name"
    (
        trap 'leave_system; stop_screen' EXIT
        start_screen "$work/$name/screen"
        try "$1"
    ) >"$work/$name.log" 2>&1 && return 0
    rm -rf "$root/build-try-$name"
    mkdir -p "$root/build-try-$name"
    find "$work/$name" -maxdepth 1 -type f -exec cp {} "$root/build-try-$name/" \;
    cp "$work/$name.log" "$root/build-try-$name/"
    echo "== $1 failed; its logs and screen: build-try-$name/" >>"$work/$name.log"
    return 1
}

work=$(mktemp -d /var/tmp/nebokal-try.XXXXXX)
declare -A running=()
# At the end, and on any failure, the tries still running end too; what was mounted in their
# systems is unmounted before their folder goes.
finish() {
    local pid
    for pid in "${!running[@]}"; do kill "$pid" 2>/dev/null || true; done
    remove_systems "$work"
}
trap finish EXIT
# shellcheck source=../tests/support/screen.sh
source tests/support/screen.sh
# Two tries at a time: each is mostly one emulated process (apt, then the program) at a time.
jobs=${NEBOKAL_TRY_JOBS:-2}
failed=()
# Usage: finish_one. Waits for one running try to end, prints its output and removes its system.
finish_one() {
    local pid status=0
    wait -n -p pid "${!running[@]}" || status=$?
    cat "$work/${running[$pid]/\//-}.log"
    remove_systems "$work/${running[$pid]/\//-}/root"
    ((status == 0)) || failed+=("${running[$pid]}")
    unset "running[$pid]"
}
for item in "${tries[@]}"; do
    # A foreign system's tarball is made before its try, one at a time: mmdebstrap under qemu
    # keeps a core busy. Where none can be made (a mirror without that architecture's files), the
    # try fails and the others go on.
    if ! system_tarball "${item#*/}" "${item%/*}" >"$work/${item/\//-}.system.log" 2>&1; then
        echo "== $item: no clean system could be made:" >&2
        tail -n 5 "$work/${item/\//-}.system.log" >&2
        failed+=("$item")
        continue
    fi
    cat "$work/${item/\//-}.system.log" >&2
    while ((${#running[@]} >= jobs)); do finish_one; done
    run_try "$item" &
    running[$!]=$item
done
while ((${#running[@]})); do finish_one; done

echo "======== installed and run"
for item in "${tries[@]}"; do
    cat "$work/${item/\//-}.time" 2>/dev/null || printf '%-17s failed\n' "$item"
done
echo "== total: $(elapsed "$start")"
if ((${#failed[@]})); then
    echo "Failed: ${failed[*]}" >&2
    exit 1
fi
