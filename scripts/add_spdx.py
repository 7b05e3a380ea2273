#!/usr/bin/env python3
# Adds the licence line "SPDX-License-Identifier: MIT" to the header comment of every source file
# tracked by git, in that file's comment syntax: as the last line of a leading "//" or "#" comment
# block (after a "#!" line), and as its own comment after the XML declaration or the manual page's
# first comment line. Files that already carry the line are left alone, so it can run again
# after a merge. It does not touch data, pictures, JSON, Markdown or the licence files.
# Usage: python3 scripts/add_spdx.py   (from anywhere in the repository)
# SPDX-License-Identifier: MIT
import fnmatch
import os
import subprocess

SPDX = "SPDX-License-Identifier: MIT"
SLASH = ["*.cpp", "*.h", "*.h.in", "*.rc.in"]
HASH = ["*.sh", "*.py", "CMakeLists.txt", "*.cmake", ".ci/run", "*.supp", "*.desktop.in"]
XML = ["*.ui", "*.ts", "*.xml.in"]
MAN = ["*.1"]


def matches(path, patterns):
    return any(fnmatch.fnmatch(path, p) or fnmatch.fnmatch(os.path.basename(path), p)
               for p in patterns)


def after_block(lines, start, prefix):
    """Index just past the run of lines starting with prefix, from start."""
    i = start
    while i < len(lines) and lines[i].startswith(prefix):
        i += 1
    return i


def add(path):
    if not matches(path, SLASH + HASH + XML + MAN):
        return False
    # Bytes that are not UTF-8 go back as they came.
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        lines = f.read().split("\n")
    if any(SPDX in line for line in lines):
        return False
    if matches(path, SLASH):
        lines.insert(after_block(lines, 0, "//"), "// " + SPDX)
    elif matches(path, HASH):
        start = 1 if lines and lines[0].startswith("#!") else 0
        # Above a Python docstring header, which then stays the module's docstring.
        lines.insert(after_block(lines, start, "#"), "# " + SPDX)
    elif matches(path, XML):
        at = 1 if lines and lines[0].startswith("<?xml") else 0
        lines.insert(at, "<!-- " + SPDX + " -->")
    else:
        at = 1 if lines and lines[0].startswith('.\\"') else 0
        lines.insert(at, '.\\" ' + SPDX)
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write("\n".join(lines))
    return True


def main():
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True,
                          capture_output=True, text=True).stdout.strip()
    os.chdir(root)
    files = subprocess.run(["git", "ls-files"], check=True, capture_output=True,
                           text=True).stdout.split("\n")
    changed = [f for f in files if f and os.path.isfile(f) and add(f)]
    print(f"{len(changed)} files got the licence line")


if __name__ == "__main__":
    main()
