# shellcheck shell=bash
# A screen of its own for the checks and scripts that need a real X desktop: Xvfb on a free display
# with openbox as the window manager. Sourced; it starts nothing by itself.
#   start_screen FOLDER [WIDTHxHEIGHT [XVFB_OPTION...]]
#                        starts both on a screen of that size (default 800x600, 24-bit colour),
#                        exports DISPLAY and leaves their logs in FOLDER; it returns once openbox
#                        manages the screen
#   start_bare_screen FOLDER [WIDTHxHEIGHT [XVFB_OPTION...]]
#                        the same screen with no window manager, where only the programs themselves
#                        place, raise and focus their windows
#   stop_screen          ends them
# SPDX-License-Identifier: MIT

start_bare_screen() {  # log folder, screen size, Xvfb's other options
    local logs=$1 size=${2:-800x600} i
    shift $(($# < 2 ? $# : 2))
    mkdir -p "$logs"
    # Xvfb picks a free display and writes its number to descriptor 3.
    rm -f "$logs/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$logs/display" \
        >"$logs/xvfb.log" 2>&1 &
    xvfb=$!
    for ((i = 0; i < 300; i++)); do
        [[ -s $logs/display ]] && break
        sleep 0.1
    done
    [[ -s $logs/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
    DISPLAY=:$(head -n1 "$logs/display")
    export DISPLAY
}

start_screen() {  # log folder, screen size, Xvfb's other options
    local logs=$1 i
    start_bare_screen "$@"
    openbox >"$logs/openbox.log" 2>&1 &
    openbox_pid=$!
    # A window manager announces itself on the root window once it manages the screen.
    for ((i = 0; i < 100; i++)); do
        [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]] && return 0
        sleep 0.1
    done
    echo "openbox did not start" >&2
    cat "$logs/openbox.log" >&2
    exit 1
}

stop_screen() {
    kill "${openbox_pid:-}" "${xvfb:-}" 2>/dev/null || true
    openbox_pid="" xvfb=""
}
