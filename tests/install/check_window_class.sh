#!/usr/bin/env bash
# Starts a built or installed program under a private X server (Xvfb with openbox, on_screen.sh)
# and checks that its launcher window's WM_CLASS carries the class that the desktop entry's
# StartupWMClass names, so that docks and task bars match the windows to the entry and its icon.
# Usage: check_window_class.sh PROGRAM DESKTOP_ENTRY
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="check_window_class.sh PROGRAM DESKTOP_ENTRY"
arguments 2 2 "$@"
program=$1 entry=$2
# shellcheck source=on_screen.sh
source "$(dirname "$0")/on_screen.sh"
work=$(mktemp -d)
trap 'stop_on_screen; rm -rf "$work"' EXIT
start_on_screen "$program" "$work"
window=$launcher
if [[ -z $window ]]; then
    echo "no window titled Nebokal appeared" >&2
    cat "$work/out" "$work/err" >&2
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
