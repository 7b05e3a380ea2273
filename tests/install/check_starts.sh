#!/usr/bin/env bash
# Starts a built or installed program headless and checks that it stays up until it is stopped,
# printing nothing: any Qt warning would stop it, since warnings are made fatal.
# Usage: check_starts.sh PROGRAM [SECONDS]
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="check_starts.sh PROGRAM [SECONDS]"
arguments 1 2 "$@"
program=$1 seconds=${2:-3}
whole_number SECONDS "$seconds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"

QT_QPA_PLATFORM=offscreen QT_FATAL_WARNINGS=1 XDG_RUNTIME_DIR="$work/runtime" \
    "$program" >"$work/out" 2>"$work/err" &
pid=$!
sleep "$seconds"
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    echo "the program ended by itself after less than ${seconds} s, status $status" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
fi
kill -TERM "$pid"
wait "$pid" || true
if [[ -s "$work/out" || -s "$work/err" ]]; then
    echo "the program printed:" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
fi
echo "the program stayed up for ${seconds} s and printed nothing"
