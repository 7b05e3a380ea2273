# shellcheck shell=bash disable=SC2034,SC2154 # uses lib.sh's names; its caller uses the ones it sets
# What tests built with a cross compiler need, made once into the user's cache: GoogleTest built
# from Debian's sources with the target's toolchain, and for mingw-w64 a Wine prefix of its own.
# Sourced by scripts/cross.sh and scripts/windows.sh after scripts/lib.sh; installs no packages
# (they do).
# SPDX-License-Identifier: MIT

# Usage: build_target_gtest TOOLCHAIN_FILE (absolute) NAME [CMAKE_OPTION...]. Sets
# target_gtest_dir, the folder to pass as GTest_DIR.
build_target_gtest() {
    local toolchain=$1 name=$2
    shift 2
    local gtest=$user_cache/googletest-$name
    if [[ ! -f $gtest/lib/cmake/GTest/GTestConfig.cmake ]]; then
        cmake -S /usr/src/googletest -B "$user_cache/googletest-$name-build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" "$@" >/dev/null
        cmake --build "$user_cache/googletest-$name-build" -j2 >/dev/null
        cmake --install "$user_cache/googletest-$name-build" >/dev/null
        rm -rf "$user_cache/googletest-$name-build"
    fi
    target_gtest_dir=$gtest/lib/cmake/GTest
}

# Usage: prepare_mingw_tests TOOLCHAIN_FILE (absolute). Exports NEBOKAL_WINEPREFIX (wine_prefix;
# the toolchain file runs Wine with it) and sets mingw_gtest_dir, the folder to pass as GTest_DIR.
prepare_mingw_tests() {
    wine_prefix
    build_target_gtest "$1" mingw
    mingw_gtest_dir=$target_gtest_dir
}

# How many times keep_wine_server runs its first program before it gives up.
kWineTries=5

# Usage: keep_wine_server. Sets up the Wine prefix when it is new and keeps one Wine server, with
# Wine's own background programs, running for it until stop_wine_server (the caller's EXIT trap).
# Without it, ctest's parallel Wine programs each start and end the server, and one that connects
# just as the server ends fails with "wine client error:0: recvmsg: Connection reset by peer".
# The background programs are started here, on no terminal: started by a test, they would keep
# its output open and ctest would wait for them.
# Then it runs one console program until it answers. Twice in CI from nothing, with the machine
# loaded, one of the first Wine programs after the server started failed in a few hundredths of a
# second without a line of output, before its main(); the tests after it all passed, and it never
# happened alone. A program that fails here says so and is tried again.
keep_wine_server() {
    local wine=(env WINEPREFIX="$NEBOKAL_WINEPREFIX" WINEDEBUG=-all) try
    "${wine[@]}" wineserver -w
    "${wine[@]}" wineserver --persistent
    "${wine[@]}" wineboot </dev/null >/dev/null 2>&1
    for ((try = 1; try <= kWineTries; try++)); do
        if [[ $("${wine[@]}" wine cmd /c echo ready </dev/null 2>&1 | tr -d '\r') == ready ]]; then
            return 0
        fi
        echo "Wine's first program did not answer (try $try of $kWineTries)" >&2
        sleep 1
    done
    echo "Wine runs no program with the prefix $NEBOKAL_WINEPREFIX" >&2
    return 1
}
stop_wine_server() {
    WINEPREFIX=$NEBOKAL_WINEPREFIX wineserver -k 2>/dev/null || true
}
