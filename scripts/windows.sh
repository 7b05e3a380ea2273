#!/usr/bin/env bash
# Makes Nebokal for Windows x86-64 from Debian packages and Debian's Qt source only, and tries it
# under Wine. Run as root (it installs what it needs):
#   scripts/windows.sh qt     only the static Qt 6 for mingw-w64 (built once, then reused)
#   scripts/windows.sh [all]  Qt, then nebokal.exe, the portable zip and the NSIS installer in
#                             build-windows-gui/, and the checks of them under Wine on Xvfb
#   scripts/windows.sh qt-dir prints the folder of the matching Qt when it is built, and fails
#                             otherwise (builds nothing)
#   scripts/windows.sh qt-configure
#                             the way to that Qt from nothing, up to and including Qt's configure
#                             step, in a scratch folder that it then removes (about a minute):
#                             CI runs it every time, so that a fault on that way fails CI even
#                             when the Qt comes from the cache
# The Qt goes to a cache folder outside the clone, $NEBOKAL_QT_CACHE (default
# /var/cache/nebokal), in qt-mingw-<key>: the key covers the Qt source version, the configure
# options, the patches in cmake/qt-patches/, the toolchain file (without its comments) and the
# compiler version, so the folder is reused exactly when all of them match. It does not build
# Qt's examples, tests or any module beyond Core, Gui, Widgets and Test. With
# NEBOKAL_QT_CACHE_ONLY=1 it builds no Qt: without a matching one it says so, adds the same line
# to the file $NEBOKAL_LEFT_OUT names (if any), and does nothing.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source "$root/scripts/lib.sh"
usage="scripts/windows.sh [all | qt | qt-dir | qt-configure]"
arguments 0 1 "$@"
what=${1:-all}
case $what in
qt | qt-dir | qt-configure | all) ;;
*) usage_error ;;
esac
cache=${NEBOKAL_QT_CACHE:-/var/cache/nebokal}
toolchain=$root/cmake/toolchain-x86_64-w64-mingw32.cmake
start=$(seconds)
# shellcheck source=mingw_tests.sh
source "$root/scripts/mingw_tests.sh"

# The static Qt, with only what Nebokal's windows and their tests use: the modules Core, Gui,
# Widgets and Test; the windows and offscreen platform plugins, the ico image plugin (the start-up
# test reads the icon file with it) and the windowsvista style. Debian's own patch series is
# applied by `apt-get source`; the patches of cmake/qt-patches/ go on top (0002 leaves out the
# minimal platform plugin). What is left out, and why (docs/windows.md has what each part saves
# of the build's time):
qt_options=(-xplatform win32-g++ -qt-host-path /usr -release -static -static-runtime
    -nomake examples -nomake tests -no-pkg-config
    # Optimised for size: Qt's own -O3 for Core and Gui takes longest to compile, and nothing
    # the program does waits on Qt's speed.
    -optimize-size
    # Modules and libraries the program does not use. HarfBuzz: the windows show Latin script
    # only, which Qt lays out itself, with kerning.
    -no-opengl -no-dbus -no-feature-vulkan -no-feature-sql -no-feature-network
    -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-libjpeg -no-gif -no-zstd
    -no-harfbuzz -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-textodfwriter -no-feature-pdf -no-feature-movie
    # Direct2D: Debian 12's mingw-w64 headers lack parts of it. Tablet events: Debian's source
    # leaves out the wintab headers.
    -no-feature-direct2d -no-feature-tabletevent
    # Widgets and dialogs no window has: labels, buttons, radio buttons, group boxes, an entry
    # field, context menus, message boxes and scroll areas (with their scroll bars) are all. The
    # windowsvista style, which gives the windows the look of the system's own, also draws tab
    # bars, item views, combo and spin boxes, tool and menu bars and the input dialog, so those
    # stay.
    -no-feature-graphicsview -no-feature-columnview -no-feature-treewidget
    -no-feature-listwidget -no-feature-tablewidget -no-feature-mdiarea -no-feature-calendarwidget
    -no-feature-datetimeedit -no-feature-dockwidget -no-feature-statusbar -no-feature-textbrowser
    -no-feature-fontcombobox -no-feature-completer -no-feature-toolbox -no-feature-splitter
    -no-feature-progressbar -no-feature-sizegrip -no-feature-dial -no-feature-lcdnumber
    -no-feature-keysequenceedit -no-feature-commandlinkbutton -no-feature-splashscreen
    -no-feature-syntaxhighlighter -no-feature-datawidgetmapper -no-feature-undoview
    -no-feature-undostack -no-feature-undocommand -no-feature-undogroup -no-feature-wizard
    -no-feature-filedialog -no-feature-colordialog -no-feature-fontdialog
    -no-feature-errormessage -no-feature-progressdialog -no-feature-filesystemmodel
    -no-feature-whatsthis -no-feature-style-fusion -no-feature-style-stylesheet
    # Services of the system the program never asks for.
    -no-feature-sessionmanager -no-feature-systemtrayicon -no-feature-mimetype
    -no-feature-sharedmemory -no-feature-systemsemaphore -no-feature-process
    -no-feature-filesystemwatcher -no-feature-cborstreamwriter -no-feature-imageformat_ppm
    -no-feature-imageformat_xbm
    -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-doubleconversion)
