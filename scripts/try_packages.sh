#!/usr/bin/env bash
# Installs Nebokal's Debian package of each given architecture with apt on a clean Debian 12
# system of that architecture (under qemu user mode where it is not amd64), starts the installed
# program there on an X server of this machine (Xvfb with openbox), makes a calculation with the
# keyboard alone (100 typed as Fahrenheit in the temperature window, then Enter) and reads its four
# results back as a user copies them ("Kopiraj" in each result's menu), which must be 310.78 K,
# 100.00 F, 37.78 C and 30.22 Re; then ends the program from the keyboard and checks it ended
# well. Run as root, after scripts/packages.sh:
#   scripts/try_packages.sh [ARCH...]   (default: amd64 arm64 armhf armel i386 ppc64el s390x mips64el)
# The clean systems are made with mmdebstrap (variant apt: Debian's essential packages and apt,
# from this machine's Debian archive) once, into $NEBOKAL_QT_CACHE (default /var/cache/nebokal)/
# system-ARCH-<key>.tar, the key covering what goes into them; each try unpacks a fresh copy.
# The packages apt downloads there are kept in apt-archives-ARCH/ beside them. A foreign system
# runs through the kernel's binfmt_misc and qemu-user-static, which this script registers (for
# every later foreign program of the machine too).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/try_packages.sh [ARCH...]"
architectures=("$@")
((${#architectures[@]})) || architectures=("${debian_architectures[@]}")
for arch in "${architectures[@]}"; do
    [[ " ${debian_architectures[*]} " == *" $arch "* ]] ||
        usage_error "not one of Debian 12's release architectures: '$arch'"
done
cache=${NEBOKAL_QT_CACHE:-/var/cache/nebokal}
start=$(seconds)
install_missing mmdebstrap arch-test qemu-user-static binfmt-support xvfb xauth openbox xdotool \
    xclip x11-utils imagemagick
# Foreign programs through qemu: binfmt_misc mounted, and qemu's interpreters registered there.
if ! mountpoint -q /proc/sys/fs/binfmt_misc; then
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
fi
update-binfmts --enable >/dev/null 2>&1 || true

# The machine's Debian archive, which the systems use as theirs.
sources=/etc/apt/sources.list.d/debian.sources
[[ -f $sources ]] || sources=/etc/apt/sources.list

# Usage: clean_system ARCH. Prints the cached tarball of a clean Debian 12 system for ARCH, made
# when missing.
clean_system() {
    local arch=$1 options key tarball began
    options=(--quiet --variant=apt --mode=root --architectures="$arch" bookworm)
    key=$({
        echo "${options[*]}"
        mmdebstrap --version
        cat "$sources"
    } | sha256sum | cut -c1-12)
    tarball=$cache/system-$arch-$key.tar
    if [[ ! -f $tarball ]]; then
        began=$(seconds)
        rm -f "$cache/system-$arch-"*.tar
        mkdir -p "$cache"
        mmdebstrap "${options[@]}" "$tarball.part" "$sources" >&2
        mv "$tarball.part" "$tarball"
        echo "== $arch: clean system made in $(elapsed "$began")" >&2
    fi
    echo "$tarball"
}

# The keys that make the calculation and read its results, as a user without a mouse does: the
# launcher starts with "Temperatura" focused; in the temperature window the unit comes first
# (Kelvin, then Celzijus, then Farenhajt), Tab reaches the entry, F6 the results.
# Usage: key WINDOW KEY...
key() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --delay 150 "$@"
    sleep 0.5
}
# Usage: wait_window TITLE SECONDS. Prints the id of the visible window of that exact title.
wait_window() {
    local id end=$((SECONDS + $2))
    while ((SECONDS < end)); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.5
    done
    return 1
}

# Usage: try ARCH. The whole try on one architecture; its logs and screen in $work/ARCH.
try() {
    local arch=$1 deb system began installed
    deb=$(find "$root/build-release/package" "$root/build-package-$arch/package" \
        -name "nebokal_*_$arch.deb" 2>/dev/null | head -n1)
    [[ -n $deb ]] || { echo "no package for $arch: run scripts/packages.sh $arch" >&2; return 1; }
    began=$(seconds)
    local tarball
    tarball=$(clean_system "$arch")
    system=$work/$arch/root
    mkdir -p "$system" "$cache/apt-archives-$arch/partial"
    tar -x -C "$system" -f "$tarball"
    mounted=("$system/proc" "$system/dev" "$system/tmp/.X11-unix" "$system/var/cache/apt/archives")
    mount -t proc proc "$system/proc"
    mount --bind /dev "$system/dev"
    mkdir -p "$system/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
    mount --bind "$cache/apt-archives-$arch" "$system/var/cache/apt/archives"
    cp /etc/resolv.conf "$system/etc/resolv.conf"
    cp "$deb" "$system/tmp/"
    echo "== $arch: installing $(basename "$deb") with apt"
    chroot "$system" apt-get update -qq >"$work/$arch/apt.log" 2>&1
    chroot "$system" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        "/tmp/$(basename "$deb")" >>"$work/$arch/apt.log" 2>&1 ||
        { tail -20 "$work/$arch/apt.log" >&2; return 1; }
    # shellcheck disable=SC2016 # dpkg-query's own fields
    installed=$(chroot "$system" dpkg-query -W -f='${Version} ${Architecture}' nebokal)
    echo "   installed: nebokal $installed, $(chroot "$system" dpkg-query -W | wc -l) packages" \
        "in the system, $(elapsed "$began")"

    local ran program window temperature got failed=0
    ran=$(seconds)
    mkdir -m 0700 "$system/tmp/runtime"
    chroot "$system" env DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=/tmp/runtime \
        LANG=C.UTF-8 HOME=/root nebokal >"$work/$arch/out" 2>"$work/$arch/err" &
    program=$!
    window=$(wait_window Nebokal 120) ||
        { echo "$arch: no launcher window" >&2; cat "$work/$arch/err" >&2; return 1; }
    key "$window" Return
    temperature=$(wait_window "Konverzija temperatura" 60) ||
        { echo "$arch: no temperature window" >&2; return 1; }
    key "$temperature" Down Down Tab ctrl+a 1 0 0 Return
    import -window root "$work/$arch/temperature-100F.png"
    key "$temperature" F6
    #        result     expected, in the order F6 and the arrow keys reach them
    for row in "Kelvin 310.78" "Farenhajt 100.00" "Celzijus 37.78" "Reomir 30.22"; do
        read -r scale expected <<<"$row"
        xclip -selection clipboard -i </dev/null
        key "$temperature" shift+F10 Return
        got=$(xclip -selection clipboard -o 2>/dev/null) || got=""
        if [[ $got == "$expected" ]]; then
            echo "   $scale: $got"
        else
            echo "$arch: $scale copied '$got', expected $expected" >&2
            failed=1
        fi
        key "$temperature" Right
    done
    ((failed == 0)) || return 1
    key "$temperature" alt+F4
    key "$window" alt+F4
    local i
    for ((i = 0; i < 300; i++)); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program" 2>/dev/null; then
        echo "$arch: the program did not end on Alt+F4" >&2
        return 1
    fi
    wait "$program" || { echo "$arch: the program ended with status $?" >&2; return 1; }
    echo "   ran, calculated and ended well in $(elapsed "$ran")"
    times+=("$(printf '%-9s %4d s  nebokal %s' "$arch" "$(($(seconds) - began))" "$installed")")
}

unmount() {
    local m
    for m in "${mounted[@]}"; do
        umount -l "$m" 2>/dev/null || true
    done
    mounted=()
}
finish() {
    unmount
    stop_screen
    rm -rf "$work"
}
work=$(mktemp -d /var/tmp/nebokal-try.XXXXXX)
mounted=()
times=()
trap finish EXIT
# shellcheck source=../tests/support/screen.sh
source tests/support/screen.sh
start_screen "$work/screen"
for arch in "${architectures[@]}"; do
    if ! try "$arch"; then
        unmount
        rm -rf "$root/build-try-$arch"
        mkdir -p "$root/build-try-$arch"
        find "$work/$arch" -maxdepth 1 -type f -exec cp {} "$root/build-try-$arch/" \;
        echo "== $arch failed; its logs and screen: build-try-$arch/" >&2
        exit 1
    fi
    unmount
    rm -rf "${work:?}/$arch"
done
echo "======== installed and run"
printf '%s\n' "${times[@]}"
echo "== total: $(elapsed "$start")"
