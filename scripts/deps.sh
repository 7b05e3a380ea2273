#!/usr/bin/env bash
# Installs the Debian packages Nebokal builds, runs and tests with, when any is missing, on Debian
# 12 or 13 (the names that differ between them are chosen by the machine's release).
# Usage: scripts/deps.sh [build|test|perf|screenshots|locale]
#        scripts/deps.sh packages NAME...   (just these, for the other scripts: install_missing
#        in scripts/lib.sh)
#        (test adds what the tests and benchmarks need, perf what bench/perf.sh needs, screenshots
#        what scripts/screenshots.sh needs, locale only the de_DE.UTF-8 locale the core's
#        locale test uses, for the cross builds)
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
usage="scripts/deps.sh [build|test|perf|screenshots|locale] | packages NAME..."
[[ ${1:-} == packages ]] || arguments 0 1 "$@"

case "${1:-build}" in
    packages)
        shift
        packages=("$@")
        ;;
    build | test | perf | screenshots)
        packages=(build-essential cmake ninja-build pkg-config python3 qt6-base-dev fonts-liberation)
        # lrelease and Qt's CMake functions for it, for the translation of Qt's own texts.
        packages+=(qt6-l10n-tools qt6-tools-dev)
        # Puts right what the package tools leave to chance (cmake/package_sums.cmake), and git,
        # whose last commit gives the build's time stamps.
        packages+=(strip-nondeterminism git)
        ;;&
    test)
        packages+=(libgtest-dev libbenchmark-dev libmpfr-dev xvfb xauth openbox
            desktop-file-utils appstream binutils-mingw-w64-x86-64 clang locales)
        # The compiler runtime of the release's default clang, whose sanitizers the fuzzers link.
        release=$(machine_release)
        known_release "$release"
        declare -A clang_runtime=([bookworm]=libclang-rt-14-dev [trixie]=libclang-rt-19-dev)
        packages+=("${clang_runtime[$release]}")
        # The package checks: Debian's checker, the manual page, the window class, Wayland.
        packages+=(lintian man-db groff-base x11-utils qt6-wayland weston)
        # The shell scripts' check.
        packages+=(shellcheck)
        # Minimising and moving windows through the window manager, as a user does.
        packages+=(xdotool)
        # The screen reader check: Orca, the accessibility bus and a private D-Bus session.
        packages+=(orca at-spi2-core dbus-x11)
        ;;
    perf)
        packages+=(xvfb xauth openbox x11-utils libx11-dev libbenchmark-dev valgrind)
        ;;
    screenshots)
        packages+=(xvfb xauth openbox x11-utils xdotool imagemagick qt6ct)
        ;;
    locale)
        packages=(locales)
        ;;
    build) ;;
    *) usage_error ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! grep -q 'install ok installed' <<<"$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    if [[ $(id -u) -ne 0 ]]; then
        echo "Missing packages: ${missing[*]}; run this as root to install them." >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # One install at a time when several of the project's scripts run at once; apt itself waits
    # for a dpkg lock held by anything else.
    exec 9>/var/lock/nebokal-deps.lock
    flock 9
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}" \
        >/dev/null
    flock -u 9
fi

# The locale test of the core needs a locale whose decimal point is ','; without one it reports
# itself skipped.
if [[ "${1:-build}" == @(test|locale) ]] && ! grep -qix 'de_DE\.utf-\?8' <<<"$(locale -a 2>/dev/null)"; then
    if [[ $(id -u) -eq 0 ]]; then
        echo "Generating the de_DE.UTF-8 locale"
        grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
        locale-gen >/dev/null
    else
        echo "No de_DE.UTF-8 locale (run as root to generate it); the locale test will be skipped." >&2
    fi
fi
