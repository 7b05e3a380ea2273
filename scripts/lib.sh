# shellcheck shell=bash
# Helpers the project's scripts share; sourced, never run. It finds its own folder, so a script
# may source it from anywhere in the repository.
# SPDX-License-Identifier: MIT

# The folder of these scripts.
scripts_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")")

# Seconds since 1970, and the time since such a moment as "N s", for the scripts' time reports.
seconds() { date +%s; }
elapsed() { echo "$(($(seconds) - $1)) s"; }

# Installs the named Debian packages where they are missing (as root).
install_missing() { bash "$scripts_dir/deps.sh" packages "$@"; }

# A script's answer to arguments it does not take: what was wrong, when given, and the usage line
# (the caller's $usage) on standard error, and exit status 2.
# shellcheck disable=SC2154 # $usage is the caller's
usage_error() {
    if (($#)); then
        echo "$1" >&2
    fi
    echo "usage: $usage" >&2
    exit 2
}
# Usage: arguments MIN MAX "$@". Calls usage_error unless MIN to MAX arguments follow.
arguments() {
    local min=$1 max=$2
    shift 2
    (($# >= min && $# <= max)) || usage_error
}
# Usage: whole_number NAME VALUE. Calls usage_error unless VALUE is a whole number from 1 to 999999.
whole_number() {
    [[ $2 =~ ^[1-9][0-9]{0,5}$ ]] || usage_error "$1 must be a whole number from 1 to 999999, not '$2'"
}
# Usage: value=$(number_argument NAME DEFAULT "$@"), for a script whose one optional argument is a
# whole number: prints it, or DEFAULT without one; usage_error (which ends the caller, under
# set -e) for anything else.
number_argument() {
    local name=$1 default=$2
    shift 2
    arguments 0 1 "$@"
    whole_number "$name" "${1:-$default}"
    echo "${1:-$default}"
}
# Usage: session_arguments DEFAULT_OUTDIR "$@", for the checks in a real desktop session whose
# arguments are [SESSION_TESTS] [OUTDIR] (scripts/x11_check.sh, scripts/wayland_check.sh). Sets
# tests to the session tests' program (default build/tests/sessions/session_tests, from
# scripts/test.sh) and out to the folder for their logs and pictures, made; both absolute.
# shellcheck disable=SC2034 # tests and out are the caller's
session_arguments() {
    local default_out=$1
    shift
    arguments 0 2 "$@"
    tests=$(realpath "${1:-build/tests/sessions/session_tests}")
    out=${2:-$default_out}
    mkdir -p "$out"
    out=$(realpath "$out")
}

# Usage: left_out WHAT. Says that WHAT was left out of this run, and adds it to the file that
# $NEBOKAL_LEFT_OUT names, if any, where a caller collects such lines: .ci/run tells them again at
# its end and fails, so that no CI run passes by leaving something out.
left_out() {
    echo "== left out: $1"
    if [[ -n ${NEBOKAL_LEFT_OUT:-} ]]; then
        echo "$1" >>"$NEBOKAL_LEFT_OUT"
    fi
}

# Usage: checked_ctest JUNIT CTEST_ARGUMENT... Runs ctest with those arguments, writing its JUnit
# report to JUNIT, in the build folder, and then fails on any test, or function of a Qt Test
# program, that was skipped and that no list in tests/skips/ allows for what the build's platform
# lacks (scripts/check_skips.py). Every ctest run of the scripts and CI goes through here, so that
# nothing can pass by being left out.
checked_ctest() {
    local junit
    junit=$(realpath -m "$1")
    shift
    ctest "$@" --output-junit "$junit"
    python3 "$scripts_dir/check_skips.py" "$(dirname "$junit")" "$junit"
}

# The Debian releases Nebokal is made for, oldest first, by codename.
debian_releases=(bookworm trixie)
# Each release's number, which names it in the version of its package (1.0.0.0+deb12, +deb13).
# shellcheck disable=SC2034 # for the scripts that source this one
declare -A release_numbers=([bookworm]=12 [trixie]=13)
# The codename of this machine's Debian release.
machine_release() { sed -n 's/^VERSION_CODENAME=//p' /etc/os-release; }
# Usage: known_release CODENAME. Fails, saying so, unless Nebokal is made for that release.
known_release() {
    [[ " ${debian_releases[*]} " == *" $1 "* ]] && return 0
    echo "not a Debian release Nebokal is made for: '$1' (${debian_releases[*]})" >&2
    return 1
}

# The architectures Nebokal has a package for, by release, amd64 (the build machine's) first: each
# release's release architectures. scripts/packages.sh builds them on a machine (or in a clean
# system, scripts/release_packages.sh) of that release.
declare -A release_architectures=(
    [bookworm]="amd64 arm64 armel armhf i386 mips64el mipsel ppc64el s390x"
    [trixie]="amd64 arm64 armel armhf i386 ppc64el riscv64 s390x")
# Those of this machine's release (Debian 12's where the machine has none of these releases).
read -ra debian_architectures \
    <<<"${release_architectures[$(machine_release)]:-${release_architectures[bookworm]}}"
# Usage: architecture_arguments "$@". Sets the array architectures to the Debian architectures
# given, or to all of them when none is; usage_error on any other word.
architecture_arguments() {
    architectures=("$@")
    ((${#architectures[@]})) || architectures=("${debian_architectures[@]}")
    local arch
    for arch in "${architectures[@]}"; do
        known_architecture "$(machine_release)" "$arch"
    done
}
# Usage: known_architecture RELEASE ARCH. Calls usage_error unless Nebokal has a package for ARCH on
# that release.
known_architecture() {
    [[ " ${release_architectures[$1]:-${debian_architectures[*]}} " == *" $2 "* ]] ||
        usage_error "not one of the architectures with a package on $1: '$2'"
}
# Usage: wait_gone PID SECONDS. Waits up to SECONDS for the process to end; fails if it has not.
wait_gone() {
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}
# Usage: package_folder ARCH [RELEASE]. Prints the folder, relative to the clone, of that
# architecture's package: this machine's from the "release" preset, the others' from
# "debian-package"; for another release than this machine's, the one scripts/release_packages.sh
# copies it to.
package_folder() {
    if [[ -n ${2:-} && $2 != "$(machine_release)" ]]; then
        echo "build-$2/package-$1"
    elif [[ $1 == amd64 ]]; then
        echo build-release/package
    else
        echo "build-package-$1/package"
    fi
}
# Usage: package_file ARCH [RELEASE]. Prints the path, relative to the clone, of that
# architecture's package, and fails when there is none.
package_file() {
    local files
    files=("$(package_folder "$@")"/nebokal_*_"$1".deb)
    [[ -f ${files[0]} ]] ||
        { echo "no package for $1 ${2:-}: scripts/packages.sh makes it" >&2; return 1; }
    echo "${files[0]}"
}

# The user's cache folder for what the scripts make once and reuse (GoogleTest and libraries built
# for other platforms, the Wine prefix).
user_cache=${XDG_CACHE_HOME:-${HOME:-~}/.cache}/nebokal

# Usage: wine_prefix. Exports NEBOKAL_WINEPREFIX, the Wine prefix the checks under Wine and the
# mingw-w64 toolchain file (cmake/toolchain-x86_64-w64-mingw32.cmake) use, and makes the folder:
# $user_cache/wine unless the caller named one. The toolchain file, read by cmake alone, falls back
# on ~/.cache/nebokal/wine, the same folder where XDG_CACHE_HOME is not set; the scripts always
# export it before cmake or Wine run.
wine_prefix() {
    export NEBOKAL_WINEPREFIX=${NEBOKAL_WINEPREFIX:-$user_cache/wine}
    mkdir -p "$NEBOKAL_WINEPREFIX"
}

# Usage: instructions_per_call PROGRAM KIND CALLS. Runs PROGRAM KIND CALLS and PROGRAM KIND 0
# (bench/calls.cpp) under callgrind and prints the instructions of one call: the difference of
# their counts divided by CALLS, whatever else the machine does meanwhile.
instructions_per_call() {
    local program=$1 kind=$2 calls=$3 n count counts=()
    for n in "$calls" 0; do
        count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" "$kind" "$n" 2>&1 |
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
        if [[ -z $count ]]; then
            echo "callgrind counted nothing for $program $kind $n" >&2
            return 1
        fi
        counts+=("$count")
    done
    echo $(((counts[0] - counts[1]) / calls))
}

# Usage: private_apt STATE_DIR [ARCH] [deb-src]. Sets the array apt_state to apt options for a
# package state of its own in STATE_DIR: the machine's archive entries (as deb-src entries
# with the third argument), lists and caches of its own, for ARCH alone when given, and runs
# `apt-get update` in it. Downloads made with it leave the machine's sources, lists, architectures
# and installed packages as they were.
private_apt() {
    local state=$1 arch=${2:-} kind=${3:-deb}
    mkdir -p "$state/sources" "$state/lists/partial" "$state/archives/partial"
    rm -f "$state/sources"/*
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        sed -e "s/^Types:.*\\bdeb\\b.*/Types: $kind/" "$file" >"$state/sources/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        sed -n "s/^deb \\(.*\\)/$kind \\1/p" "$file" >"$state/sources/$(basename "$file")"
    done
    apt_state=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/sources"
        -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state" -o Debug::NoLocking=1
        -o APT::Sandbox::User=root)
    if [[ -n $arch ]]; then
        apt_state+=(-o APT::Architecture="$arch" -o APT::Architectures::="$arch")
    fi
    apt-get "${apt_state[@]}" update -qq
}

# Usage: debian_sources DEST PACKAGE=VERSION... Debian's source packages of those versions, each
# unpacked with Debian's patches applied into a folder of DEST, fetched through a package state of
# its own (private_apt), which is removed afterwards.
debian_sources() {
    local dest=$1
    shift
    mkdir -p "$dest"
    (
        cd "$dest" || exit 1
        private_apt "$dest/.apt" "" deb-src
        apt-get "${apt_state[@]}" source -qq "$@"
    )
    rm -rf "$dest/.apt"
}
