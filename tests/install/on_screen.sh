# shellcheck shell=bash
# A built or installed program started on a screen of its own (../support/screen.sh: Xvfb with
# openbox), as a user starts it from the desktop. Sourced by the checks of this folder; it starts
# nothing by itself.
#   start_on_screen PROGRAM WORK  starts the screen and the program (its output in WORK/out and
#                                 WORK/err), sets program_pid, and sets launcher to the id of the
#                                 program's launcher window once that window is on the screen
#                                 (empty when none showed within 10 s)
#   stop_on_screen                ends the program, if it still runs, and the screen
# SPDX-License-Identifier: MIT

# shellcheck source=../support/screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/screen.sh"

start_on_screen() {
    local program=$1 work=$2
    start_screen "$work/screen"
    # Under AddressSanitizer: libxkbcommon-x11 hands strndup() a name that has no terminator, with
    # its length, which strndup allows; the strict string check asks for a terminator and would
    # stop the program inside that system library, so it is off for this program.
    if [[ -n ${ASAN_OPTIONS:-} ]]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    fi
    mkdir -m 0700 "$work/runtime"
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
        "$program" >"$work/out" 2>"$work/err" &
    program_pid=$!
    launcher=
    local _
    for _ in $(seq 100); do
        # Qt's hidden leader window bears the title too, but no class: "Nebokal": (). awk reads
        # the whole tree: stopping early would end xwininfo on a broken pipe.
        launcher=$(xwininfo -root -tree |
            awk '$2 == "\"Nebokal\":" && $3 != "()" && !found { print $1; found = 1 }')
        if [[ -n $launcher && $(xwininfo -id "$launcher") == *'Map State: IsViewable'* ]]; then
            return 0
        fi
        launcher=
        sleep 0.1
    done
}

stop_on_screen() {
    kill "${program_pid:-}" 2>/dev/null || true
    stop_screen
}
