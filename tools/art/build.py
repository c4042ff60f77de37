#!/usr/bin/env python3
# Writes every picture of the game into assets/pictures/ from the generator modules next to
# this file, or with --check proves that the committed pictures are what the generators make.
"""build.py [--check] [--only PREFIX ...]

Every module in tools/art/ with a pictures() function contributes {name: svg text}. A name
produced by two modules, or one that assets/scene.json does not list, is an error.
--check writes nothing and exits 1 if a picture file is missing or differs.
"""
import importlib
import json
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "pictures")
SCENE = os.path.join(ROOT, "assets", "scene.json")


def collect():
    sys.path.insert(0, HERE)
    pictures, origin = {}, {}
    for info in sorted(pkgutil.iter_modules([HERE]), key=lambda m: m.name):
        if info.name in ("build", "lib", "contact_sheet"):
            continue
        module = importlib.import_module(info.name)
        if not hasattr(module, "pictures"):
            continue
        for name, svg in module.pictures().items():
            if name in pictures:
                sys.exit(f"build: picture {name!r} is drawn by both {origin[name]} and {info.name}")
            pictures[name] = svg
            origin[name] = info.name
    return pictures


def main(argv):
    check = "--check" in argv
    only = [a for a in argv[1:] if not a.startswith("--")]
    with open(SCENE, encoding="utf-8") as f:
        listed = set(json.load(f)["pictures"])
    pictures = collect()
    unknown = sorted(set(pictures) - listed)
    if unknown:
        sys.exit(f'build: pictures not listed in scene.json: {", ".join(unknown)}')
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for name, svg in sorted(pictures.items()):
        if only and not any(name.startswith(p) for p in only):
            continue
        path = os.path.join(OUT, name + ".svg")
        current = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                current = f.read()
        if current == svg:
            continue
        if check:
            stale.append(name)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(svg)
    if check and stale:
        print(
            "build: pictures out of date (run python3 tools/art/build.py): " + ", ".join(stale),
            file=sys.stderr,
        )
        return 1
    if not check:
        print(f"build: {len(pictures)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
