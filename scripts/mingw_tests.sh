# What tests built with mingw-w64 need, made once into the user's cache: a Wine prefix of their
# own and GoogleTest built from Debian's sources with the cross compiler. Sourced by
# scripts/cross.sh and scripts/windows.sh; installs no packages (they do).
# SPDX-License-Identifier: MIT

# Usage: prepare_mingw_tests TOOLCHAIN_FILE (absolute). Exports NEBOKAL_WINEPREFIX (the toolchain
# file runs Wine with it) and sets mingw_gtest_dir, the folder to pass as GTest_DIR.
prepare_mingw_tests() {
    local toolchain=$1
    local cache=${XDG_CACHE_HOME:-$HOME/.cache}/nebokal
    export NEBOKAL_WINEPREFIX=${NEBOKAL_WINEPREFIX:-$cache/wine}
    mkdir -p "$NEBOKAL_WINEPREFIX"
    local gtest=$cache/googletest-mingw
    if [[ ! -f $gtest/lib/cmake/GTest/GTestConfig.cmake ]]; then
        cmake -S /usr/src/googletest -B "$cache/googletest-mingw-build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
        cmake --build "$cache/googletest-mingw-build" -j2 >/dev/null
        cmake --install "$cache/googletest-mingw-build" >/dev/null
    fi
    mingw_gtest_dir=$gtest/lib/cmake/GTest
}
