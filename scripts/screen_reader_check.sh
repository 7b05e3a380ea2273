#!/usr/bin/env bash
# Runs the program under a real screen reader, Orca, on an X desktop of its own (Xvfb with openbox,
# tests/support/screen.sh), drives it with the keyboard alone and checks what Orca says at each
# step (tests/screenreader/listen.py): every control by name and role, the entry with what it is for
# and holds, each unit picked with the arrows, the four results after a calculation, the messages,
# the results' menu, every window. With --record it checks nothing and only writes down what was
# said, for a build that says less. With --wayland the same runs with the program as a Wayland
# client of weston, which runs in a window of that X desktop (weston's X11 backend: the keys reach
# it as a keyboard of its seat; its headless backend has no seat, so no window there ever has the
# keyboard's focus and nothing could be driven). With --browser the browser edition's page is
# checked instead: listen.py serves the site's folder on 127.0.0.1 and opens it in Chromium (not
# headless, which has no accessibility bridge) on that X desktop, and Orca must say the four
# results after each Enter, as the page's live region gives them, and a refused entry's message.
#
# The desktop gets a private D-Bus session with its own accessibility bus (at-spi), as a login
# session has. Speech: speech-dispatcher cannot start without a sound device, so Orca is kept from
# starting it (SPEECHD_CMD) and finds the stand-in server tests/screenreader/speech_server.py on
# speech-dispatcher's socket instead, which writes down each utterance. Orca runs with settings of
# its own (a fresh home folder) and writes its debug log; it runs in a process namespace of its
# own (see below). Orca, once started, marks the session's accessibility on (org.a11y.Status
# IsEnabled); the program, or Chromium, started after it, sees that and joins the bus.
#
# Usage: scripts/screen_reader_check.sh [--record] [--wayland] [PROGRAM] [OUTDIR]
#        scripts/screen_reader_check.sh [--record] --browser SITE [OUTDIR]
#        (PROGRAM defaults to build/nebokal, from scripts/test.sh; SITE is the browser edition's
#        site folder, build-web/site from the web preset; OUTDIR, default
#        screenshots/screen-reader, screenshots/screen-reader-wayland or
#        screenshots/screen-reader-browser, gets speech.txt, what Orca said; transcript.txt, the
#        same step by step; orca.log, Orca's debug log; with --browser chromium.log and http.log
#        too. Needs orca, at-spi2-core, dbus-x11, Xvfb, openbox, xdotool, and for --wayland weston
#        and qt6-wayland: bash scripts/deps.sh test; for --browser Debian's chromium too, which
#        scripts/web.sh test installs, or another that NEBOKAL_CHROMIUM names)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/screen_reader_check.sh [--record] [--wayland | --browser SITE] [PROGRAM] [OUTDIR]"
options=()
while [[ ${1:-} == --record || ${1:-} == --wayland || ${1:-} == --browser ]]; do
    options+=("$1")
    shift
done
wayland=false browser=false
[[ " ${options[*]} " == *" --wayland "* ]] && wayland=true
[[ " ${options[*]} " == *" --browser "* ]] && browser=true
if $browser; then
    $wayland && usage_error "--browser runs on X alone, not with --wayland"
    arguments 1 2 "$@"
    [[ -f $1/index.html ]] || usage_error "no page at $1/index.html"
    chromium=${NEBOKAL_CHROMIUM:-$(command -v chromium || true)}
    if [[ ! -x $chromium ]]; then
        echo "no Chromium (chromium on PATH, or NEBOKAL_CHROMIUM): apt-get install chromium" >&2
        exit 1
    fi
    program=$(realpath "$1")
    out=${2:-screenshots/screen-reader-browser}
else
    arguments 0 2 "$@"
    program=$(realpath "${1:-build/nebokal}")
    out=${2:-screenshots/screen-reader$($wayland && echo -wayland)}
    [[ -x $program ]] || usage_error "no program at $program"
fi
mkdir -p "$out"
out=$(realpath "$out")
bus_launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $bus_launcher ]] || { echo "no $bus_launcher: bash scripts/deps.sh test" >&2; exit 1; }

