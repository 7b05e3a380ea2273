#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the site's service worker with its cache named by what the site holds: a hash of every
file the worker keeps. A visitor's browser then takes a new version of the site the first time it
sees a worker that differs, and a version that changed no file keeps its cache.

Usage: stamp_worker.py WORKER_SOURCE SITE_FOLDER OUTPUT

The worker's source names its files in FILES = [...] (one quoted name a line, './' the folder
itself, which is index.html) and its version in CACHE_VERSION = '...'; both must be there once.
"""
import hashlib
import pathlib
import re
import sys


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__.strip())
    source, site, output = pathlib.Path(argv[1]), pathlib.Path(argv[2]), pathlib.Path(argv[3])
    worker = source.read_text(encoding="utf-8")
    listed = re.findall(r"const FILES = \[(.*?)\];", worker, re.S)
    version = re.findall(r"const CACHE_VERSION = '[^']*';", worker)
    if len(listed) != 1 or len(version) != 1:
        sys.exit("stamp_worker.py: the worker must have one FILES list and one CACHE_VERSION")
    digest = hashlib.sha256()
    for name in re.findall(r"'([^']+)'", listed[0]):
        if name == "./":
            continue
        digest.update(name.encode() + b"\0" + (site / name).read_bytes() + b"\0")
    stamped = worker.replace(version[0], f"const CACHE_VERSION = '{digest.hexdigest()[:16]}';")
    output.write_text(stamped, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
