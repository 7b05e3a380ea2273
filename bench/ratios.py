#!/usr/bin/env python3
"""Reads a Google Benchmark JSON run with repetitions and prints each calculation's median time
as a ratio against the median of the four-to_chars floor measured in the same run."""
import json
import statistics
import sys


def main(path):
    with open(path) as f:
        run = json.load(f)
    times = {}
    for b in run["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        times.setdefault(b["run_name"], []).append(b["cpu_time"])
    floor = statistics.median(times["BM_FourToChars"])
    print(f"floor  BM_FourToChars          {floor:8.1f} ns")
    for name in ("BM_CalculateTemperature", "BM_CalculateDistance"):
        t = statistics.median(times[name])
        print(f"ratio  {name:24s} {t:8.1f} ns  {t / floor:5.2f}x")


if __name__ == "__main__":
    main(sys.argv[1])
