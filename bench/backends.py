#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the alternating runs of bench/backends.sh and prints, for every benchmark, the median time
on each backend and the MPFR / native ratio."""
import glob
import json
import os
import statistics
import sys


def medians(files):
    times = {}
    for path in files:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") != "aggregate":
                    times.setdefault(b["run_name"], []).append(b["cpu_time"])
    return {name: statistics.median(t) for name, t in times.items()}


def main(folder):
    native = medians(glob.glob(os.path.join(folder, "run-native-*.json")))
    mpfr = medians(glob.glob(os.path.join(folder, "run-mpfr-*.json")))
    print(f"{'benchmark':26s} {'native ns':>10s} {'mpfr ns':>10s} {'mpfr/native':>12s}")
    for name in native:
        print(f"{name:26s} {native[name]:10.1f} {mpfr[name]:10.1f} {mpfr[name] / native[name]:11.2f}x")


if __name__ == "__main__":
    main(sys.argv[1])
