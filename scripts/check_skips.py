#!/usr/bin/env python3
"""Fails when ctest skipped a test that this build's platform may not leave out.

Usage: scripts/check_skips.py BUILD_FOLDER JUNIT.xml [JUNIT.xml...]

Reads the JUnit files ctest wrote (--output-junit) and what the build's platform lacks, one name a
line in BUILD_FOLDER/lacks.txt (written by CMake: no native backend, no MPFR, ...). The tests
that may be left out are those that tests/skips/NAME.txt lists, with the reason, for each NAME
lacked. Every skipped test not in those lists is named with what it printed, and the exit status
is 1. A listed test that ran and was not skipped is only mentioned: the lists say what may be
left out, not what must be.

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


SKIPS = pathlib.Path(__file__).resolve().parent.parent / "tests" / "skips"


def lacked(build):
    """What the build's platform lacks, as CMake wrote it."""
    path = pathlib.Path(build) / "lacks.txt"
    if not path.is_file():
        sys.exit(f"no {path}: not a configured build folder")
    return [line.strip() for line in path.read_text(encoding="utf-8").splitlines() if line.strip()]


def allowed_skips(lacks):
    """The tests that may be left out for what is lacked, each with the reason."""
    allowed = {}
    for lack in lacks:
        path = SKIPS / f"{lack}.txt"
        if not path.is_file():
            sys.exit(f"no list of the tests left out for lack of {lack}: {path}")
        for line in path.read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, _, why = line.partition(" ")
            if not why.strip():
                sys.exit(f"{path}: {name} is listed without a reason")
            allowed[name] = f"lacks {lack}: {why.strip()}"
    return allowed


# Qt Test's plain-text line for a skipped function; the row in parentheses may hold anything.
QT_TEST_SKIP = re.compile(r"^SKIP   : \w+::(\w+)\(.*?\) (.*)$", re.MULTILINE)
# What ctest writes in place of output beyond its size limit.
CUT = "of the test output was removed since it exceeds the threshold"


def read_junit(junit):
    """The tests of one ctest JUnit file that ran, and those skipped, each with the start of what
    it printed."""
    root = ET.parse(junit).getroot()
    ran, skipped = set(), {}
    for case in root.iter("testcase"):
        status = case.get("status", "")
        out = case.findtext("system-out") or ""
        if CUT in out:
            sys.exit(f"{junit}: ctest cut the output of {case.get('name')}, so its skipped "
                     "functions cannot be read; raise the test presets' output size")
        ran.add(case.get("name"))
        if case.find("skipped") is not None or status in ("notrun", "disabled"):
            said = next((l.strip() for l in out.splitlines() if "left out" in l or "kip" in l), "")
            skipped[case.get("name")] = said or (out.strip().splitlines() or [""])[-1]
        for function, why in QT_TEST_SKIP.findall(out):
            skipped[f"{case.get('name')}/{function}"] = why.strip()
            ran.add(f"{case.get('name')}/{function}")
    if root.tag == "testsuite" and int(root.get("tests", "0")) == 0:
        sys.exit(f"{junit}: no test ran")
    return ran, skipped


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__.strip().splitlines()[2])
    build, files = argv[1], argv[2:]
    platform = pathlib.Path(build).resolve().name
    lacks = lacked(build)
    allowed = allowed_skips(lacks)
    ran, skipped = set(), {}
    for junit in files:
        ran_here, skipped_here = read_junit(junit)
        ran |= ran_here
        skipped.update(skipped_here)
    unexpected = sorted(set(skipped) - set(allowed))
    for name in sorted(set(skipped) & set(allowed)):
        print(f"left out in {platform}, as listed: {name} ({allowed[name]})")
    for name in sorted((set(allowed) & ran) - set(skipped)):
        print(f"note: {name} may be left out in {platform}, and was not")
    for name in unexpected:
        print(f"UNEXPECTED SKIP in {platform}: {name}: {skipped[name]}", file=sys.stderr)
    if unexpected:
        print(f"{len(unexpected)} test(s) skipped that no list in tests/skips/ allows for what "
              f"{platform} lacks ({', '.join(lacks) or 'nothing'})", file=sys.stderr)
        return 1
    print(f"skips in {platform}: {len(skipped)}, all listed (lacks: {', '.join(lacks) or 'nothing'})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
