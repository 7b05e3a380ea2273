#!/usr/bin/env bash
# Installs what is missing, builds Nebokal into build/ and starts it.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake -S . -B build -G Ninja -DNEBOKAL_BUILD_TESTS=OFF
cmake --build build --target nebokal
exec ./build/nebokal "$@"
