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
#   remove_systems FOLDER     removes a folder of systems, after ending what runs in them and
#                             unmounting what is mounted in them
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
    # qemu-user-static registers no interpreter for i386 on amd64, whose kernel runs i386 programs
    # itself, unless its 32-bit support is switched off (ia32_emulation=off): then i386 programs
    # run under qemu too. The magic and mask are qemu's own for i386 programs.
    if ! arch-test -n i386 >/dev/null 2>&1 && [[ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]]; then
        printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
            >/proc/sys/fs/binfmt_misc/register
    fi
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
    # The system is thrown away after use, so dpkg need not wait for each file to reach the disk
    # (force-unsafe-io: no sync after each unpacked file).
    echo force-unsafe-io >"$system/etc/dpkg/dpkg.cfg.d/nebokal-throwaway"
    system_mounts=("$system/proc" "$system/dev" "$system/tmp/.X11-unix"
        "$system/var/cache/apt/archives")
    mount -t proc proc "$system/proc"
    mount --bind /dev "$system/dev"
    mkdir -p "$system/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
    mount --bind "$system_cache/apt-archives-$arch" "$system/var/cache/apt/archives"
    cp /etc/resolv.conf "$system/etc/resolv.conf"
}

# Usage: remove_systems FOLDER. Removes a folder that systems were entered in: first ends every
# process running inside it and unmounts everything mounted in it (a system's /dev, X sockets and
# package cache are this machine's own, bound into it, and must never be removed with it); fails,
# removing nothing, if a mount is left there.
remove_systems() {
    local folder process mounts mount
    folder=$(realpath -e "$1") || return 0
    for process in /proc/[0-9]*; do
        [[ $(readlink "$process/root" 2>/dev/null) == "$folder"/* ]] && kill -9 "${process#/proc/}" 2>/dev/null
    done
    mounted() { awk -v folder="$folder/" 'index($2 "/", folder) == 1 { print $2 }' /proc/self/mounts | sort -r; }
    mapfile -t mounts < <(mounted)
    for mount in "${mounts[@]}"; do
        umount -l "$mount" 2>/dev/null || true
    done
    mapfile -t mounts < <(mounted)
    if ((${#mounts[@]})); then
        echo "$folder is left in place: still mounted in it: ${mounts[*]}" >&2
        return 1
    fi
    rm -rf --one-file-system "$folder"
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
