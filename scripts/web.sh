#!/usr/bin/env bash
# Makes Nebokal's browser edition with Debian's emscripten: the core compiled to WebAssembly with
# the wasm GMP and MPFR it calls, built from Debian's sources. Run as root (it installs what it
# needs):
#   scripts/web.sh [all]  build-web/site/ (the static site) and build-web/nebokal.html (the whole
#                         site in one file, for file://)
#   scripts/web.sh test   the same, then its tests (ctest label web, and the core's tests under
#                         node): puppeteer-core from npm drives Debian's Chromium
#   scripts/web.sh deps   only the wasm GMP and MPFR (built once, then reused)
#   scripts/web.sh deps-dir
#                         prints the folder of the matching GMP and MPFR when they are built, and
#                         fails otherwise (builds nothing)
#   scripts/web.sh deps-configure
#                         the way to them from nothing, up to and including GMP's configure step,
#                         in a scratch folder that it then removes: CI runs it every time, so that
#                         a fault on that way fails CI even when they come from the cache
# GMP and MPFR go to a cache folder outside the clone, $NEBOKAL_WEB_CACHE (default
# /var/cache/nebokal), in web-mpfr-<key>: the key covers the emscripten version, the GMP and MPFR
# source versions (those of Debian's libgmp-dev and libmpfr-dev) and the way they are built here,
# so the folder is reused exactly when all of them match. The page's texts come from the desktop
# program's windows, through a tool of the desktop build in build/ (the dev preset).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source "$root/scripts/lib.sh"
usage="scripts/web.sh [all | test | deps | deps-dir | deps-configure]"
arguments 0 1 "$@"
what=${1:-all}
case $what in
all | test | deps | deps-dir | deps-configure) ;;
*) usage_error ;;
esac
cache=${NEBOKAL_WEB_CACHE:-/var/cache/nebokal}
start=$(seconds)
jobs=$(nproc)

install_missing emscripten dpkg-dev m4 libgmp-dev libmpfr-dev python3
# emcc finds its JavaScript modules in Debian's folder, whichever node runs it.
export NODE_PATH=/usr/share/nodejs

# How GMP and MPFR are configured: C only, no assembly, static, for emscripten's wasm32.
gmp_options=(--disable-assembly --host=none --build=x86_64-pc-linux-gnu --disable-shared
    --disable-cxx CFLAGS=-O2)
mpfr_options=(--host=wasm32-unknown-emscripten --build=x86_64-pc-linux-gnu --disable-shared
    CFLAGS=-O2)
