#!/usr/bin/env bash
# Renders each window of the running program, and open message boxes, to PNG files under a real X
# server (Xvfb) with a window manager (openbox), prints the window titles it saw, and checks under
# the window manager what only a real desktop shows: a message box inside the screen, centred and
# owned by its window; a converter window shown again at the place and with the native window it
# had; the About window's frame centred from its first show.
# Usage: scripts/screenshots.sh [--scale N] [--dark] [OUTDIR]
#   --scale N  Qt's scale factor (QT_SCALE_FACTOR), on a 1280x1024 screen; default 1 on 800x600
#   --dark     Fusion style with qt6ct's "darker" colour scheme, as a dark desktop has it
#   OUTDIR     where the pictures go; default screenshots/
# (needs build/nebokal, from scripts/run.sh or scripts/test.sh; the screen is
# tests/support/screen.sh's)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
# shellcheck source=../tests/support/screen.sh
source tests/support/screen.sh
usage="scripts/screenshots.sh [--scale N] [--dark] [OUTDIR]"
scale=1
dark=0
outs=()
while (($#)); do
    case $1 in
        --scale)
            (($# >= 2)) || usage_error "--scale needs a number"
            whole_number "--scale" "$2"
            scale=$2
            shift 2
            ;;
        --dark) dark=1; shift ;;
        -*) usage_error "unknown option: $1" ;;
        *) outs+=("$1"); shift ;;
    esac
done
((${#outs[@]} <= 1)) || usage_error "one OUTDIR at most"
out=${outs[0]:-screenshots}
bash scripts/deps.sh screenshots
mkdir -p "$out"
screen=800x600
((scale > 1)) && screen=1280x1024

work=$(mktemp -d)
# The program ends before its screen, so that it never sees the X server go.
finish() {
    if [[ -n ${program:-} ]]; then
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
    fi
    stop_screen
    rm -rf "$work"
}
trap finish EXIT
start_screen "$work/screen" "$screen"

export QT_SCALE_FACTOR=$scale
if ((dark)); then
    config=$work/config
    mkdir -p "$config/qt6ct"
    printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' \
        /usr/share/qt6ct/colors/darker.conf >"$config/qt6ct/qt6ct.conf"
    export XDG_CONFIG_HOME=$config QT_QPA_PLATFORMTHEME=qt6ct QT_STYLE_OVERRIDE=Fusion
fi
LANG=C.UTF-8 ./build/nebokal &
program=$!
main=$(xdotool search --sync --onlyvisible --name '^Nebokal$' | head -n1)
sleep 0.5

shot() {  # window id, file name
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    sleep 0.3
    import -window "$1" -frame "$out/$2.png"
    echo "$2: \"$(xdotool getwindowname "$1")\""
}
click() {  # window id, x, y inside the client area, in the windows' own (unscaled) pixels
    xdotool windowactivate --sync "$1" 2>/dev/null || true  # in front of any window over it
    xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) click 1
    sleep 0.3
}
frame() {  # window id -> "x y width height" of its frame on the screen
    local info l r t b
    info=$(xwininfo -id "$1")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    field() { grep "$1" <<<"$info" | awk '{print $NF}'; }
    echo "$(($(field 'Absolute upper-left X') - l)) $(($(field 'Absolute upper-left Y') - t))" \
        "$(($(field 'Width') + l + r)) $(($(field 'Height') + t + b))"
}
centred() {  # name, window id: how far its frame's centre is from the screen's centre
    local x y w h
    read -r x y w h < <(frame "$2")
    local sw=${screen%x*} sh=${screen#*x}
    local inside=yes
    ((x < 0 || y < 0 || x + w > sw || y + h > sh)) && inside=no
    echo "$1: frame ${w}x${h} at $x,$y, inside the screen: $inside," \
        "centre off by $((x + w / 2 - sw / 2)),$((y + h / 2 - sh / 2))"
}
new_box() {  # the id of a newly shown message box
    xdotool search --sync --onlyvisible --name '^Nebokal$' | grep -v "^$main$" | head -n1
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
centred "About, first show" "$about"
shot "$about" about
click "$about" 172 224                        # OK
click "$main" 165 20
about=$(xdotool search --sync --onlyvisible --name '^About$' | head -n1)
centred "About, shown again" "$about"
click "$about" 172 224

click "$temp" 280 128  # "?" beside Kelvin
box=$(new_box)
shot "$box" message
centred "Kelvin box" "$box"
echo "Kelvin box owned by the temperature window:" \
    "$(grep -qi "$(printf '0x%x' "$temp")" <<<"$(xprop -id "$box" WM_TRANSIENT_FOR)" && echo yes || echo no)"
xdotool key Return   # the box has the focus
sleep 0.3

click "$put" 336 128   # "?" beside Kilometara, the longest line
box=$(new_box)
shot "$box" message-long
centred "Kilometar box" "$box"
xdotool key Return
sleep 0.3

# A window moved by the user, closed by "Izlaz" and shown again keeps its place and native window.
xdotool windowmove "$temp" 60 50
sleep 0.5
before="$(frame "$temp")"
click "$temp" 229 252  # Izlaz
click "$main" 61 68    # Temperatura
again=$(xdotool search --sync --onlyvisible --name '^Konverzija temperatura$' | head -n1)
echo "temperature window shown again: same native window: $([[ $again == "$temp" ]] && echo yes || echo no)," \
    "frame before: $before, after: $(frame "$again")"

import -window root "$out/desktop.png"
echo "visible windows: $(xdotool search --onlyvisible --name '.' | while read -r w; do
    printf '"%s" ' "$(xdotool getwindowname "$w")"; done)"
echo "written to $out/"
