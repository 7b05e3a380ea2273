#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the site into one file that works from file:// with no network: the page's style, texts
and scripts go inside it, the module is the one with its wasm inside (emscripten's SINGLE_FILE),
the icon becomes a data: address, and what only a served site can use (the manifest) goes.

Usage: single_file.py SITE_FOLDER CORE_SINGLE_JS OUTPUT_HTML

In the page, these are replaced (each must be there once):
  <link rel="stylesheet" href="nebokal.css">   by the style
  <script src="core.js"></script>              by the module
  <script src="nebokal.js"></script>           by the page's script
  <!-- nebokal-texts -->                       by the texts, as JSON (id "nebokal-texts")
  <!-- site-only --> ... <!-- /site-only -->   (the manifest and the icons' links) by the icon's
                                               link to a data: address
"""
import base64
import json
import pathlib
import re
import sys


def script(text):
    # Nothing in a script may end the element early.
    return "<script>" + text.replace("</script", "<\\/script") + "</script>"


def replace_once(page, pattern, replacement):
    found = re.findall(pattern, page)
    if len(found) != 1:
        sys.exit(f"single_file.py: the page has {len(found)} of {pattern!r}, not one")
    return re.sub(pattern, lambda _: replacement, page)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__.strip())
    site, core, output = pathlib.Path(argv[1]), pathlib.Path(argv[2]), pathlib.Path(argv[3])
    page = (site / "index.html").read_text(encoding="utf-8")
    texts = json.loads((site / "texts.json").read_text(encoding="utf-8"))
    texts_json = json.dumps(texts, ensure_ascii=False).replace("<", "\\u003c")
    icon = base64.b64encode((site / "icon-192.png").read_bytes()).decode("ascii")

    page = replace_once(page, r'<link rel="stylesheet" href="nebokal\.css">',
                        "<style>" + (site / "nebokal.css").read_text(encoding="utf-8") + "</style>")
    page = replace_once(page, r'<script src="core\.js"></script>',
                        script(core.read_text(encoding="utf-8")))
    page = replace_once(page, r'<script src="nebokal\.js"></script>',
                        script((site / "nebokal.js").read_text(encoding="utf-8")))
    page = replace_once(page, r"<!-- nebokal-texts -->",
                        '<script type="application/json" id="nebokal-texts">' + texts_json +
                        "</script>")
    page = replace_once(page, r"<!-- site-only -->(?s:.*?)<!-- /site-only -->",
                        f'<link rel="icon" type="image/png" href="data:image/png;base64,{icon}">')
    output.write_text(page, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
