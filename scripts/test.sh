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
# Everything the tests need is installed above, so a skipped test is a fault unless the list in
# tests/skips/ of something this platform lacks allows it (on amd64 only what a Wayland client
# cannot see).
checked_ctest build/junit.xml --preset dev
