#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer, or when the game names one
of its handlers as text.

Layers, lowest first: engine/ (the model), the game folders, io/, frontends/, apps/. A file may
include its own layer and those below. The engine and the game use the standard library only;
the desktop and web front ends do not include each other. Tests, benchmarks and tools sit on
top and are not checked.

The game's folders name a timed step, or any handler, by member pointer (`&G::souAC1`), never
by a string literal: a misspelt pointer does not compile, a misspelt string fails only when it
falls due.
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
GAME = {"core", "views", "inventory", "rooms", "story"}
# A row of a handler list: KN_HANDLER(name, …), KN_VIEW_STEP(name, …), KN_BIND(name, …), and a
# prop's KN_PROP(object, name, …).
HANDLER_ROW = re.compile(r"^\s*KN_(?:(?:HANDLER|VIEW_STEP|BIND)\(|PROP\(\s*\w+\s*,)\s*(\w+)", re.M)
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# Sibling front ends that must not know each other.
SIBLINGS = {"frontends/desktop", "frontends/web", "frontends/headless"}


def top_folder(path: str) -> str:
    return path.split("/", 1)[0]


def sibling(path: str) -> str | None:
    parts = path.split("/")
    key = "/".join(parts[:2])
    return key if key in SIBLINGS and len(parts) > 2 else None


def handler_names(files: list[str]) -> set[str]:
    names = set()
    for path in files:
        if top_folder(path) in GAME and path.endswith(".def"):
            names.update(HANDLER_ROW.findall(pathlib.Path(path).read_text(encoding="utf-8")))
    return names


def handlers_as_text(files: list[str]) -> list[str]:
    names = handler_names(files)
    faults = []
    for path in files:
        if top_folder(path) not in GAME or path.endswith(".def"):
            continue
        text = pathlib.Path(path).read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            for literal in STRING.findall(line):
                if literal in names:
                    faults.append(
                        f'{path}:{number}: "{literal}" names a handler as text; '
                        f"name it by member pointer (&G::{literal})"
                    )
    return faults


def check(files: list[str]) -> list[str]:
    faults = handlers_as_text(files)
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
