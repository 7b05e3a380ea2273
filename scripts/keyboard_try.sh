# shellcheck shell=bash
# The installed program used as a user without a mouse uses it, in the system entered last
# (scripts/clean_system.sh), on this machine's X server ($DISPLAY, with a window manager): 100 typed
# as Fahrenheit in the temperature window, then Enter; the four results read back as a user copies
# them ("Kopiraj" in each result's menu), which must be 310.78 K, 100.00 F, 37.78 C and 30.22 Re;
# then the program ended from the keyboard, which must end it well. Sourced after
# scripts/clean_system.sh by scripts/try_packages.sh and scripts/repository_check.sh:
#   keyboard_try NAME FOLDER   prints what it copied; leaves the program's output and a
#                              screenshot of the calculation in FOLDER; fails, saying why, if
#                              anything differs (NAME names the system in what it says)
# SPDX-License-Identifier: MIT

# Usage: key WINDOW KEY... The keys pressed in that window.
key() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --delay 150 "$@"
    sleep 0.5
}
# Usage: wait_window TITLE SECONDS. Prints the id of the visible window of that exact title.
wait_window() {
    local id end=$((SECONDS + $2))
    while ((SECONDS < end)); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.5
    done
    return 1
}

keyboard_try() {
    local name=$1 folder=$2 program window temperature row scale expected got failed=0
    mkdir -p "$folder"
    # shellcheck disable=SC2154 # the system entered last (scripts/clean_system.sh)
    install -d -m 0700 "$system/tmp/runtime"
    # Under qemu's s390x emulation the X connection breaks when Qt hands the X server a shared
    # memory segment ("xcb_shm_create_segment() failed", connection error 7: passing the file
    # descriptor failed), so there Qt sends its images over the connection itself, as it does to
    # a remote X server.
    local emulation=()
    [[ $(in_system dpkg --print-architecture) == s390x ]] && emulation=(QT_XCB_NO_MITSHM=1)
    in_system DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=/tmp/runtime \
        LANG=C.UTF-8 HOME=/root "${emulation[@]}" nebokal >"$folder/out" 2>"$folder/err" &
    program=$!
    # The keys that make the calculation: the launcher starts with "Temperatura" focused; in the
    # temperature window the unit comes first (Kelvin, then Celzijus, then Farenhajt), Tab reaches
    # the entry, F6 the results.
    window=$(wait_window Nebokal 120) ||
        { echo "$name: no launcher window" >&2; cat "$folder/err" >&2; return 1; }
    key "$window" Return
    temperature=$(wait_window "Konverzija temperatura" 60) ||
        { echo "$name: no temperature window" >&2; return 1; }
    key "$temperature" Down Down Tab ctrl+a 1 0 0 Return
    import -window root "$folder/temperature-100F.png"
    key "$temperature" F6
    #        result     expected, in the order F6 and the arrow keys reach them
    for row in "Kelvin 310.78" "Farenhajt 100.00" "Celzijus 37.78" "Reomir 30.22"; do
        read -r scale expected <<<"$row"
        xclip -selection clipboard -i </dev/null
        key "$temperature" shift+F10 Return
        got=$(xclip -selection clipboard -o 2>/dev/null) || got=""
        if [[ $got == "$expected" ]]; then
            echo "   $scale: $got"
        else
            echo "$name: $scale copied '$got', expected $expected" >&2
            failed=1
        fi
        key "$temperature" Right
    done
    ((failed == 0)) || return 1
    key "$temperature" alt+F4
    key "$window" alt+F4
    wait_gone "$program" 30 || { echo "$name: the program did not end on Alt+F4" >&2; return 1; }
    wait "$program" || { echo "$name: the program ended with status $?" >&2; return 1; }
}
