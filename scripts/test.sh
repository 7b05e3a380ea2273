#!/usr/bin/env bash
# Installs what is missing, builds Nebokal with its tests into build/ and runs every test.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
cmake -S . -B build -G Ninja -DNEBOKAL_BUILD_TESTS=ON -DNEBOKAL_BUILD_BENCH=ON -DNEBOKAL_WERROR=ON "$@"
cmake --build build
ctest --test-dir build --output-on-failure -j2
