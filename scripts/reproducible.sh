#!/usr/bin/env bash
# Builds one commit twice and checks that both builds give the same bytes: the Debian package and
# the program in it (with --all-architectures, those of every architecture of the machine's
# Debian release, as scripts/packages.sh makes them; with --architecture ARCH, given once for
# each, those of the architectures given), and, when the static Qt for mingw-w64 of scripts/windows.sh is
# in its cache, nebokal.exe, the portable zip and the installer. Run as root (it installs what it
# needs):
#   scripts/reproducible.sh [--all-architectures | --architecture ARCH...] [--first-built]
#                           [--second-only | --second-built] [COMMIT]
#                           (default: HEAD; uncommitted changes are not built)
# On Debian 13, from a Debian 12 machine, in a clean Debian 13 system (the Windows files are
# Debian 12's and are left out there):
#   scripts/release_test.sh trixie scripts/reproducible.sh --architecture amd64 --architecture armhf
# --first-built takes the Debian packages that scripts/packages.sh made in this clone as the first
# build (CI makes them just before, from the same commit): the clone must be at COMMIT with no
# change to a tracked file. Only the Windows files are then built for the first build, in the clone.
# --second-only makes the second build alone and stops; a later run with --second-built (and the
# same architectures and commit) takes it, makes the first build and compares. CI makes the second
# build early, at low priority, on the time the other steps leave the processors idle.
# Each build is a clean clone of the commit, built with the "release" and "windows-release" presets
# (CMakePresets.json; "debian-package" for the architectures other than amd64), with nothing set
# by hand: the time stamps come from the commit. The first build uses the caller's compiler cache
# when CMAKE_CXX_COMPILER_LAUNCHER names one (CI's): a cached object is what an earlier compile of
# the same source gave, so a compiler that gave other bytes each time still shows. The second
# build differs from the first in what Debian's reprotest varies: its folder (a longer path), the
# clock (a day later, through faketime), the time zone, the locale, the umask, the user (a user id
# of its own, through setpriv) and the host name (a UTS namespace of its own). Any difference is explained by
# diffoscope, whose report goes to <work>/diffoscope-<file>.txt; the script then fails, naming the
# files that differ. The work folder is $NEBOKAL_REPRO_DIR (default build-reproducible/), or a
# folder of this clone's own in /var/tmp when the second build's user could not reach that one.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source "$root/scripts/lib.sh"
usage="scripts/reproducible.sh [--all-architectures | --architecture ARCH...] [--first-built] [--second-only | --second-built] [COMMIT]"
architectures=(amd64)
given=()
first_built=0
# Which part of the work this run does: both builds and the comparison, the second build alone,
# or the first build and the comparison with a second build made before.
part=all
while [[ ${1:-} == --* ]]; do
    case $1 in
        --all-architectures) architectures=("${debian_architectures[@]}") ;;
        --architecture)
            (($# >= 2)) || usage_error
            known_architecture "$(machine_release)" "$2"
            given+=("$2")
            shift
            ;;
        --first-built) first_built=1 ;;
        --second-only) [[ $part == all ]] || usage_error; part=second ;;
        --second-built) [[ $part == all ]] || usage_error; part=first ;;
        *) usage_error "unknown option $1" ;;
    esac
    shift
