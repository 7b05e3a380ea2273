#!/usr/bin/env bash
# Installs what is missing, builds Nebokal with its tests into build/ (the "dev" preset) and runs
# every test.
# Usage: scripts/test.sh
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/test.sh"
arguments 0 0 "$@"
bash scripts/deps.sh test
cmake --preset dev
cmake --build --preset dev
# Everything the tests need is installed above, so a skipped test is a fault unless this
# platform's list in tests/skips/ allows it (on x86-64 only what a Wayland client cannot see).
case $(dpkg --print-architecture) in
amd64) platform=x86-64 ;;
arm64) platform=aarch64 ;;
*) platform=$(dpkg --print-architecture) ;;
esac
checked_ctest "$platform" build/junit.xml --preset dev