# shellcheck source=../tests/support/screen.sh
source tests/support/screen.sh
work=$(mktemp -d)
pids=()  # Orca, the speech server, weston, the accessibility bus: ended in that order
# Ends one of them: asked first, made to after five seconds.
# shellcheck disable=SC2317 # run by the trap below
end() {
    local i
    kill "$1" 2>/dev/null || return 0
    for ((i = 0; i < 50; i++)); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
# Orca first, while its speech server still answers, then the server, the buses and the screen.
# shellcheck disable=SC2317 # run by the trap below
finish() {
    local pid
    for pid in "${pids[@]}"; do
        end "$pid" 2>/dev/null
    done
    if [[ -n ${DBUS_SESSION_BUS_PID:-} ]]; then
        end "$DBUS_SESSION_BUS_PID"
    fi
    stop_screen
    rm -rf "$work"
}
trap finish EXIT

# Under AddressSanitizer: libxkbcommon-x11 hands strndup() a name without a terminator, with its
# length, which strndup allows; the strict string check would stop the program inside that
# system library (as in scripts/x11_check.sh).
if [[ -n ${ASAN_OPTIONS:-} ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# A user of its own: home, settings and runtime folder, so that nothing of the machine's is read.
mkdir -p "$work/home"
mkdir -m 0700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
if $wayland; then
    start_screen "$out" 1100x900
    # The compositor's output is a window of the X desktop, and the keys given to that window come
    # to the compositor's seat. Drawn without OpenGL, which Xvfb lacks.
    weston --backend=x11-backend.so --use-pixman --width=1000 --height=800 --idle-time=0 \
        --socket=nebokal-$$ >"$out/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -S $XDG_RUNTIME_DIR/nebokal-$$ ]] && break
        sleep 0.1
    done
    if [[ ! -S $XDG_RUNTIME_DIR/nebokal-$$ ]]; then
        echo "weston did not start:" >&2
        cat "$out/weston.log" >&2
        exit 1
    fi
    export WAYLAND_DISPLAY=nebokal-$$
elif $browser; then
    # Room for Chromium's window of 1000x800 (listen.py).
    start_screen "$out" 1100x900
else
    start_screen "$out"
fi
eval "$(dbus-launch --sh-syntax)"
"$bus_launcher" --launch-immediately >"$out/at-spi.log" 2>&1 &
pids+=($!)
speech=$out/speech.txt
socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
python3 tests/screenreader/speech_server.py "$socket" "$speech" &
pids=("$!" "${pids[@]}")
for _ in $(seq 100); do
    [[ -S $socket ]] && break
    sleep 0.1
done
[[ -S $socket ]] || { echo "the stand-in speech server did not start" >&2; exit 1; }

# Orca runs one instance per user, and ends any other it finds (--replace) or refuses to start:
# in a process namespace of its own it finds none, so that two checks can run at once and the
# user's own screen reader is left alone. Ending unshare ends Orca with it. A user other than root
# needs a user namespace of its own for that, in which it is root; root needs none, and may make
# none in a chroot (the kernel refuses a user namespace there), as on a clean system of another
# Debian release (scripts/release_test.sh).
own_user=(--map-current-user)
(($(id -u) == 0)) && own_user=()
SPEECHD_CMD=/bin/false unshare "${own_user[@]}" --pid --fork --mount-proc --kill-child \
    orca --debug-file="$out/orca.log" >"$out/orca.out" 2>&1 &
pids=("$!" "${pids[@]}")
# Orca is ready when it says so.
for _ in $(seq 600); do
    [[ $(cat "$speech") == *"Screen reader on."* ]] && break
    sleep 0.1
done
if [[ $(cat "$speech") != *"Screen reader on."* ]]; then
    echo "Orca did not start:" >&2
    cat "$out/orca.out" >&2
    exit 1
fi
echo "Orca $(orca --version 2>/dev/null | sed -n 's/^[^0-9]*\([0-9][0-9.]*\).*/\1/p') is speaking"

status=0
/usr/bin/python3 tests/screenreader/listen.py "${options[@]}" "$program" "$speech" "$out/transcript.txt" ||
    status=$?
if ((status != 0)); then
    echo "What Orca said, step by step ($out/transcript.txt):"
    cat "$out/transcript.txt"
fi
exit "$status"
