#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a throwaway root and compares its
# file list, maintainer and dependencies with what the program needs. The package and the root
# stay in WORK_DIR for the checks that follow.
# Usage: check_deb.sh BUILD_DIR WORK_DIR EXPECTED_FILE_LIST
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="check_deb.sh BUILD_DIR WORK_DIR EXPECTED_FILE_LIST"
arguments 3 3 "$@"
build=$1 work=$2 expected=$3

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/nebokal_*_amd64.deb)
dpkg-deb -x "$deb" "$work/root"

(cd "$work/root" && find . -type f | sort) >"$work/files.txt"
if ! diff -u "$expected" "$work/files.txt"; then
    echo "the package's files differ from $expected" >&2
    exit 1
fi

[[ $(dpkg-deb -f "$deb" Package) == nebokal ]]
# The version says the Debian release the package is built for (this machine's), so that versions
# order rightly across releases.
release=$(. /etc/os-release && echo "$VERSION_ID")
[[ $(dpkg-deb -f "$deb" Version) == "1.0.0.0+deb$release" ]] ||
    { echo "Version is $(dpkg-deb -f "$deb" Version), not 1.0.0.0+deb$release" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed -e 's/ *([^)]*)//g' -e 's/, */\n/g' <<<"$depends")
# Debian 13 renamed the libraries whose interface holds a time_t when it moved to a 64-bit time_t,
# adding t64: libqt6core6 is libqt6core6t64 there.
for needed in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    if ! grep -qxE "${needed//+/\\+}(t64)?" <<<"$names"; then
        echo "Depends lacks $needed: $depends" >&2
        exit 1
    fi
done
[[ $(dpkg-deb -f "$deb" Maintainer) == "Nebokal developers <dev@nebokal.rs>" ]] ||
    { echo "Maintainer is $(dpkg-deb -f "$deb" Maintainer)" >&2; exit 1; }
[[ $(dpkg-deb -f "$deb" Recommends) == qt6-wayland ]] ||
    { echo "Recommends is '$(dpkg-deb -f "$deb" Recommends)', not qt6-wayland" >&2; exit 1; }
[[ -x "$work/root/usr/bin/nebokal" ]]
ln -sf "$(basename "$deb")" "$work/out/nebokal.deb"
echo "package $(basename "$deb") holds $(wc -l <"$work/files.txt") files; Depends: $depends"
