#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: Clang, libFuzzer, ASan, UBSan) and runs each one for
# a bounded time from the seed corpus in fuzz/corpus/. New inputs go to a working corpus under
# build-fuzz/, never into the repository; a finding stops the run and is kept there.
# Usage: fuzz/run.sh [SECONDS_PER_TARGET]    (default 20)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in read_entry temperature distance; do
    work=build-fuzz/corpus/$target
    mkdir -p "$work" build-fuzz/findings
    echo "== $target: ${seconds} s"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build-fuzz/fuzz/${target}_fuzzer" "$work" "fuzz/corpus/$target" \
        -max_total_time="$seconds" -max_len=40000 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2>&1 |
        grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|property failed|SUMMARY" || true
    # libFuzzer's exit status is lost in the pipe; a finding leaves a file.
    if compgen -G "build-fuzz/findings/*" >/dev/null; then
        echo "finding: $(ls build-fuzz/findings)" >&2
        exit 1
    fi
done
