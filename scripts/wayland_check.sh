#!/usr/bin/env bash
# Runs the program's windows as a native Wayland client under weston's headless backend: every
# window shows, exposed, with its title and the app id rs.nebokal.Nebokal (the desktop entry's
# name); a calculation works; a message box is modal. While the box is up it saves weston's
# picture of the whole screen as OUTDIR/wayland.png. Prints what Qt reported on the way.
# Usage: scripts/wayland_check.sh [SESSION_TESTS] [OUTDIR]
#        (SESSION_TESTS defaults to build/tests/sessions/session_tests, from scripts/test.sh;
#        needs weston and qt6-wayland: bash scripts/deps.sh test)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/wayland_check.sh [SESSION_TESTS] [OUTDIR]"
session_arguments screenshots "$@"

work=$(mktemp -d)
mkdir -m 0700 "$work/runtime" "$work/shots"
export XDG_RUNTIME_DIR=$work/runtime
socket=nebokal-$$
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --no-config \
    --idle-time=0 --debug --socket="$socket" >"$work/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null || true; wait $weston 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    sleep 0.05
done
if [[ ! -S $XDG_RUNTIME_DIR/$socket ]]; then
    echo "weston did not start:" >&2
    cat "$work/weston.log" >&2
    exit 1
fi

# The screenshot protocol is open to clients because weston runs with --debug. The headless
# backend has no seat (no keyboard, no pointer); Qt 6.4's Wayland input method then crashes on the
# test's synthesized key presses, looking for a keyboard that does not exist, so the check runs
# without an input method. A desktop session always has a seat. Any Qt warning fails the check.
# The client's side of the protocol is logged (WAYLAND_DEBUG) to check the windows' app id, which
# docks match to the desktop entry.
# Under AddressSanitizer leaks are not looked for here: Qt's EGL client integration loads Mesa's
# driver (swrast_dri.so where Mesa is installed), which unloads it before the process ends, so
# LeakSanitizer reports the driver's own allocation as "<unknown module>", which no suppression can
# name. Memory errors are still checked, and the program's code this check drives runs with leak
# checks in the offscreen window tests.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    QT_IM_MODULE=none QT_FATAL_WARNINGS=1 WAYLAND_DEBUG=client \
    NEBOKAL_SCREENSHOT_COMMAND="cd '$work/shots' && weston-screenshooter" \
    "$tests" >"$work/out" 2>"$work/err" || status=$?
cat "$work/out"
protocol='^\[ *[0-9]+\.[0-9]+\] '
if grep -Evq "$protocol" "$work/err"; then
    echo "Qt reported:"
    grep -Ev "$protocol" "$work/err" | sed 's/^/  /'
fi
app_ids=$(grep -Eo 'set_app_id\("[^"]*"\)' "$work/err" | sort -u | tr '\n' ' ' || true)
echo "app ids set: ${app_ids:-none}"
if [[ $app_ids != 'set_app_id("rs.nebokal.Nebokal") ' ]]; then
    echo "the windows' app id is not the desktop entry's name, rs.nebokal.Nebokal" >&2
    status=1
fi
shot=$(find "$work/shots" -name '*.png' -print -quit)
if [[ -n $shot ]]; then
    mv "$shot" "$out/wayland.png"
    echo "screenshot: $out/wayland.png"
else
    echo "weston's screenshooter saved no picture" >&2
fi
exit "$status"
