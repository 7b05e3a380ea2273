#!/usr/bin/env bash
# Runs the program's windows as an X11 client under a real window manager, openbox on Xvfb
# (tests/support/screen.sh): what only a window manager shows, such as a minimised window coming
# back when shown again and a closed window shown again at the place the user moved it to, besides
# the checks the Wayland run makes. Then, on a screen with no window manager, that a window asked
# for again comes to the front all the same: nothing else raises it there. Logs go to OUTDIR.
# Usage: scripts/x11_check.sh [SESSION_TESTS] [OUTDIR]
#        (SESSION_TESTS defaults to build/tests/sessions/session_tests, from scripts/test.sh;
#        needs Xvfb, openbox, xprop, xwininfo and xdotool: bash scripts/deps.sh test)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/x11_check.sh [SESSION_TESTS] [OUTDIR]"
session_arguments screenshots/x11 "$@"

# shellcheck source=../tests/support/screen.sh
source tests/support/screen.sh
work=$(mktemp -d)
trap 'stop_screen; rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
start_screen "$out"
# Under AddressSanitizer: libxkbcommon-x11 hands strndup() a name without a terminator, with its
# length, which strndup allows; the strict string check would stop the program inside that
# system library.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
session() {
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb NEBOKAL_SESSION_PLATFORM=xcb LANG=C.UTF-8 \
        LC_ALL=C.UTF-8 QT_FATAL_WARNINGS=1 XDG_RUNTIME_DIR="$work/runtime" "$tests" "$@"
}
session
stop_screen
start_bare_screen "$out/no-window-manager"
session openWindowComesToTheFront
