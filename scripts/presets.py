#!/usr/bin/env python3
"""Answers the scripts' questions about the platforms, from CMakePresets.json, where each platform
is one configure preset. A preset that scripts/cross.sh builds and tests under an emulator carries
"vendor": {"nebokal.rs/cross": {...}}, with "debian-architecture" for a Debian architecture and
"multiarch": true where the target's libraries come from the machine's multiarch packages.

Usage:
  scripts/presets.py cross                 the presets scripts/cross.sh takes, one a line
  scripts/presets.py value PRESET NAME     a preset's cache variable (inherited ones too), or
                                           nothing
  scripts/presets.py cross-info PRESET     the preset's kind (debian, multiarch or other) and its
                                           Debian architecture, on one line
"""
# SPDX-License-Identifier: MIT
import json
import pathlib
import sys

PRESETS = pathlib.Path(__file__).resolve().parent.parent / "CMakePresets.json"
VENDOR = "nebokal.rs/cross"


def configure_presets():
    return {p["name"]: p for p in json.loads(PRESETS.read_text(encoding="utf-8"))["configurePresets"]}


def cache_value(presets, name, variable):
    """The preset's value of a cache variable, its own before its parents'."""
    preset = presets[name]
    value = preset.get("cacheVariables", {}).get(variable)
    if value is not None:
        return value if isinstance(value, str) else value.get("value")
    parents = preset.get("inherits", [])
    for parent in [parents] if isinstance(parents, str) else parents:
        value = cache_value(presets, parent, variable)
        if value is not None:
            return value
    return None


def cross(presets):
    return [name for name, p in presets.items() if VENDOR in p.get("vendor", {})]


def main(argv):
    presets = configure_presets()
    if argv[1:] == ["cross"]:
        print("\n".join(cross(presets)))
    elif len(argv) == 4 and argv[1] == "value" and argv[2] in presets:
        value = cache_value(presets, argv[2], argv[3])
        if value is not None:
            print(value)
    elif len(argv) == 3 and argv[1] == "cross-info" and argv[2] in cross(presets):
        info = presets[argv[2]]["vendor"][VENDOR]
        kind = ("multiarch" if info.get("multiarch") else
                "debian" if cache_value(presets, argv[2], "NEBOKAL_CROSS_TRIPLE") else "other")
        print(kind, info.get("debian-architecture", "-"))
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
