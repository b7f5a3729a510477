#!/usr/bin/env python3
"""Checks that includes point downward: app, cast, core, engine. See docs/architecture.md.

    tools/check_layers.py [SOURCE_FOLDER]

The folder is the checkout's src/ unless another is given."""

import re
import sys
from pathlib import Path

BOTTOM = {"runtime", "input", "save"}
CORE = BOTTOM | {"player", "lighting", "gimmicks", "items", "hud", "kit"}
LAYERS = ["engine", "core", "cast", "app"]
PLATFORM_LIBRARY = re.compile(r"SDL|GLES|EGL|AL/|sndfile|box2d|yaml\.h|spdlog")
INCLUDE = re.compile(r'^#include ["<](.+)[">]', re.MULTILINE)


def folder(path):
    parts = path.split("/")
    return parts[1] if parts[0] == "game" else parts[0]


def layer(path):
    if path.startswith("game/"):
        return "core" if folder(path) in CORE else "cast"
    return folder(path)


def reaches_platform(path, includes, known):
    if path not in known:
        known[path] = bool(PLATFORM_LIBRARY.match(path))
        known[path] |= any(reaches_platform(other, includes, known) for other in includes.get(path, []))
    return known[path]


def mistakes(includes):
    known = {}
    for path, included in includes.items():
        for other in included:
            if layer(path) != "engine" and reaches_platform(other, includes, known):
                yield f"{path} sees a platform library through {other}"
            if other not in includes:
                continue
            if LAYERS.index(layer(other)) > LAYERS.index(layer(path)):
                yield f"{path} ({layer(path)}) includes {other} ({layer(other)})"
            elif path.endswith(".hpp") and layer(path) == layer(other) == "core":
                if folder(path) in BOTTOM and folder(other) not in BOTTOM:
                    yield f"{path} is a header at the bottom of the core, but includes {other}"


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    includes = {
        file.relative_to(root).as_posix(): INCLUDE.findall(file.read_text(encoding="utf-8"))
        for file in sorted(root.rglob("*.[ch]pp"))
    }
    found = list(mistakes(includes))
    for mistake in found:
        print(f"layers: {mistake}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
