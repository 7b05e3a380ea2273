#!/usr/bin/env bash
# Makes the Debian package again from the same build tree under another umask and time zone, and
# checks that it is the package made before byte for byte; that every time stamp in it (the
# archive members, the files and folders of both inner archives) is the source's time; that its
# members are written as root's, mode 644, whatever the umask; and that the SHA256SUMS written
# beside it holds its sum.
# Usage: check_deb_repeatable.sh BUILD_DIR WORK_DIR FIRST_PACKAGE SOURCE_DATE_EPOCH
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="check_deb_repeatable.sh BUILD_DIR WORK_DIR FIRST_PACKAGE SOURCE_DATE_EPOCH"
arguments 4 4 "$@"
build=$1 work=$2 first=$3 epoch=$4

rm -rf "$work"
mkdir -p "$work"
(umask 002 && TZ=GMT-14 cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out") \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/nebokal_*_amd64.deb)
failed=0

# ar's listing: mode, owner/group, size, time (to the minute), name.
while read -r mode owner _ month day time year name; do
    when=$(date -u -d "$month $day $year $time" +%s)
    if [[ $mode != rw-r--r-- || $owner != 0/0 || $when != $((epoch - epoch % 60)) ]]; then
        echo "member $name: $mode $owner $(date -u -d "@$when"), not rw-r--r-- 0/0 $(date -u -d "@$epoch")" >&2
        failed=1
    fi
done < <(TZ=UTC ar tv "$deb")

mkdir -p "$work/members"
(cd "$work/members" && ar x "$deb")
for archive in "$work"/members/control.tar.* "$work"/members/data.tar.*; do
    bad=$(tar -tvf "$archive" --full-time --utc | awk -v t="$(date -u -d "@$epoch" '+%F %T')" \
        '($4 " " $5) != t')
    if [[ -n $bad ]]; then
        echo "in $(basename "$archive"), times other than the source's:" >&2
        echo "$bad" >&2
        failed=1
    fi
done

if ! cmp "$first" "$deb"; then
    echo "the package made again under umask 002 and another time zone differs from $first" >&2
    failed=1
fi
if ! (cd "$work/out" && sha256sum --quiet -c SHA256SUMS) || ! grep -q " $(basename "$deb")\$" \
    "$work/out/SHA256SUMS"; then
    echo "SHA256SUMS beside the package does not hold its sum" >&2
    failed=1
fi
((failed == 0)) && echo "made again: the same $(basename "$deb"), every time $(date -u -d "@$epoch")"
exit "$failed"
