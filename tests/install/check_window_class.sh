#!/usr/bin/env bash
# Starts a built or installed program under a private X server (Xvfb with openbox,
# ../support/screen.sh) and checks that its launcher window's WM_CLASS carries the class that the
# desktop entry's StartupWMClass names, so that docks and task bars match the windows to the entry
# and its icon.
# Usage: check_window_class.sh PROGRAM DESKTOP_ENTRY
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="check_window_class.sh PROGRAM DESKTOP_ENTRY"
arguments 2 2 "$@"
program=$1 entry=$2
# shellcheck source=../support/screen.sh
source "$(dirname "$0")/../support/screen.sh"
work=$(mktemp -d)
trap 'stop_screen; rm -rf "$work"' EXIT
start_screen "$work/screen"
# Under AddressSanitizer: libxkbcommon-x11 hands strndup() a name that has no terminator, with its
# length, which strndup allows; the strict string check asks for a terminator and would stop the
# program inside that system library, so it is off for this one run.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
mkdir -m 0700 "$work/runtime"
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
    "$program" >"$work/log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; stop_screen; rm -rf "$work"' EXIT

window=
for _ in $(seq 100); do
    # Qt's hidden leader window bears the title too, but no class: "Nebokal": (). awk reads the
    # whole tree: stopping early would end xwininfo on a broken pipe.
    window=$(xwininfo -root -tree | awk '$2 == "\"Nebokal\":" && $3 != "()" && !found { print $1; found = 1 }')
    [[ -n $window ]] && break
    sleep 0.1
done
if [[ -z $window ]]; then
    echo "no window titled Nebokal appeared" >&2
    cat "$work/log" >&2
    exit 1
fi
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
if [[ -z $wanted ]]; then
    echo "the desktop entry $entry has no StartupWMClass" >&2
    exit 1
fi
if [[ $class != "$wanted" ]]; then
    echo "WM_CLASS class is '$class', the desktop entry's StartupWMClass '$wanted'" >&2
    xprop -id "$window" WM_CLASS >&2
    exit 1
fi
echo "window $window: $(xprop -id "$window" WM_CLASS); StartupWMClass=$wanted"
