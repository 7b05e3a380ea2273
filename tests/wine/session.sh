# shellcheck shell=bash
# A screen for Windows programs under Wine: Xvfb on a free display with openbox as the window
# manager (../support/screen.sh), a Wine prefix of its own (NEBOKAL_WINEPREFIX, shared by the
# checks; wine_prefix in scripts/lib.sh) and helpers to wait for a window and click into it.
# Sourced by the checks in this folder; it starts nothing else.
# SPDX-License-Identifier: MIT

# Seconds to wait for a window to show: Wine's first start of a prefix takes a while.
readonly window_wait=180

# shellcheck source=../../scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
# shellcheck source=../support/screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/screen.sh"

start_session() {  # screenshot folder
    out=$1
    mkdir -p "$out"
    wine_prefix
    export WINEPREFIX=$NEBOKAL_WINEPREFIX WINEDEBUG=-all
    # A new prefix is set up before the checks: Wine reports setting it up on the output of the
    # first program it runs there.
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        wineboot --init >"$out/wineboot.log" 2>&1
        wineserver -w
    fi
    trap stop_session EXIT
    start_screen "$out"
}

stop_session() {
    wineserver -k 2>/dev/null || true
    stop_screen
}

wait_window() {  # title (an anchored pattern); prints the window id, or nothing in time
    local id end=$((SECONDS + window_wait))
    while ((SECONDS < end)); do
        # Wine's short-lived windows can vanish while xdotool walks the window tree, which ends
        # xdotool with an X error (BadWindow): such a search is only tried again.
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
}

click() {  # window id, x, y inside the client area
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.5
}

# The middle of the control that reads CAPTION, in its window's client area, from the window's
# layout (forms/LAYOUT.ui): where a click lands on it, wherever a change of the layout moves it.
# Its controls are placed as the layout says (the window tests check that).
centre_of() {  # layout, caption; prints "x y"
    python3 - "$(dirname "${BASH_SOURCE[0]}")/../../forms/$1.ui" "$2" <<'EOF'
import sys
import xml.etree.ElementTree as ET

layout, caption = sys.argv[1:]
found = []


def walk(widget, left, top):
    for child in widget.findall("widget"):
        rect = child.find("property[@name='geometry']/rect")
        x, y = left + int(rect.findtext("x")), top + int(rect.findtext("y"))
        if child.findtext("property[@name='text']/string") == caption:
            found.append((x + int(rect.findtext("width")) // 2,
                          y + int(rect.findtext("height")) // 2))
        walk(child, x, y)


walk(ET.parse(layout).getroot().find("widget"), 0, 0)
if len(found) != 1:
    sys.exit(f"{layout}: {len(found)} controls read {caption!r}")
print(*found[0])
EOF
}
