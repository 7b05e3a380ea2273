#!/usr/bin/env bash
# Checks the project's shell scripts: shellcheck finds nothing in them, and no pipeline ends in
# `grep -q`. Under `set -o pipefail` such a pipeline fails now and then when it should pass: grep
# stops reading at its first match, and the command writing into the pipe may then die of SIGPIPE,
# which pipefail reports as the pipeline's status. Match a captured text instead
# (grep -q PATTERN <<<"$(command)").
# Usage: scripts/check_scripts.sh
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/check_scripts.sh"
arguments 0 0 "$@"
mapfile -t files < <(git ls-files '*.sh' .ci/run)
((${#files[@]})) || { echo "no shell scripts found: not a git clone?" >&2; exit 1; }
status=0
shellcheck -x "${files[@]}" || status=1
if grep -nE '\|[[:space:]]*grep[[:space:]]+(-[a-zA-Z]*q|--quiet)' "${files[@]}"; then
    echo "these pipelines end in grep -q, which can fail a check that holds (see above)" >&2
    status=1
fi
((status == 0)) && echo "${#files[@]} shell scripts: shellcheck finds nothing, no pipeline ends in grep -q"
exit "$status"
