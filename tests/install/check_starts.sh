#!/usr/bin/env bash
# Starts a built or installed program as a user does, on a real X server with a window manager
# (on_screen.sh), and checks that its launcher window shows, that closing it through the window
# manager (Alt+F4, as a user closes a window) ends the program with status 0, and that it printed
# nothing on the way: any Qt warning would stop it, since warnings are made fatal.
# Usage: check_starts.sh PROGRAM [SECONDS]  (SECONDS: how long it runs before it is closed)
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
# shellcheck source=on_screen.sh
source "$(dirname "$0")/on_screen.sh"
usage="check_starts.sh PROGRAM [SECONDS]"
arguments 1 2 "$@"
program=$1 seconds=${2:-2}
whole_number SECONDS "$seconds"
work=$(mktemp -d)
trap 'stop_on_screen; rm -rf "$work"' EXIT

export QT_FATAL_WARNINGS=1
start_on_screen "$program" "$work"
if [[ -z $launcher ]]; then
    echo "the program showed no launcher window" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
fi
sleep "$seconds"
if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid" && status=0 || status=$?
    echo "the program ended by itself within ${seconds} s of showing, status $status" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
fi
xdotool windowactivate --sync "$launcher" key --clearmodifiers alt+F4
# On a loaded machine the window manager may let a synthetic key go by while it settles the focus
# (seen once, in CI on Debian 13: the program idle, its launcher still shown and active): a user
# presses again. A program that ignores the close, or hangs on its way out, fails either way.
if ! wait_gone "$program_pid" 10 && [[ $(xwininfo -id "$launcher" 2>&1) == *'IsViewable'* ]]; then
    echo "Alt+F4 left the launcher on the screen; pressed again" >&2
    xdotool windowactivate --sync "$launcher" key --clearmodifiers alt+F4
fi
if ! wait_gone "$program_pid" 10; then
    echo "the program did not end when its launcher window was closed" >&2
    # What the screen and the program were doing then, to tell a lost key from a program that
    # hangs on its way out.
    {
        echo "launcher $launcher: $(xwininfo -id "$launcher" 2>&1 | grep -E 'Map State|error' || true)"
        echo "active window: $(xprop -root _NET_ACTIVE_WINDOW 2>&1)"
        echo "program: $(grep -E '^(State|Threads):' "/proc/$program_pid/status" | paste -sd' ')," \
            "waiting in $(cat "/proc/$program_pid/wchan" 2>/dev/null)"
        cat "$work/out" "$work/err" "$work/screen/openbox.log" 2>/dev/null
    } >&2
    exit 1
fi
status=0
wait "$program_pid" || status=$?
if ((status != 0)); then
    echo "the program ended with status $status when its launcher window was closed" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
fi
if [[ -s "$work/out" || -s "$work/err" ]]; then
    echo "the program printed:" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
fi
echo "the launcher window $launcher showed; closed after ${seconds} s, the program ended with" \
    "status 0 and printed nothing"
