# shellcheck shell=bash
# Clean Debian systems of any release and release architecture, in a folder of this machine, for
# trying Nebokal's packages as a user installs them and for testing on a release other than the
# machine's: made once with mmdebstrap (variant minbase: Debian's essential and required packages
# and apt, as debootstrap makes the smallest Debian, from this machine's Debian archive), kept as a
# tarball in $NEBOKAL_QT_CACHE (default /var/cache/nebokal)/system-RELEASE-ARCH-<key>.tar, the key
# covering what goes into it, and unpacked afresh for each use. A foreign system runs through the
# kernel's binfmt_misc and qemu-user-static, which clean_systems registers (for every later foreign
# program of the machine too). Sourced after scripts/lib.sh by scripts/try_packages.sh,
# scripts/repository_check.sh, scripts/release_test.sh and scripts/release_packages.sh; run as
# root.
#   clean_systems             installs what the systems need and registers qemu
#   system_tarball ARCH [RELEASE]
#                             prints the tarball of a clean system, made when missing
#   enter_tested_system RELEASE FOLDER
#                             the same for an amd64 system with the test command's packages and
#                             a copy of this working tree in /nebokal (see below)
#   enter_system [--own-display] ARCH FOLDER [RELEASE [TARBALL]]
#                             unpacks a fresh system (or TARBALL, one made from it) into
#                             FOLDER, with /proc, /sys, /dev, the X server's sockets (not with
#                             --own-display, for a system that starts X servers of its own) and
#                             the packages apt downloads there (apt-archives-RELEASE-ARCH/ beside
#                             the tarball, kept) mounted in it
# RELEASE is a codename of debian_releases (scripts/lib.sh); the default is Debian 12's.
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
}

# Usage: release_sources RELEASE. Prints the machine's Debian archive entries (deb822 or one-line,
# as the machine has them) for that release: the same mirrors, with this machine's codename in
# the suites (bookworm, bookworm-updates, bookworm-security) replaced by RELEASE.
release_sources() {
    local sources=/etc/apt/sources.list.d/debian.sources
    [[ -f $sources ]] || sources=/etc/apt/sources.list
    sed -E "s/\b$(machine_release)(-|\b)/$1\1/g" "$sources"
}

# Usage: system_tarball ARCH [RELEASE]. Prints the tarball of a clean system for ARCH of RELEASE,
# made when missing.
system_tarball() {
    local arch=$1 release=${2:-bookworm} options sources key tarball began
    known_release "$release"
    options=(--quiet --variant=minbase --mode=root --architectures="$arch" "$release")
    sources=$(release_sources "$release")
    key=$({
        echo "${options[*]}"
        mmdebstrap --version
        echo "$sources"
    } | sha256sum | cut -c1-12)
    tarball=$system_cache/system-$release-$arch-$key.tar
    if [[ ! -f $tarball ]]; then
        began=$(seconds)
        rm -f "$system_cache/system-$release-$arch-"*.tar
        mkdir -p "$system_cache"
        # mmdebstrap makes a tarball of a name that ends in .tar, and reads the mirrors from a file
        # whose name ends in .sources or .list as the format of its entries.
        local sources_file=${tarball%.tar}.list
        [[ $sources != *Types:* ]] || sources_file=${tarball%.tar}.sources
        echo "$sources" >"$sources_file"
        # Failures are returned, not left to errexit, which a caller testing the result turns off.
        if ! mmdebstrap "${options[@]}" "${tarball%.tar}.part.tar" "$sources_file" >&2; then
            rm -f "${tarball%.tar}.part.tar" "$sources_file"
            echo "== $release $arch: no clean system could be made" >&2
            return 1
        fi
        mv "${tarball%.tar}.part.tar" "$tarball" || return 1
        rm -f "$sources_file"
        echo "== $release $arch: clean system made in $(elapsed "$began")" >&2
    fi
    echo "$tarball"
}

