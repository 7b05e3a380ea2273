# shellcheck shell=bash
# Clean Debian 12 systems of any release architecture, in a folder of this machine, for trying
# Nebokal's packages as a user installs them: made once with mmdebstrap (variant minbase: Debian's
# essential and required packages and apt, as debootstrap makes the smallest Debian, from this
# machine's Debian archive), kept as a tarball in
# $NEBOKAL_QT_CACHE (default /var/cache/nebokal)/system-ARCH-<key>.tar, the key covering what
# goes into it, and unpacked afresh for each use. A foreign system runs through the kernel's
# binfmt_misc and qemu-user-static, which clean_systems registers (for every later foreign program
# of the machine too). Sourced after scripts/lib.sh by scripts/try_packages.sh and
# scripts/repository_check.sh; run as root.
#   clean_systems             installs what the systems need and registers qemu
#   enter_system ARCH FOLDER  unpacks a fresh system into FOLDER, with /proc, /dev, the X
#                             server's sockets and the packages apt downloads there
#                             (apt-archives-ARCH/ beside the tarball, kept) mounted in it
#   leave_system              unmounts what enter_system mounted
#   in_system COMMAND...      runs COMMAND in the system entered last
# SPDX-License-Identifier: MIT

system_cache=${NEBOKAL_QT_CACHE:-/var/cache/nebokal}
system_mounts=()

clean_systems() {
    install_missing mmdebstrap arch-test qemu-user-static binfmt-support
    if ! mountpoint -q /proc/sys/fs/binfmt_misc; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    fi
    update-binfmts --enable >/dev/null 2>&1 || true
    # The machine's Debian archive, which the systems use as theirs.
    system_sources=/etc/apt/sources.list.d/debian.sources
    [[ -f $system_sources ]] || system_sources=/etc/apt/sources.list
}

# Usage: system_tarball ARCH. Prints the tarball of a clean system for ARCH, made when missing.
system_tarball() {
    local arch=$1 options key tarball began
    options=(--quiet --variant=minbase --mode=root --architectures="$arch" bookworm)
    key=$({
        echo "${options[*]}"
        mmdebstrap --version
        cat "$system_sources"
    } | sha256sum | cut -c1-12)
    tarball=$system_cache/system-$arch-$key.tar
    if [[ ! -f $tarball ]]; then
        began=$(seconds)
        rm -f "$system_cache/system-$arch-"*.tar
        mkdir -p "$system_cache"
        # mmdebstrap makes a tarball of a name that ends in .tar.
        mmdebstrap "${options[@]}" "${tarball%.tar}.part.tar" "$system_sources" >&2
        mv "${tarball%.tar}.part.tar" "$tarball"
        echo "== $arch: clean system made in $(elapsed "$began")" >&2
    fi
    echo "$tarball"
}

enter_system() {
    local arch=$1 tarball
    system=$2
    tarball=$(system_tarball "$arch")
    mkdir -p "$system" "$system_cache/apt-archives-$arch/partial"
    tar -x -C "$system" -f "$tarball"
    system_mounts=("$system/proc" "$system/dev" "$system/tmp/.X11-unix"
        "$system/var/cache/apt/archives")
    mount -t proc proc "$system/proc"
    mount --bind /dev "$system/dev"
    mkdir -p "$system/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
    mount --bind "$system_cache/apt-archives-$arch" "$system/var/cache/apt/archives"
    cp /etc/resolv.conf "$system/etc/resolv.conf"
}

leave_system() {
    local mount
    for mount in "${system_mounts[@]}"; do
        umount -l "$mount" 2>/dev/null || true
    done
    system_mounts=()
}

in_system() {
    chroot "$system" env DEBIAN_FRONTEND=noninteractive "$@"
}
