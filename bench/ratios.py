#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads Google Benchmark JSON runs with repetitions and prints each calculation's median time as a
ratio against the median of the four-to_chars floor measured in the same run. Given several runs,
it prints each run's ratios and then the median ratio over the runs.

Usage: ratios.py RUN.json [RUN.json...]
"""
import json
import statistics
import sys

CALCULATIONS = ("BM_CalculateTemperature", "BM_CalculateDistance")


def ratios(path):
    with open(path) as f:
        run = json.load(f)
    times = {}
    for b in run["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        times.setdefault(b["run_name"], []).append(b["cpu_time"])
    floor = statistics.median(times["BM_FourToChars"])
    print(f"floor  BM_FourToChars           {floor:8.1f} ns")
    result = {}
    for name in CALCULATIONS:
        t = statistics.median(times[name])
        result[name] = t / floor
        print(f"ratio  {name:24s} {t:8.1f} ns  {t / floor:5.2f}x")
    return result


def main(paths):
    runs = [ratios(p) for p in paths]
    if len(runs) > 1:
        for name in CALCULATIONS:
            print(f"median of {len(runs)} runs  {name:24s} {statistics.median(r[name] for r in runs):5.2f}x")


if __name__ == "__main__":
    main(sys.argv[1:])
