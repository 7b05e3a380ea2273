#!/usr/bin/env bash
# Installs what is missing, builds Nebokal into build/ (the "dev" preset, the build
# scripts/test.sh uses too) and starts it; arguments go to the program.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
cmake --preset dev >/dev/null
cmake --build --preset dev --target nebokal
exec ./build/nebokal "$@"
