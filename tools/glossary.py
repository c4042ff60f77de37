#!/usr/bin/env python3
"""Writes docs/glossary.md from the meanings the code's own lists give its given names.

Every state field (core/state.def) and every handler and timed step (the .def files that
core/handlers.def lists, and the props of rooms/props.def) carries a meaning as the last
argument of its row. This page gathers them, so a name is explained once, where it is declared.

    tools/glossary.py          write docs/glossary.md
    tools/glossary.py --check  fail when a row has no meaning or the page is out of date
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAGE = ROOT / "docs/glossary.md"
STRING = r'"((?:[^"\\]|\\.)*)"'
ROW = re.compile(r"^\s*KN_(STATE|SLOT_CODE|HANDLER|VIEW_STEP|BIND|PROP)\((.*)\)\s*$")
INCLUDE = re.compile(r'^#include "([^"]+\.def)"', re.M)
KINDS = {
    "HANDLER": "handler or step",
    "VIEW_STEP": "step of one view",
    "BIND": "button, bound",
    "PROP": "prop's remark",
}


def arguments(text: str) -> list[str]:
    """The row's arguments, split at commas outside brackets and strings."""
    parts, depth, current, quoted = [], 0, "", False
    for i, c in enumerate(text):
        if c == '"' and (i == 0 or text[i - 1] != "\\"):
            quoted = not quoted
        if not quoted:
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
            elif c == "," and depth == 0:
                parts.append(current.strip())
                current = ""
                continue
        current += c
    parts.append(current.strip())
    return parts


def meaning_of(args: list[str], count: int) -> str | None:
    if len(args) <= count:
        return None
    found = re.fullmatch(STRING, args[-1])
    return found.group(1).replace('\\"', '"') if found else None


def rows(path: pathlib.Path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.lstrip().startswith("#"):
            continue
        match = ROW.match(line)
        if match:
            yield number, match.group(1), arguments(match.group(2))


def state_fields(faults: list[str]) -> list[tuple[str, str, str, str]]:
    path = ROOT / "core/state.def"
    out = []
    for number, kind, args in rows(path):
        if kind == "STATE":
            name, saved, reset, meaning = args[1], args[3], args[4], meaning_of(args, 5)
        elif kind == "SLOT_CODE":
            name, saved, reset, meaning = args[0], "Key", "Reset", meaning_of(args, 1)
        else:
            continue
        if meaning is None:
            faults.append(f'core/state.def:{number}: {name} has no meaning: add it as "…" last')
        out.append(
            (
                name,
                "saved" if saved == "Key" else "",
                "reset" if reset == "Reset" else "",
                meaning or "",
            )
        )
    return out


def handler_lists() -> list[pathlib.Path]:
    text = (ROOT / "core/handlers.def").read_text(encoding="utf-8")
    lists = [ROOT / p for p in INCLUDE.findall(text)]
    props = ROOT / "rooms/props.def"
    if props.exists() and props not in lists:
        lists.append(props)
    return lists


def handlers(faults: list[str]) -> list[tuple[str, list[tuple[str, str, str]]]]:
    out = []
    for path in handler_lists():
        listed = []
        where = path.relative_to(ROOT)
        for number, kind, args in rows(path):
            if kind not in KINDS:
                continue
            name = args[1] if kind == "PROP" else args[0]
            count = {"HANDLER": 1, "VIEW_STEP": 2, "BIND": 3, "PROP": 2}[kind]
            meaning = meaning_of(args, count)
            if meaning is None:
                faults.append(f'{where}:{number}: {name} has no meaning: add it as "…" last')
            how = KINDS[kind]
            if kind == "BIND":
                how = f"calls {args[1]}({args[2]})"
            elif kind == "VIEW_STEP":
                how = f"step, only while {args[1]}"
            elif kind == "PROP":
                how = f"prop {args[0]}"
            listed.append((name, how, meaning or ""))
        out.append((str(where), listed))
    return out


def cell(text: str) -> str:
    return text.replace("|", "\\|")


def page(faults: list[str]) -> str:
    lines = [
        "# Glossary of the code's given names",
        "",
        "<!-- Made by tools/glossary.py from core/state.def and the handler lists; edit those. -->",
        "",
        "The controller keeps the game's own vocabulary of romanised Japanese and English "
        "(`wtana2`, `hako2KAI`, `boSjo` …). Each name is explained once, in the row that "
        "declares it; this page gathers those rows. What a player calls each object and act, "
        "one word per language, is the other glossary, `assets/glossary.json`; the spoken "
        "names of the scene's objects are in `assets/names.json`.",
        "",
        "Habits of the names: a leading `w` is a hotspot's tap (`wtana2` for `tana2`), the "
        "trailing digit the area (1–4 the walls, 5 the bathroom, 6 outside), `PASS` a code "
        "lock's press, `ac`/`AC` a step of a timed sequence, `bo` a button and `la` a label, "
        "`KAI` an opened-state flag, `Y` an evening picture.",
        "",
        "## State fields (`core/state.def`)",
        "",
        "| name | saved | new game | meaning |",
        "|---|---|---|---|",
    ]
    for name, saved, reset, meaning in state_fields(faults):
        lines.append(f"| `{name}` | {saved} | {reset} | {cell(meaning)} |")
    lines += [
        "",
        "## Handlers and timed steps",
        "",
        "A button of the scene calls its handler by name; a timed step is scheduled as "
        "`invoke(stepOf<&G::name>, seconds)` and keyed by its name. A bound row calls another "
        "method with an argument; a step of one view is skipped when it falls due elsewhere.",
    ]
    for where, listed in handlers(faults):
        lines += ["", f"### `{where}`", "", "| name | kind | meaning |", "|---|---|---|"]
        for name, how, meaning in listed:
            lines.append(f"| `{name}` | {cell(how)} | {cell(meaning)} |")
    return "\n".join(lines) + "\n"


def main() -> int:
    faults: list[str] = []
    text = page(faults)
    check = "--check" in sys.argv[1:]
    if not check:
        PAGE.write_text(text, encoding="utf-8")
    elif not faults and (not PAGE.exists() or PAGE.read_text(encoding="utf-8") != text):
        faults.append(f"{PAGE.relative_to(ROOT)} is out of date: run tools/glossary.py")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
