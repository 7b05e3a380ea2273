#!/usr/bin/env bash
# Makes the folder that a cross build of the program for one of Debian's architectures compiles
# and links against (cmake/toolchain-debian.cmake), and prints its path: the machine's Debian
# release's own packages of that architecture that building the program needs (Qt's development
# files, MPFR, and all they depend on, down to the C library), each unpacked with its control files
# into packages/NAME/ (where dpkg-shlibdeps finds each library's package and symbols), and all of
# them together in root/, the system root the compilers see. Run as root:
#   scripts/target_system.sh ARCH      (release_architectures in scripts/lib.sh, but amd64)
# Nothing is installed on this machine for it: apt works on a state of its own, and the
# packages are only unpacked. The folder is $NEBOKAL_QT_CACHE (default /var/cache/nebokal)/
# debian-ARCH-<key>, the key covering every package's name, version and architecture and this
# script, so it is made again exactly when Debian updates one of them or the way it is made
# changes; older folders of that architecture are removed then.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/target_system.sh ARCH"
arguments 1 1 "$@"
arch=$1
[[ $arch =~ ^[a-z0-9]+$ && $arch != amd64 ]] || usage_error "no Debian architecture to build for: '$arch'"
cache=${NEBOKAL_QT_CACHE:-/var/cache/nebokal}
start=$(seconds)
install_missing dpkg-dev cpio >&2

# What the build needs of the target: Qt's development files and MPFR, with everything they
# depend on. Qt's translation tools come from this machine; of the target's, only the CMake files
# that find them (qt6-tools-dev), without what it depends on.
needs=(qt6-base-dev libmpfr-dev)
alone=(qt6-tools-dev)

state=$cache/apt-$arch
private_apt "$state" "$arch" >&2
# An empty system: apt chooses every package the needs depend on.
: >"$state/status"
apt_state+=(-o Dir::State::status="$state/status")
uris=$({
    apt-get "${apt_state[@]}" install -qq --print-uris --no-install-recommends "${needs[@]}"
    apt-get "${apt_state[@]}" download -qq --print-uris "${alone[@]}"
} | sed -n "s/^'[^']*' \\([^ ]*\\.deb\\) .*/\\1/p" | sort -u)
[[ -n $uris ]] || { echo "apt found no packages for $arch" >&2; exit 1; }
key=$(cat - "$0" <<<"$uris" | sha256sum | cut -c1-12)
system=$cache/debian-$arch-$key
if [[ -f $system/complete ]]; then
    echo "== $arch system: reused $system ($(wc -l <<<"$uris") packages)" >&2
    echo "$system"
    exit 0
fi

rm -rf "$cache/debian-$arch-"*
mkdir -p "$system/packages" "$system/root" "$state/archives/partial"
apt-get "${apt_state[@]}" install -qq --download-only --no-install-recommends -y "${needs[@]}" >&2
(cd "$state/archives" && apt-get "${apt_state[@]}" download -qq "${alone[@]}") >&2
for deb in $uris; do
    name=${deb%%_*}
    dpkg-deb -R "$state/archives/$deb" "$system/packages/$name"
    # The same files, hard-linked, in the shared root; a file that several packages ship (the
    # same in each, as Debian's multi-arch rules ask) is linked once.
    (cd "$system/packages/$name" && find . -path ./DEBIAN -prune -o ! -type d -print |
        cpio --quiet -pdlu "$system/root")
done
# Qt's tools are the build machine's, as in a Debian multiarch cross build, where they come from
# this machine's architecture: the target's CMake files find them under the system root.
for tool in /usr/lib/qt6/bin/* /usr/lib/qt6/libexec/*; do
    mkdir -p "$system/root$(dirname "$tool")"
    ln -sfn "$tool" "$system/root$tool"
done
# The compilers' own C++ and C library headers are not in the target's root: Debian's cross
# compilers keep them in /usr/TRIPLE, which they look for under the system root.
triple=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
ln -s "/usr/$triple" "$system/root/usr/$triple"
rm -f "$state/archives"/*.deb
echo "$uris" >"$system/complete"
echo "== $arch system: $(wc -l <<<"$uris") packages, $(du -sh "$system" | cut -f1), $(elapsed "$start")" >&2
echo "$system"
