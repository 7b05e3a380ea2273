#!/usr/bin/env bash
# Runs a command, normally Wine with a Windows program, with Qt's variables passed on: Wine keeps
# the Unix side's QT_* variables from Windows programs and passes WINEQT_* ones instead, as QT_*.
# Without this a test's QT_QPA_PLATFORM=offscreen and QT_FATAL_WARNINGS=1 would silently not apply.
# Usage: qt_env.sh COMMAND [ARGUMENTS...]
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="qt_env.sh COMMAND [ARGUMENTS...]"
(($#)) || usage_error
while IFS= read -r name; do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(compgen -e)
exec "$@"
