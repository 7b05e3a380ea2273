#!/usr/bin/env bash
# Renders each window of the running program, and one open message box, to PNG files under a
# real X server (Xvfb) with a window manager (openbox), and prints the window titles it saw.
# Usage: scripts/screenshots.sh [OUTDIR]      (needs build/nebokal, from scripts/run.sh or
#        scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh screenshots
out=${1:-screenshots}
mkdir -p "$out"
display=:${NEBOKAL_SCREEN:-97}

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp &
xvfb=$!
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox &
sleep 0.5

LANG=C.UTF-8 ./build/nebokal &
main=$(xdotool search --sync --onlyvisible --name '^Nebokal$' | head -n1)
sleep 0.5

shot() {  # window id, file name
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    sleep 0.3
    import -window "$1" -frame "$out/$2.png"
    echo "$2: \"$(xdotool getwindowname "$1")\""
}
click() {  # window id, x, y inside the client area
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

shot "$main" main
click "$main" 61 68   # Temperatura
temp=$(xdotool search --sync --onlyvisible --name '^Konverzija temperatura$' | head -n1)
click "$temp" 100 162                         # the entry field
xdotool key --window "$temp" ctrl+a
xdotool type --window "$temp" 100
click "$temp" 170 169                         # Farenhajt
click "$temp" 100 162
xdotool key --window "$temp" Return
sleep 0.3
shot "$temp" temperature

click "$main" 61 100  # Rastojanje
put=$(xdotool search --sync --onlyvisible --name '^Koverzija rastojanja$' | head -n1)
click "$put" 100 162
xdotool key --window "$put" ctrl+a
xdotool type --window "$put" 4.2
click "$put" 180 169                          # Svetlosna god. (sg)
click "$put" 100 162
xdotool key --window "$put" Return
sleep 0.3
shot "$put" distance
click "$put" 100 162
xdotool key --window "$put" ctrl+a
xdotool type --window "$put" -- -1e4000
click "$put" 180 193                          # Parseka (pc)
click "$put" 100 162
xdotool key --window "$put" Return
sleep 0.3
shot "$put" distance-wide

click "$main" 165 20  # About
about=$(xdotool search --sync --onlyvisible --name '^About$' | head -n1)
shot "$about" about

click "$temp" 280 128  # "?" beside Kelvin
box=$(xdotool search --sync --onlyvisible --name '^Nebokal$' | grep -v "^$main$" | head -n1)
shot "$box" message
xdotool key Return   # the box has the focus
sleep 0.3

import -window root "$out/desktop.png"
echo "written to $out/"
