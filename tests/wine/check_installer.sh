#!/usr/bin/env bash
# Installs the NSIS installer silently (/S) under Wine, starts the installed program, waits for
# its window and ends it with "Kraj!", which must end it with status 0, then uninstalls silently
# and checks that the program, its Start menu entry and its uninstall key are gone. A Wine that
# fails is reported as such, never taken for a key that is gone.
# Usage: check_installer.sh INSTALLER.exe SCREENSHOT_DIR
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"
usage="check_installer.sh INSTALLER.exe SCREENSHOT_DIR"
arguments 2 2 "$@"
installer=$1
start_session "$2"

target="$WINEPREFIX/drive_c/Program Files/Nebokal"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Nebokal'
start_menu='Microsoft/Windows/Start Menu/Programs/Nebokal'
menus=("$WINEPREFIX/drive_c/ProgramData/$start_menu"
    "$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/$start_menu")
# Whether the uninstall key is there. Wine's reg answers 0 for a key it found and 1 for one it did
# not; anything else, or a key every prefix has that cannot be read, means Wine itself failed, and
# the check stops there rather than take a Wine that could not answer for a key that is gone.
key_present() {
    local status=0
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion' >"$out/reg.log" 2>&1 || {
        echo "Wine failed: it could not read HKLM\Software\Microsoft\Windows\CurrentVersion" >&2
        cat "$out/reg.log" >&2
        exit 1
    }
    wine reg query "$key" >"$out/reg.log" 2>&1 || status=$?
    case $status in
    0) return 0 ;;
    1) return 1 ;;
    *)
        echo "Wine failed: reg query $key ended with status $status" >&2
        cat "$out/reg.log" >&2
        exit 1
        ;;
    esac
}
shortcut_present() {
    local m
    for m in "${menus[@]}"; do [[ -e $m ]] && return 0; done
    return 1
}
# Start from a prefix without Nebokal. A run that stopped halfway can leave the uninstall key
# without the program; the installer would then try to uninstall the old version first, fail,
# and wait at its "Uninstall failed." box.
rm -rf "$target" "${menus[@]}"
if key_present; then
    wine reg delete "$key" /f >"$out/reg.log" 2>&1
fi

wine "$installer" /S
[[ -f $target/bin/nebokal.exe ]] || { echo "not installed: $target/bin/nebokal.exe" >&2; exit 1; }
[[ -f $target/Uninstall.exe ]] || { echo "no uninstaller in $target" >&2; exit 1; }
shortcut_present || { echo "no Start menu entry" >&2; exit 1; }
key_present || { echo "no uninstall key $key" >&2; exit 1; }
echo "installed into $target"

wine "$target/bin/nebokal.exe" >"$out/installed.log" 2>&1 &
pid=$!
main=$(wait_window '^Nebokal$')
[[ -n $main ]] || { echo "the installed program showed no window" >&2; exit 1; }
sleep 1
import -window root "$out/installed.png"
echo "the installed program started: window $main, $out/installed.png"
quit_at=$(centre_of launcher "Kraj!")
# shellcheck disable=SC2086 # "x y", two words
click "$main" $quit_at
wait_gone "$pid" 30 || { echo "the installed program did not end on Kraj!" >&2; exit 1; }
status=0
wait "$pid" || status=$?
if ((status != 0)); then
    echo "the installed program ended with status $status on Kraj!" >&2
    cat "$out/installed.log" >&2
    exit 1
fi
echo "the installed program ended on Kraj! with status 0"

# The uninstaller copies itself away and returns at once; wait for it to finish.
wine "$target/Uninstall.exe" /S
for _ in $(seq 120); do
    [[ -e $target/bin/nebokal.exe ]] || break
    sleep 0.5
done
sleep 2
[[ ! -e $target/bin/nebokal.exe ]] || { echo "the uninstaller left the program" >&2; exit 1; }
! shortcut_present || { echo "the uninstaller left the Start menu entry" >&2; exit 1; }
! key_present || { echo "the uninstaller left $key" >&2; exit 1; }
echo "uninstalled: no program, no Start menu entry, no uninstall key"
