#!/usr/bin/env bash
# Compares the calculations on the MPFR backend with the native one. Both are built in Release
# from this tree. Two measures:
#   - time: the benchmarks of both run in alternation, so that the machine's drift falls on both
#     alike; medians over all rounds;
#   - instructions per call, counted by callgrind, which do not depend on the machine's load.
# Usage: bench/backends.sh [ROUNDS]      (default 7; run as root for packages)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../scripts/lib.sh
source scripts/lib.sh
usage="bench/backends.sh [ROUNDS]"
rounds=$(number_argument ROUNDS 7 "$@")
bash scripts/deps.sh build
install_missing libbenchmark-dev libmpfr-dev valgrind
# Each backend in its own preset's folder, build-bench-native/ and build-bench-mpfr/; the runs'
# results go to build-bench-backends/.
out=build-bench-backends
mkdir -p "$out"
for backend in native mpfr; do
    cmake --preset "bench-$backend" >/dev/null
    cmake --build --preset "bench-$backend" --target conversion_bench conversion_calls >/dev/null
done
rm -f "$out"/run-*.json
for round in $(seq "$rounds"); do
    for backend in native mpfr; do
        "build-bench-$backend/bench/conversion_bench" --benchmark_repetitions=3 \
            --benchmark_format=json --benchmark_out="$out/run-$backend-$round.json" >/dev/null
    done
done
python3 bench/backends.py "$out"

calls=2000
echo
printf '%-12s %14s %14s %12s\n' "per call" "native instr" "mpfr instr" "mpfr/native"
for kind in temperature distance read step text; do
    declare -A per
    for backend in native mpfr; do
        per[$backend]=$(instructions_per_call "build-bench-$backend/bench/conversion_calls" "$kind" "$calls")
    done
    printf '%-12s %14d %14d %11.2fx\n' "$kind" "${per[native]}" "${per[mpfr]}" \
        "$(awk "BEGIN { print ${per[mpfr]} / ${per[native]} }")"
done
