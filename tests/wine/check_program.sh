#!/usr/bin/env bash
# Starts the Windows program under Wine on the windows platform plugin (a real window on Xvfb),
# opens the temperature window with a click, types 100 with the keyboard, picks Fahrenheit,
# presses Enter and saves a picture of the screen; then ends the program with "Kraj!". The
# picture is for a person to look at: it should show 37.78 / 310.78 / 30.22 / 100.00.
# Usage: check_program.sh PROGRAM.exe SCREENSHOT_DIR
# SPDX-License-Identifier: MIT
set -euo pipefail
program=$1
source "$(dirname "$0")/session.sh"
start_session "$2"

unset QT_QPA_PLATFORM  # the program's own default: the windows platform plugin
wine "$program" >"$out/program.log" 2>&1 &
pid=$!
main=$(wait_window '^Nebokal$')
[[ -n $main ]] || { echo "no window titled Nebokal" >&2; cat "$out/program.log" >&2; exit 1; }
echo "launcher shown: window $main"
sleep 1
click "$main" 61 68  # Temperatura
temp=$(wait_window '^Konverzija temperatura$')
[[ -n $temp ]] || { echo "no temperature window" >&2; exit 1; }
click "$temp" 100 162  # the entry field
xdotool key --window "$temp" ctrl+a
xdotool type --delay 100 --window "$temp" 100
click "$temp" 170 169  # Farenhajt
click "$temp" 100 162
xdotool key --window "$temp" Return
sleep 1
import -window root "$out/temperature-100F.png"
echo "screen with the temperature window: $out/temperature-100F.png"

xdotool windowactivate --sync "$main" || true  # the launcher may lie under the converter
sleep 0.5
click "$main" 61 132  # Kraj!
wait_gone "$pid" 30 || { echo "the program did not end on Kraj!" >&2; exit 1; }
wait "$pid"
echo "the program ended on Kraj!"
