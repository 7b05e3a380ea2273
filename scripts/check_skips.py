#!/usr/bin/env python3
"""Fails when ctest skipped a test that this platform may not leave out.

Usage: scripts/check_skips.py PLATFORM JUNIT.xml [JUNIT.xml...]

Reads the JUnit files ctest wrote (--output-junit) and the list tests/skips/PLATFORM.txt of the
tests this platform may leave out, each with the reason. Every skipped test not in the list is
named with what it printed, and the exit status is 1. A listed test that was not skipped is only
mentioned: the list says what may be left out, not what must be.

A ctest entry is one test, except a Qt Test program, which runs many functions in one entry and
reports a function it skipped (QSKIP) only in its output: "SKIP   : Class::function(row) why".
Such a function is named ENTRY/function (wayland_session/closedWindowKeepsItsPlace) and must be
listed like a test. The output ctest kept must therefore be whole: a cut one fails the check.
"""
# SPDX-License-Identifier: MIT
import pathlib
import re
import sys
import xml.etree.ElementTree as ET


def allowed_skips(platform):
    path = pathlib.Path(__file__).resolve().parent.parent / "tests" / "skips" / f"{platform}.txt"
    if not path.is_file():
        sys.exit(f"no list of tests that {platform} may leave out: {path}")
    allowed = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, why = line.partition(" ")
        if not why.strip():
            sys.exit(f"{path}: {name} is listed without a reason")
        allowed[name] = why.strip()
    return allowed


# Qt Test's plain-text line for a skipped function; the row in parentheses may hold anything.
QT_TEST_SKIP = re.compile(r"^SKIP   : \w+::(\w+)\(.*?\) (.*)$", re.MULTILINE)
# What ctest writes in place of output beyond its size limit.
CUT = "of the test output was removed since it exceeds the threshold"


def skipped_tests(junit):
    """The skipped tests of one ctest JUnit file, each with the start of what it printed."""
    root = ET.parse(junit).getroot()
    skipped = {}
    for case in root.iter("testcase"):
        status = case.get("status", "")
        out = case.findtext("system-out") or ""
        if CUT in out:
            sys.exit(f"{junit}: ctest cut the output of {case.get('name')}, so its skipped "
                     "functions cannot be read; raise the test presets' output size")
        if case.find("skipped") is not None or status in ("notrun", "disabled"):
            said = next((l.strip() for l in out.splitlines() if "left out" in l or "kip" in l), "")
            skipped[case.get("name")] = said or (out.strip().splitlines() or [""])[-1]
        for function, why in QT_TEST_SKIP.findall(out):
            skipped[f"{case.get('name')}/{function}"] = why.strip()
    if root.tag == "testsuite" and int(root.get("tests", "0")) == 0:
        sys.exit(f"{junit}: no test ran")
    return skipped


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__.strip().splitlines()[2])
    platform, files = argv[1], argv[2:]
    allowed = allowed_skips(platform)
    skipped = {}
    for junit in files:
        skipped.update(skipped_tests(junit))
    unexpected = sorted(set(skipped) - set(allowed))
    for name in sorted(set(skipped) & set(allowed)):
        print(f"left out on {platform}, as listed: {name} ({allowed[name]})")
    for name in sorted(set(allowed) - set(skipped)):
        print(f"note: {name} may be left out on {platform}, and was not")
    for name in unexpected:
        print(f"UNEXPECTED SKIP on {platform}: {name}: {skipped[name]}", file=sys.stderr)
    if unexpected:
        print(f"{len(unexpected)} test(s) skipped that tests/skips/{platform}.txt does not allow",
              file=sys.stderr)
        return 1
    print(f"skips on {platform}: {len(skipped)}, all listed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
