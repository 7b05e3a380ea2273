#!/usr/bin/env bash
# Runs a built or installed program's command line without any display: --help and --version
# answer on standard output and exit 0, an unknown option or an argument is refused on standard
# error with the usage and exit 1, and none of them looks for a platform plugin (Qt reports every
# plugin it looks up when QT_DEBUG_PLUGINS is set).
# Usage: check_command_line.sh PROGRAM VERSION
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="check_command_line.sh PROGRAM VERSION"
arguments 2 2 "$@"
program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

run() {  # expected-status arguments...
    local expected=$1 status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_DEBUG_PLUGINS=1 \
        "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    if [[ $status -ne $expected ]]; then
        echo "nebokal $*: status $status, expected $expected" >&2
        cat "$work/out" "$work/err" >&2
        failures=$((failures + 1))
        return 1
    fi
}
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

#    arguments                     status  where the answer goes
cases=(
    "--help                         0       help"
    "-h                             0       help"
    "--version                      0       version"
    "-v                             0       version"
    "-platform offscreen --version  0       version"
    "--help --version               0       help"
    "--frobnicate                   1       error"
    "-x                             1       error"
    "extra                          1       error"
    "--version extra                1       error"
)
for row in "${cases[@]}"; do
    read -r -a fields <<<"$row"
    answer=${fields[-1]} status=${fields[-2]}
    args=("${fields[@]:0:${#fields[@]}-2}")
    run "$status" "${args[@]}" || continue
    case $answer in
        help)
            [[ -s $work/err ]] && fail "nebokal ${args[*]}: wrote on standard error: $(cat "$work/err")"
            grep -q '^Usage: nebokal \[options\]$' "$work/out" || fail "nebokal ${args[*]}: no usage line"
            grep -q -- '-h, --help' "$work/out" || fail "nebokal ${args[*]}: --help not listed"
            grep -q -- '-v, --version' "$work/out" || fail "nebokal ${args[*]}: --version not listed"
            ;;
        version)
            [[ -s $work/err ]] && fail "nebokal ${args[*]}: wrote on standard error: $(cat "$work/err")"
            [[ $(cat "$work/out") == "Nebokal $version" ]] ||
                fail "nebokal ${args[*]}: printed '$(cat "$work/out")', not 'Nebokal $version'"
            ;;
        error)
            [[ -s $work/out ]] && fail "nebokal ${args[*]}: wrote on standard output: $(cat "$work/out")"
            [[ $(head -n1 "$work/err") == nebokal:\ * ]] ||
                fail "nebokal ${args[*]}: first line is not a short error: $(head -n1 "$work/err")"
            grep -q '^Usage: nebokal \[options\]$' "$work/err" || fail "nebokal ${args[*]}: no usage on standard error"
            grep -qi 'plugin' "$work/err" && fail "nebokal ${args[*]}: looked for a plugin"
            ;;
    esac
done
if ((failures)); then
    echo "$failures command-line checks failed" >&2
    exit 1
fi
echo "command line: ${#cases[@]} cases answered without a display"