done
arguments 0 1 "$@"
# amd64, the machine's own, first: the rest are built with the cross compilers.
if ((${#given[@]})); then
    architectures=(amd64)
    for arch in "${given[@]}"; do
        [[ " ${architectures[*]} " == *" $arch "* ]] || architectures+=("$arch")
    done
fi
start=$(seconds)

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
work=${NEBOKAL_REPRO_DIR:-$root/build-reproducible}
other_user=4242

bash scripts/deps.sh build
install_missing git faketime diffoscope-minimal strip-nondeterminism util-linux coreutils dpkg-dev
# Every other architecture's packages and cross compiler, as scripts/packages.sh has them.
foreign=()
for arch in "${architectures[@]:1}"; do
    install_missing "g++-$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)"
    foreign+=("$arch=$(bash scripts/target_system.sh "$arch")")
done
windows=0
if qt=$(bash scripts/windows.sh qt-dir 2>/dev/null); then
    windows=1
    install_missing g++-mingw-w64-x86-64-posix nsis
else
    left_out "the reproducibility of the Windows files: no static Qt for mingw-w64 in the cache \
(scripts/windows.sh qt makes it)"
fi

# The second build's locale: one whose decimal point is ',' where the machine has it.
other_locale=C
if grep -qix 'de_DE\.utf-\?8' <<<"$(locale -a 2>/dev/null)"; then
    other_locale=de_DE.UTF-8
fi

# The second build runs as another user, who must be able to reach its folder: a clone inside a
# folder only its owner may enter (mktemp -d makes such folders) builds in a folder of its own,
# named after the clone, so that a run with --second-built finds what --second-only made.
mkdir -p "$work"
if ! setpriv --reuid="$other_user" --regid="$other_user" --clear-groups test -x "$work"; then
    rmdir "$work" 2>/dev/null || true
    work=/var/tmp/nebokal-reproducible-$(sha256sum <<<"$root" | cut -c1-12)
    mkdir -p "$work"
    chmod 0755 "$work"
    echo "== $other_user cannot reach the clone's folder: the builds are made in $work"
    temporary_work=1
fi
first=$work/a/nebokal
second=$work/second-build-in-a-longer-folder/nebokal-source
# What the second build was made of, written when it is complete: the commit, the architectures
# and whether the Windows files are in it.
second_made="$commit ${architectures[*]} windows=$windows"
if [[ $part == first ]]; then
    [[ -f $work/second-built && $(cat "$work/second-built") == "$second_made" ]] || {
        echo "--second-built: no second build of $second_made in $work" \
            "(scripts/reproducible.sh --second-only makes it)" >&2
        exit 1
    }
    # Everything but the second build is made afresh.
    find "$work" -mindepth 1 -maxdepth 1 ! -name second-build-in-a-longer-folder \
        ! -name second-built ! -name home-b -exec rm -rf {} +
    trees=("$first")
else
    find "$work" -mindepth 1 -delete
    trees=("$first" "$second")
    [[ $part == second ]] && trees=("$second")
fi
if ((first_built)) && [[ $part != second ]]; then
    # The first build is this clone's: it must be the commit, and its packages must be there.
    [[ $(git rev-parse HEAD) == "$commit" && -z $(git status --porcelain --untracked-files=no) ]] ||
        { echo "--first-built: this clone is not at $commit without changes" >&2; exit 1; }
    for arch in "${architectures[@]}"; do package_file "$arch" >/dev/null; done
    first=$root
    trees=("${trees[@]:1}")
fi
for tree in "${trees[@]}"; do
    mkdir -p "$(dirname "$tree")"
    git clone -q --no-hardlinks --no-checkout "$root" "$tree"
    git -C "$tree" checkout -q --detach "$commit"
done
mkdir -p "$work/home-a" "$work/home-b"
if [[ $part != first ]]; then
    chown -R "$other_user:$other_user" "$(dirname "$second")" "$work/home-b"
fi

# The commands of one build, run in its tree. The Windows build makes only the program and its
# packages; its Qt and compilers are the machine's, the same for both builds.
# shellcheck disable=SC2016 # expanded by the build's shell
steps='set -euo pipefail
: >"$NEBOKAL_BUILD_LOG"
if [[ -z ${NEBOKAL_DEBIAN_BUILT:-} ]]; then
    cmake --workflow --preset release >>"$NEBOKAL_BUILD_LOG"
    for target in ${NEBOKAL_FOREIGN//,/ }; do
        NEBOKAL_DEBIAN_ARCH=${target%%=*} NEBOKAL_TARGET_SYSTEM=${target#*=} \
            cmake --workflow --preset debian-package >>"$NEBOKAL_BUILD_LOG"
    done
fi
if [[ -n $NEBOKAL_QT_MINGW ]]; then
    cmake --preset windows-release >>"$NEBOKAL_BUILD_LOG"
    cmake --build --preset windows-release >>"$NEBOKAL_BUILD_LOG"
    cpack --preset windows-release >>"$NEBOKAL_BUILD_LOG"
fi'
qt_for_build=""
((windows)) && qt_for_build=$qt

# A clean environment for each build: only what is given here reaches it (no compiler cache,
# no SOURCE_DATE_EPOCH of the caller's).
build_env() { # HOME TZ LOCALE [VARIABLE=VALUE...]
    echo env -i "PATH=/usr/sbin:/usr/bin:/sbin:/bin" "HOME=$1" "TZ=$2" "LANG=$3" "LC_ALL=$3" \
        "NEBOKAL_QT_MINGW=$qt_for_build" "NEBOKAL_FOREIGN=$(IFS=,; echo "${foreign[*]}")" "${@:4}"
}
# The caller's compiler cache, for the first build.
cached=()
if [[ ${CMAKE_CXX_COMPILER_LAUNCHER:-} == ccache ]]; then
    cached=(CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
        "CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="$first" CCACHE_NOHASHDIR=1)
fi

if [[ $part != second ]]; then
    began=$(seconds)
    first_log=$work/first-build.log
    if ((first_built)); then
        echo "== first build: the Debian packages this clone has, $first; the rest made there" \
            "(root, $(hostname), TZ GMT+12, C.UTF-8, umask 022)"
        cached+=(NEBOKAL_DEBIAN_BUILT=1)
    else
        echo "== first build: $first (root, $(hostname), TZ GMT+12, C.UTF-8, umask 022)"
    fi
    (cd "$first" && umask 022 && $(build_env "$work/home-a" GMT+12 C.UTF-8 \
        NEBOKAL_BUILD_LOG="$first_log" "${cached[@]}") bash -c "$steps") ||
        { tail -30 "$first_log"; exit 1; }
    echo "   $(elapsed "$began")"
fi

if [[ $part == first ]]; then
    echo "== second build: made before, in $second"
else
    began=$(seconds)
    echo "== second build: $second (user $other_user, host nebokal-other, a day later," \
    "TZ GMT-14, $other_locale, umask 002)"
    # The clock a day ahead for the build's programs, as a later build would see it: the
    # monotonic clock stays true, for the programs that time themselves, and files keep the times
    # they have (faketime would otherwise shift every file's time it reports too).
    (cd "$second" && umask 002 && unshare --uts bash -c "hostname nebokal-other && exec setpriv \
        --reuid=$other_user --regid=$other_user --clear-groups \
        $(build_env "$work/home-b" GMT-14 "$other_locale" NEBOKAL_BUILD_LOG="$second/build.log") \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
        faketime -f +1d bash -c '$steps'") ||
        { tail -30 "$second/build.log"; exit 1; }
    echo "   $(elapsed "$began")"
    echo "$second_made" >"$work/second-built"
fi
if [[ $part == second ]]; then
    echo "== total: $(elapsed "$start"); the second build is in $second, for a run with --second-built"
    exit 0
fi

# The files to compare, as pairs of paths relative to each tree; the program is taken out of each
# package.
files=()
for arch in "${architectures[@]}"; do
    folder=$(package_folder "$arch")
    for tree in "$first" "$second"; do
        mkdir -p "$tree/build-unpacked-$arch"
        dpkg-deb --fsys-tarfile "$tree/$folder"/nebokal_*_"$arch".deb |
            tar -x -C "$tree/build-unpacked-$arch" ./usr/bin/nebokal
    done
    files+=("$folder/nebokal_*_$arch.deb" "build-unpacked-$arch/usr/bin/nebokal" "$folder/SHA256SUMS")
done
if ((windows)); then
    files+=(build-windows-release/nebokal.exe build-windows-release/package/nebokal-*-win64.zip
        build-windows-release/package/nebokal-*-win64.exe build-windows-release/package/SHA256SUMS)
fi

differing=()
for pattern in "${files[@]}"; do
    # The pattern names one file in each tree.
    # shellcheck disable=SC2086
    a=$(cd "$first" && ls $pattern 2>/dev/null) || a=""
    # shellcheck disable=SC2086
    b=$(cd "$second" && ls $pattern 2>/dev/null) || b=""
    if [[ -z $a || -z $b ]]; then
        echo "MISSING  $pattern (first build: ${a:-none}, second: ${b:-none})"
        differing+=("$pattern")
        continue
    fi
    sum_a=$(sha256sum "$first/$a" | cut -d' ' -f1)
    sum_b=$(sha256sum "$second/$b" | cut -d' ' -f1)
    if [[ $a == "$b" && $sum_a == "$sum_b" ]]; then
        echo "same     $sum_a  $a"
    else
        echo "DIFFERS  $sum_a  $a"
        echo "         $sum_b  $b"
        report=$work/diffoscope-$(basename "$a").txt
        # Without the disassembly and debug information listings, which take minutes on the
        # Windows program and only follow from differences the other listings show.
        timeout 600 diffoscope --timeout 300 --exclude-command '^objdump.*--disassemble' \
            --exclude-command '^readelf.*--debug-dump' --text "$report" \
            "$first/$a" "$second/$b" >/dev/null 2>&1 || true
        if [[ -f $report ]]; then
            head -60 "$report" | sed 's/^/    /'
        fi
        differing+=("$a")
    fi
done
echo "== total: $(elapsed "$start")"
if ((${#differing[@]})); then
    echo "Not reproducible: ${differing[*]} (diffoscope's reports: $work/diffoscope-*.txt)" >&2
    exit 1
fi
echo "Reproducible: both builds of $commit give the same bytes."
# Nothing to look into: the folder outside the clone goes.
if ((${temporary_work:-0})); then
    rm -rf "$work"
fi
