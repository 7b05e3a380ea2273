#!/usr/bin/env bash
# Runs Debian's package checker on a built package: no error and no warning may be reported
# (informational tags may stay).
# Usage: check_lintian.sh PACKAGE
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="check_lintian.sh PACKAGE"
arguments 1 1 "$@"
deb=$1
# Lintian only notes that it runs as root; the check itself is the same.
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
    echo "$report" >&2
    echo "lintian reports errors or warnings on $deb" >&2
    exit 1
fi
echo "lintian: no errors or warnings${report:+; also:}"
[[ -z $report ]] || echo "$report"
