#!/usr/bin/env python3
"""Checks the project's documents: every link from README.md and docs/*.md to a file of the project
reaches one, and every page in docs/ is reached from README.md. Web addresses are not fetched.
Usage: scripts/check_docs.py"""
# SPDX-License-Identifier: MIT
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def links(page):
    """The targets of the page's links to files of the project, each resolved from the page."""
    for target in LINK.findall(page.read_text(encoding="utf-8")):
        if re.match(r"[a-z]+:", target) or target.startswith("#"):
            continue
        yield target, (page.parent / target.split("#")[0]).resolve()


def main():
    if len(sys.argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    pages = [ROOT / "README.md", *sorted((ROOT / "docs").glob("*.md"))]
    broken = [f"{page.relative_to(ROOT)}: {target}" for page in pages
              for target, path in links(page) if not path.exists()]
    front = {path for _, path in links(ROOT / "README.md")}
    unreached = [str(page.relative_to(ROOT)) for page in pages[1:] if page.resolve() not in front]
    for line in broken:
        print("BROKEN LINK  " + line)
    for page in unreached:
        print("NOT LINKED FROM README.md  " + page)
    if broken or unreached:
        return 1
    print(f"{len(pages)} pages: every link reaches its file, every page in docs/ is in README.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
