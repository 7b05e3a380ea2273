#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: Clang, libFuzzer, ASan, UBSan) and runs each one for
# a bounded time from the seed corpus in fuzz/corpus/. New inputs go to a working corpus under
# build-fuzz/, never into the repository; a finding stops the run and is kept in
# build-fuzz/findings/, emptied at the start. A target that fails to start or exits non-zero fails
# the run too; each target's whole output is in build-fuzz/<target>.log.
# Usage: fuzz/run.sh [SECONDS_PER_TARGET]    (default 20)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../scripts/lib.sh
source scripts/lib.sh
usage="fuzz/run.sh [SECONDS_PER_TARGET]"
seconds=$(number_argument SECONDS_PER_TARGET 20 "$@")
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# The lines of a target's output shown here.
summary='^(#[0-9]+[[:space:]]+DONE|stat::(number_of_executed_units|peak_rss_mb))'
summary+='|ERROR|property failed|SUMMARY'
# Findings of earlier runs are not this run's: start from an empty folder.
rm -rf build-fuzz/findings
mkdir -p build-fuzz/findings
# The targets: the entry's reading and each conversion (fuzz/CMakeLists.txt).
mapfile -t targets <build-fuzz/fuzz/targets.txt
for target in "${targets[@]}"; do
    work=build-fuzz/corpus/$target
    log=build-fuzz/$target.log
    mkdir -p "$work"
    echo "== $target: ${seconds} s"
    status=0
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build-fuzz/fuzz/${target}_fuzzer" "$work" "fuzz/corpus/$target" \
        -max_total_time="$seconds" -max_len=40000 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 >"$log" 2>&1 || status=$?
    grep -E "$summary" "$log" || true
    if compgen -G "build-fuzz/findings/*" >/dev/null; then
        echo "finding: $(ls build-fuzz/findings)" >&2
        exit 1
    fi
    # A target that did not start, stopped early or ended in error failed, finding or not.
    if ((status != 0)) || ! grep -q '^stat::number_of_executed_units' "$log"; then
        echo "$target: the fuzzer ended with status $status without its final statistics" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
done
