#!/usr/bin/env bash
# Starts the Windows program under Wine on the windows platform plugin (a real window on Xvfb),
# opens the temperature window with a click, types 100 with the keyboard, picks Fahrenheit,
# presses Enter and saves a picture of the screen for a person to look at; then reads the four
# results back as a user copies them, through each result's context menu ("Kopiraj") and the
# clipboard Wine shares with X, checks them against 100 F in the other scales (310.78 K,
# 37.78 C, 30.22 Re, 100.00 F), and ends the program with "Kraj!". The program is started with
# an argument it does not know, as a file dropped on it: it starts all the same and says so on the
# handles it was given. Before that, --version and --help answer on those handles.
# Usage: check_program.sh PROGRAM.exe SCREENSHOT_DIR
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"
usage="check_program.sh PROGRAM.exe SCREENSHOT_DIR"
arguments 2 2 "$@"
program=$1
start_session "$2"

unset QT_QPA_PLATFORM  # the program's own default: the windows platform plugin
version=$(wine "$program" --version </dev/null 2>&1 | tr -d '\r')
[[ $version =~ ^Nebokal\ [0-9.]+$ ]] || { echo "--version answered '$version'" >&2; exit 1; }
help=$(wine "$program" --help </dev/null 2>&1 | tr -d '\r')
grep -q '^Usage: nebokal.exe \[options\]$' <<<"$help" || { echo "--help gave no usage" >&2; exit 1; }
echo "command line: $version, and the usage"
wine "$program" 'C:\dropped.txt' >"$out/program.log" 2>&1 &
pid=$!
main=$(wait_window '^Nebokal$')
[[ -n $main ]] || { echo "no window titled Nebokal" >&2; cat "$out/program.log" >&2; exit 1; }
echo "launcher shown: window $main"
sleep 1
temperature_at=$(centre_of launcher Temperatura)
quit_at=$(centre_of launcher "Kraj!")
# shellcheck disable=SC2086 # "x y", two words
click "$main" $temperature_at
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

copied() {  # x, y of a result in the temperature window: prints what "Kopiraj" copies
    xclip -selection clipboard -i </dev/null  # nothing left from before
    xdotool mousemove --window "$temp" "$1" "$2" click 3
    sleep 0.5
    xdotool key Down Return  # the menu's only item
    sleep 0.5
    xclip -selection clipboard -o 2>/dev/null || true
}
failed=0
#        x    y   result      expected
for row in "94  56  Kelvin      310.78" "94  80  Celzijus    37.78" \
    "246 56  Farenhajt   100.00" "246 80  Reomir      30.22"; do
    read -r x y scale expected <<<"$row"
    got=$(copied "$x" "$y")
    if [[ $got == "$expected" ]]; then
        echo "$scale: $got"
    else
        echo "$scale: copied '$got', expected $expected" >&2
        failed=1
    fi
done
((failed == 0)) || { import -window root "$out/results-failed.png"; exit 1; }

xdotool windowactivate --sync "$main" || true  # the launcher may lie under the converter
sleep 0.5
# shellcheck disable=SC2086
click "$main" $quit_at
wait_gone "$pid" 30 || { echo "the program did not end on Kraj!" >&2; exit 1; }
wait "$pid" || { echo "the program ended with status $? on Kraj!" >&2; exit 1; }
echo "the program ended on Kraj!"
grep -q "Unexpected argument 'C:.dropped.txt'.*starts without it" "$out/program.log" ||
    { echo "no word on the argument it left alone:" >&2; cat "$out/program.log" >&2; exit 1; }
echo "started with an argument it does not know, and said so"