# Sets $version to the Qt source version, $qt_key to the key of these options, patches and
# compiler, and $qt to the cache folder of the Qt they make.
qt_folder() {
    install_missing dpkg-dev qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix \
        cmake ninja-build time xz-utils
    version=$(dpkg-query -W -f='${source:Version}' "qt6-base-dev:$(dpkg --print-architecture)")
    qt_key=$({
        echo "qt6-base $version"
        printf '%s\n' "${qt_options[@]}"
        grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$toolchain"
        x86_64-w64-mingw32-g++-posix --version | head -1
        x86_64-w64-mingw32-gcc-posix -dumpfullversion
        dpkg-query -W -f='${Version}\n' mingw-w64-x86-64-dev
        cat "$root"/cmake/qt-patches/*.patch
    } | sha256sum | cut -c1-12)
    qt=$cache/qt-mingw-$qt_key
}
# Usage: configure_qt WORK PREFIX. The way to a Qt from nothing, up to its configure step: Qt's
# source fetched into WORK/src, with the patches of cmake/qt-patches/ on top, configured for PREFIX
# into WORK/build (log: WORK/build.log). WORK is made anew. Needs qt_folder first.
configure_qt() {
    local work=$1 prefix=$2 began
    rm -rf "$work"
    mkdir -p "$work/build"
    began=$(seconds)
    # Debian's qt6-base source of the installed Qt host tools' version.
    debian_sources "$work/fetch" "qt6-base=$version"
    mv "$work/fetch"/qt6-base-*/ "$work/src"
    rm -rf "$work/fetch"
    local patch
    for patch in "$root"/cmake/qt-patches/*.patch; do
        echo "Applying $(basename "$patch")"
        patch -d "$work/src" -p1 --forward --quiet <"$patch"
    done
    echo "source: $(elapsed "$began")"
    began=$(seconds)
    if ! (cd "$work/build" && "$work/src/configure" "${qt_options[@]}" -prefix "$prefix" -- \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DNEBOKAL_TARGET_EMULATOR=OFF \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$work/build.log" 2>&1; then
        tail -40 "$work/build.log" >&2
        echo "Qt's configure failed; its log: $work/build.log" >&2
        return 1
    fi
    echo "configure: $(elapsed "$began")"
}
make_qt() {
    qt_folder
    if [[ -f $qt/lib/cmake/Qt6/Qt6Config.cmake ]]; then
        echo "== Qt $version for mingw-w64: reused $qt"
        return
    fi
    if [[ ${NEBOKAL_QT_CACHE_ONLY:-0} == 1 ]]; then
        left_out "the Windows program, its packages and their checks under Wine: no Qt in $qt \
(NEBOKAL_QT_CACHE_ONLY=1; scripts/windows.sh qt makes the Qt)"
        exit 0
    fi
    local lock=$cache/qt-build.lock
    mkdir -p "$cache"
    exec 9>"$lock"
    flock -n 9 || { echo "Another Qt build is running ($lock); wait for it." >&2; exit 1; }

    local work=$cache/qt-work-$qt_key
    echo "== Qt $version for mingw-w64 into $qt (log: $work/build.log)"
    local began
    began=$(seconds)
    configure_qt "$work" "$qt"
    if ! /usr/bin/time -f '%e s, peak %M KB' -o "$work/time.txt" \
        cmake --build "$work/build" --parallel 2 >>"$work/build.log" 2>&1; then
        tail -40 "$work/build.log" >&2
        echo "Qt's build failed; its log: $work/build.log" >&2
        exit 1
    fi
    echo "build: $(cat "$work/time.txt"), build folder $(du -sh "$work/build" | cut -f1)"
    cmake --install "$work/build" >>"$work/build.log" 2>&1
    echo "install: $(du -sh "$qt" | cut -f1)"
    cp "$work/build.log" "$work/time.txt" "$qt/"
    rm -rf "$work"
    echo "== Qt ready: $(elapsed "$began")"
}

if [[ $what == qt-configure ]]; then
    qt_folder
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    echo "== the way to Qt $version for mingw-w64 from nothing, up to its configure step," \
        "in $scratch"
    configure_qt "$scratch/qt" "$scratch/prefix"
    echo "== done: $(elapsed "$start")"
    exit 0
fi
if [[ $what == qt-dir ]]; then
    qt_folder >&2
    [[ -f $qt/lib/cmake/Qt6/Qt6Config.cmake ]] || exit 1
    echo "$qt"
    exit 0
fi
make_qt
[[ $what == qt ]] && exit 0

# The program and its packages, built against that Qt, with the window tests.
bash scripts/deps.sh build
install_missing g++-mingw-w64-x86-64-posix wine wine64 googletest nsis xvfb xauth openbox \
    xdotool xclip imagemagick x11-utils python3
prepare_mingw_tests "$toolchain"
echo "== packages ready: $(elapsed "$start")"

build="build-windows-gui"
began=$(seconds)
# The "windows-gui" preset: Qt's toolchain file adds the Qt folder to the places searched and
# loads ours.
export NEBOKAL_QT_MINGW=$qt
cmake --preset windows-gui -DGTest_DIR="$mingw_gtest_dir" >/dev/null
cmake --build --preset windows-gui
echo "== build: $(elapsed "$began")"

# The window tests (Qt offscreen, as on Linux), then the program, its packages and the installer
# on the windows platform plugin under Wine. The core tests run in scripts/cross.sh windows.
# Wine wants an X display even for Qt's offscreen platform: the tests' own screen.
began=$(seconds)
# shellcheck source=../tests/support/screen.sh
source "$root/tests/support/screen.sh"
start_screen "$root/$build/screen"
keep_wine_server
trap 'stop_screen; stop_wine_server' EXIT
checked_ctest "$build/junit-gui.xml" --preset windows-gui -L gui
stop_screen
stop_wine_server
echo "== window tests under Wine: $(elapsed "$began")"
began=$(seconds)
checked_ctest "$build/junit-wine.xml" --preset windows-gui -L wine
echo "== Windows program, packages and installer under Wine: $(elapsed "$began")"
echo "made: $build/nebokal.exe, $build/tests/wine/packages/nebokal-*-win64.{zip,exe}"
echo "screens: $build/tests/wine/program/temperature-100F.png"
echo "         $build/tests/wine/installer/installed.png"
echo "== total: $(elapsed "$start")"