enter_system() {
    local own_display=0 arch release tarball
    if [[ $1 == --own-display ]]; then
        own_display=1
        shift
    fi
    arch=$1 system=$2 release=${3:-bookworm}
    tarball=${4:-$(system_tarball "$arch" "$release")}
    system_archives=$system_cache/apt-archives-$release-$arch
    mkdir -p "$system" "$system_archives/partial"
    # The system's root a mount point of its own, as a system's root is: a program in it that
    # makes a mount namespace (unshare, as the screen-reader check starts Orca) changes the
    # propagation of its root, which the kernel refuses for a folder that is no mount point.
    mount --bind "$system" "$system"
    tar -x -C "$system" -f "$tarball"
    # The system is thrown away after use, so dpkg need not wait for each file to reach the disk
    # (force-unsafe-io: no sync after each unpacked file).
    echo force-unsafe-io >"$system/etc/dpkg/dpkg.cfg.d/nebokal-throwaway"
    system_mounts=("$system/proc" "$system/sys" "$system/dev/pts" "$system/dev/shm" "$system/dev"
        "$system/var/cache/apt/archives" "$system")
    mount -t proc proc "$system/proc"
    mount -t sysfs sysfs "$system/sys"
    mount --bind /dev "$system/dev"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$system/dev/pts"
    # Shared memory of the system's own, which every user may use, as on any Debian system (the
    # machine's /dev holds none of its own: POSIX semaphores, as faketime makes, need it).
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$system/dev/shm"
    if ((!own_display)); then
        mkdir -p "$system/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
        system_mounts=("$system/tmp/.X11-unix" "${system_mounts[@]}")
    fi
    mount --bind "$system_archives" "$system/var/cache/apt/archives"
    cp /etc/resolv.conf "$system/etc/resolv.conf"
}

# Usage: enter_tested_system RELEASE FOLDER. Enters, as enter_system --own-display does, a clean
# amd64 system of RELEASE with everything the README's test command installs (scripts/deps.sh
# test) and ccache, and copies this working tree into its /nebokal as a fresh clone has it (the
# builds left out). That system is kept as a tarball beside the clean one,
# tested-RELEASE-amd64-<key>.tar, the key covering the clean system and the scripts that make it:
# made when missing (a few minutes of installing), unpacked otherwise. Sets system_environment to
# the environment for a command in it (env -i): a user's, with CI's ccache where CI compiles
# through one (its outputs kept in ccache-RELEASE/ beside the tarball). Run from the top of the
# working tree.
enter_tested_system() {
    local release=$1 folder=$2 clean key tested began
    clean=$(system_tarball amd64 "$release")
    key=$(cat - scripts/deps.sh scripts/clean_system.sh <<<"$clean" | sha256sum | cut -c1-12)
    tested=$system_cache/tested-$release-amd64-$key.tar
    if [[ -f $tested ]]; then
        enter_system --own-display amd64 "$folder" "$release" "$tested"
    else
        began=$(seconds)
        enter_system --own-display amd64 "$folder" "$release"
        mkdir -p "$system/nebokal/scripts"
        cp scripts/deps.sh scripts/lib.sh "$system/nebokal/scripts/"
        in_system apt-get update -qq
        in_system bash /nebokal/scripts/deps.sh test
        in_system bash /nebokal/scripts/deps.sh packages ccache
        in_system apt-get clean
        rm -rf "$system/nebokal"
        rm -f "$system_cache/tested-$release-amd64-"*.tar
        # The system without what is mounted in it, packed as the clean one is.
        tar -c -C "$system" --one-file-system -f "$tested.part" .
        mv "$tested.part" "$tested"
        echo "== $release: the test command's packages installed and kept in $(elapsed "$began")"
    fi
    mkdir -p "$system/nebokal"
    tar -c --exclude='./build*' --exclude=./screenshots . | tar -x -C "$system/nebokal"
    system_environment=(HOME=/root LANG=C.UTF-8 CI="${CI:-}" PATH=/usr/sbin:/usr/bin:/sbin:/bin)
    if [[ -n ${CMAKE_CXX_COMPILER_LAUNCHER:-} ]]; then
        mkdir -p "$system_cache/ccache-$release" "$system/root/.cache/ccache"
        mount --bind "$system_cache/ccache-$release" "$system/root/.cache/ccache"
        system_mounts=("$system/root/.cache/ccache" "${system_mounts[@]}")
        system_environment+=(CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
            CCACHE_BASEDIR=/nebokal CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=2G)
    fi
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
