#!/usr/bin/env bash
# Measures Nebokal against its floors, each in the same run, with interleaved runs and medians:
#   1. start-up: exec until the launcher window is mapped and painted, against a bare Qt 6 Widgets
#      program showing one empty window of the same size (Xvfb with openbox); for reference, also
#      against the same bare window showing one line of text;
#   2. peak memory (VmHWM) of the same runs, against the same bare program;
#   3. one calculation: the Enter key in the temperature window until its four labels are
#      repainted, in the running windows on the same X server;
#   4. the core's calculations against four std::to_chars calls, in time (Google Benchmark) and
#      in instructions (callgrind).
# Builds into build-bench/ (the "bench" preset); the screen is tests/support/screen.sh's.
# Usage: bench/perf.sh [ROUNDS]      (default 21; prints a summary; run as root for packages)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../scripts/lib.sh
source scripts/lib.sh
# shellcheck source=../tests/support/screen.sh
source tests/support/screen.sh
usage="bench/perf.sh [ROUNDS]"
rounds=$(number_argument ROUNDS 21 "$@")
bash scripts/deps.sh test
bash scripts/deps.sh perf
build="build-bench"
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; stop_screen; rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb LANG=C.UTF-8

# A black root window (-br): an unpainted window shows it, a painted one its face colour
# (bench/startup_probe.cpp).
start_screen "$work/screen" 1024x768 -br

probe() {  # title program [args] -> "ms kib"
    "$build/bench/startup_probe" "$@"
}
# Warm-up: font caches and the page cache, for both.
probe Bare "$build/bench/bare_window" >/dev/null
probe Nebokal "$build/nebokal" >/dev/null
: >"$work/bare" && : >"$work/text" && : >"$work/nebokal"
for i in $(seq "$rounds"); do
    # The order turns each round, so that no program always follows the same one.
    runs=(bare text nebokal)
    for k in 0 1 2; do
        case ${runs[(i + k) % 3]} in
            bare) probe Bare "$build/bench/bare_window" >>"$work/bare" ;;
            text) probe Bare "$build/bench/bare_window" "Za ucenike i astronome amatere" >>"$work/text" ;;
            nebokal) probe Nebokal "$build/nebokal" >>"$work/nebokal" ;;
        esac
    done
done
"$build/bench/calc_latency" 1000 >"$work/calc"

for run in 1 2 3; do
    "$build/bench/conversion_bench" --benchmark_filter='Calculate|FourToChars' \
        --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
        --benchmark_format=json --benchmark_out="$work/core$run.json" >/dev/null
done

python3 - "$work" "$rounds" <<'PY'
import statistics, sys
work, rounds = sys.argv[1], sys.argv[2]
def runs(name):
    rows = [line.split() for line in open(f"{work}/{name}") if line.strip()]
    return [float(r[0]) for r in rows], [float(r[1]) for r in rows]
bare_ms, bare_kib = runs("bare")
text_ms, text_kib = runs("text")
neb_ms, neb_kib = runs("nebokal")
m = statistics.median
print(f"start-up       bare {m(bare_ms):7.1f} ms   nebokal {m(neb_ms):7.1f} ms   ratio {m(neb_ms) / m(bare_ms):.3f}   ({rounds} interleaved runs, medians)")
print(f"               bare with text {m(text_ms):7.1f} ms              ratio {m(neb_ms) / m(text_ms):.3f}")
print(f"peak memory    bare {m(bare_kib):7.0f} KiB  nebokal {m(neb_kib):7.0f} KiB  ratio {m(neb_kib) / m(bare_kib):.3f}")
print(f"               bare with text {m(text_kib):7.0f} KiB             ratio {m(neb_kib) / m(text_kib):.3f}")
median, p90 = open(f"{work}/calc").read().split()
print(f"calculation    median {median} ms, 90th percentile {p90} ms (1000 calculations)")
PY
python3 bench/ratios.py "$work"/core1.json "$work"/core2.json "$work"/core3.json

# The same core ratios in instructions, counted by callgrind: free of the machine's noise.
per_call() {  # kind
    instructions_per_call "$build/bench/conversion_calls" "$1" 2000
}
floor=$(per_call floor)
for kind in temperature distance; do
    n=$(per_call $kind)
    echo "instructions   $kind $n per call, floor $floor: $(awk "BEGIN { printf \"%.2f\", $n / $floor }")x"
done
