#!/usr/bin/env python3
"""Checks the project's documents: every link from README.md and docs/*.md to a file of the project
reaches one, every page in docs/ is reached from README.md, and the table in docs/platforms.md has
a row for every platform preset that scripts/cross.sh takes. Web addresses are not fetched.
Usage: scripts/check_docs.py"""
# SPDX-License-Identifier: MIT
import pathlib
import re
import subprocess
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
    platforms = (ROOT / "docs" / "platforms.md").read_text(encoding="utf-8")
    presets = subprocess.run([sys.executable, str(ROOT / "scripts" / "presets.py"), "cross"],
                             check=True, capture_output=True, text=True).stdout.split()
    rowless = [p for p in presets if f"| `{p}`" not in platforms]
    for preset in rowless:
        print(f"NO ROW IN docs/platforms.md  for the cross preset {preset}")
    for line in broken:
        print("BROKEN LINK  " + line)
    for page in unreached:
        print("NOT LINKED FROM README.md  " + page)
    if broken or unreached or rowless:
        return 1
    print(f"{len(pages)} pages: every link reaches its file, every page in docs/ is in README.md, "
          f"every cross preset has its row ({len(presets)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
