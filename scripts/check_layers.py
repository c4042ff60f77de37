#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer.

Layers, lowest first: engine/ (the model), the game folders, io/, frontends/, apps/. A file may
include its own layer and those below. The engine and the game use the standard library only;
the desktop and web front ends do not include each other. Tests, benchmarks and tools sit on
top and are not checked.
"""
import pathlib
import re
import subprocess
import sys

LAYERS = {
    "engine": 0,
    "core": 1,
    "views": 1,
    "inventory": 1,
    "rooms": 1,
    "story": 1,
    "io": 2,
    "frontends": 3,
    "apps": 4,
}
LAYER_NAMES = ["engine", "game", "io", "frontends", "apps"]
STD_ONLY = {"engine", "core", "views", "inventory", "rooms", "story"}
# Standard headers are bare names (<string>, <cstdint>); anything with a dot or a slash is not.
STD_HEADER = re.compile(r"^[a-z_]+$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Sibling front ends that must not know each other.
SIBLINGS = {"frontends/desktop", "frontends/web", "frontends/headless"}


def top_folder(path: str) -> str:
    return path.split("/", 1)[0]


def sibling(path: str) -> str | None:
    parts = path.split("/")
    key = "/".join(parts[:2])
    return key if key in SIBLINGS and len(parts) > 2 else None


def check(files: list[str]) -> list[str]:
    faults = []
    for path in files:
        folder = top_folder(path)
        if folder not in LAYERS:
            continue
        text = pathlib.Path(path).read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            where = f"{path}:{number}"
            if kind == "<":
                if folder in STD_ONLY and not STD_HEADER.match(target):
                    faults.append(
                        f"{where}: <{target}> is not the standard library; "
                        f"{folder}/ uses the standard library only"
                    )
                continue
            to = top_folder(target)
            if to not in LAYERS:
                faults.append(f'{where}: "{target}" is outside the layered folders')
                continue
            if LAYERS[to] > LAYERS[folder]:
                faults.append(
                    f"{where}: {LAYER_NAMES[LAYERS[folder]]} ({folder}/) includes "
                    f'"{target}" from the {LAYER_NAMES[LAYERS[to]]} layer above it'
                )
            mine, theirs = sibling(path), sibling(target)
            if mine and theirs and mine != theirs:
                faults.append(
                    f'{where}: {mine}/ includes "{target}" of the sibling front end ' f"{theirs}/"
                )
    return faults


def main() -> int:
    if len(sys.argv) > 1:
        files = sys.argv[1:]
    else:
        listed = subprocess.run(
            ["git", "ls-files", "*.h", "*.cpp", "*.def"], check=True, capture_output=True, text=True
        ).stdout
        files = listed.split()
    faults = check(files)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