# Sets $gmp_version and $mpfr_version to the source versions, $deps_key to the key of them, the
# compiler and this way of building, and $deps to the cache folder they make.
deps_folder() {
    gmp_version=$(dpkg-query -W -f='${source:Version}' "libgmp-dev:$(dpkg --print-architecture)")
    mpfr_version=$(dpkg-query -W -f='${source:Version}' "libmpfr-dev:$(dpkg --print-architecture)")
    deps_key=$({
        echo "gmp $gmp_version mpfr4 $mpfr_version"
        emcc --version | head -1
        printf '%s\n' "${gmp_options[@]}" "${mpfr_options[@]}"
        declare -f fetch_sources configure_gmp build_deps
    } | sha256sum | cut -c1-12)
    deps=$cache/web-mpfr-$deps_key
}
# Usage: fetch_sources WORK. Debian's gmp and mpfr4 sources of those versions, with Debian's
# patches, in WORK/gmp and WORK/mpfr.
fetch_sources() {
    local work=$1
    debian_sources "$work/fetch" "gmp=$gmp_version" "mpfr4=$mpfr_version"
    mv "$work/fetch"/gmp-*/ "$work/gmp"
    mv "$work/fetch"/mpfr4-*/ "$work/mpfr"
    rm -rf "$work/fetch"
}
# Usage: configure_gmp WORK PREFIX. Debian's patch takes GMP's manual out of configure.ac
# without making configure again, which then looks for the manual's Makefile.in: the manual is
# taken out of configure and the top Makefile.in too.
configure_gmp() {
    local work=$1 prefix=$2
    sed -i 's| doc/Makefile||' "$work/gmp/configure"
    sed -i 's/^\(SUBDIRS = .*\) doc$/\1/' "$work/gmp/Makefile.in"
    if ! (cd "$work/gmp" && emconfigure ./configure "${gmp_options[@]}" --prefix="$prefix") \
        >"$work/gmp.log" 2>&1; then
        tail -30 "$work/gmp.log" >&2
        echo "GMP's configure failed; its log: $work/gmp.log" >&2
        return 1
    fi
}
# Usage: build_deps WORK PREFIX. GMP, then MPFR on it, into PREFIX (logs in WORK).
build_deps() {
    local work=$1 prefix=$2
    configure_gmp "$work" "$prefix"
    (cd "$work/gmp" && emmake make -j"$jobs" && emmake make install) >>"$work/gmp.log" 2>&1 || {
        tail -30 "$work/gmp.log" >&2
        echo "GMP's build failed; its log: $work/gmp.log" >&2
        return 1
    }
    (cd "$work/mpfr" && emconfigure ./configure "${mpfr_options[@]}" --with-gmp="$prefix" \
        --prefix="$prefix" && emmake make -C src -j"$jobs" && emmake make -C src install) \
        >"$work/mpfr.log" 2>&1 || {
        tail -30 "$work/mpfr.log" >&2
        echo "MPFR's build failed; its log: $work/mpfr.log" >&2
        return 1
    }
}
make_deps() {
    deps_folder
    if [[ -f $deps/lib/libmpfr.a && -f $deps/lib/libgmp.a ]]; then
        echo "== wasm GMP $gmp_version and MPFR $mpfr_version: reused $deps"
        return
    fi
    mkdir -p "$cache"
    exec 8>"$cache/web-mpfr.lock"
    flock -n 8 || { echo "Another wasm MPFR build is running; wait for it." >&2; exit 1; }
    local work=$cache/web-mpfr-work-$deps_key began
    began=$(seconds)
    echo "== wasm GMP $gmp_version and MPFR $mpfr_version into $deps"
    rm -rf "$work" "$deps.partial"
    fetch_sources "$work"
    build_deps "$work" "$deps.partial"
    mv "$deps.partial" "$deps"
    rm -rf "$work"
    echo "== wasm GMP and MPFR ready: $(elapsed "$began")"
}

if [[ $what == deps-configure ]]; then
    deps_folder
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    echo "== the way to wasm GMP and MPFR from nothing, up to GMP's configure step, in $scratch"
    fetch_sources "$scratch"
    configure_gmp "$scratch" "$scratch/prefix"
    echo "== done: $(elapsed "$start")"
    exit 0
fi
if [[ $what == deps-dir ]]; then
    deps_folder
    [[ -f $deps/lib/libmpfr.a && -f $deps/lib/libgmp.a ]] || exit 1
    echo "$deps"
    exit 0
fi
make_deps
[[ $what == deps ]] && exit 0

# What the desktop build and the tests need (the web build has its tests: the screen reader's
# among them), and Debian's Chromium for them.
bash scripts/deps.sh test
install_missing chromium
# The texts of the windows, from the desktop build.
[[ -f build/CMakeCache.txt ]] || cmake --preset dev >/dev/null
cmake --build --preset dev --target nebokal_web_texts
# The module and the site.
began=$(seconds)
export NEBOKAL_WEB_DEPS=$deps
cmake --preset web -DNEBOKAL_WEB_TEXTS_TOOL="$root/build/web/nebokal_web_texts" >/dev/null
cmake --build --preset web
echo "== site in build-web/site, single file build-web/nebokal.html: $(elapsed "$began")"
[[ $what == all ]] && exit 0

# The browser test's driver from npm (the lock file pins it).
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
checked_ctest build-web/junit.xml --preset web
echo "== done: $(elapsed "$start")"
