#!/usr/bin/env python3
"""Writes docs/walkthrough.md, the players' solution, from the prose of
tools/walkthrough_prose.md and facts taken where the game keeps them, so the page cannot drift:

- the goals, their order and every tap: the solution the tests play
  (tests/playthrough/solution.cpp, printed in English by `knobless_solution --sections`),
  played in knobless-cli to learn where each tap leaves the player, what is in hand, and what
  the front desk's hint says at each goal;
- what each tapped thing and each item is called: the English column of assets/names.json,
  the names the screen reader speaks;
- the lock targets and what the clue pictures show: assets/puzzles.json, read through
  tools/art/clues.py, which draws the clues from it.

The prose is Markdown with `@@ GOAL` lines, one per goal of the solution in its order, and
fields in braces: `{route}` (the goal's taps, once in every goal), `{hint}` (the front desk's
keywords as the goal begins), `{item Note}` (an item by its name in core/game_director.h's
Item enum), `{name e3}` (a scene object's name, in lower case) and the clue facts of facts().

    tools/walkthrough.py          write docs/walkthrough.md
    tools/walkthrough.py --check  fail when the prose and the solution disagree or the page
                                  is out of date
    --solution BIN, --cli BIN     the programs (default: the newest build/*/ ones)
    --page FILE                   the page to write or check instead of docs/walkthrough.md
"""
import glob
import json
import os
import pathlib
import re
import subprocess
import sys
import textwrap
from typing import NamedTuple

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAGE = ROOT / "docs/walkthrough.md"
PROSE = ROOT / "tools/walkthrough_prose.md"
NAMES = ROOT / "assets/names.json"
ITEMS_HEADER = ROOT / "core/game_director.h"
HEADER = (
    "<!-- Made by tools/walkthrough.py from tools/walkthrough_prose.md, the solution of\n"
    "     tests/playthrough/solution.cpp, assets/names.json and assets/puzzles.json;\n"
    "     edit those. -->"
)
# A line that would start a list or a quote if a wrapped paragraph began it.
MARKER = re.compile(r"(\d+[.)]|[-+*>])(\s|$)")

sys.path.insert(0, str(ROOT / "tools/art"))
sys.path.insert(0, str(ROOT / "scripts"))
import check_words  # noqa: E402
import clues  # noqa: E402

# The buttons that only move about: a row of them is told as where it leads.
MOVES = {"batu", "boS", "boL", "boR"}
SLOT = re.compile(r"box([0-5])$")
FIELD = re.compile(r"\{([a-z_]+)(?: ([^{}\s]+))?\}")
# Asked after every command: where the player stands and what is in hand.
QUERIES = ["get viewIDO", "object boS", "object boL", "object itemgazou", "get onitem"]


class Where(NamedTuple):
    wall: int
    at_wall: bool  # the turn buttons show and the back button does not
    close_up: bool  # an item's close-up is open
    held: str  # the item in hand, by its catalogue name


def shape_mark(shape: str) -> str:
    return {"circle": "○", "triangle": "△", "diamond": "◇", "square": "□", "hexagon": "⬡"}[shape]


def listed(words: list[str]) -> str:
    """Words as a sentence lists them: one; one and two; one, two and three."""
    return words[0] if len(words) == 1 else ", ".join(words[:-1]) + " and " + words[-1]


def facts() -> dict[str, str]:
    """What the clue pictures show and the locks want, as clues.py draws them."""
    pattern = clues.box_pattern()
    turns = clues.safe_turns()
    fence = clues.fence_targets()
    ship = clues.ship_row()
    numbers = dict(ship)
    digits = clues.P["rooftop_box_lock"]
    one = sorted(letter for letter, n in clues.HOLES.items() if n == 1)
    two = sorted(letter for letter, n in clues.HOLES.items() if n == 2)
    return {
        "box_squares": "".join("■" if c == "black" else "□" for c in pattern),
        "box_black_cells": listed([str(k + 1) for k, c in enumerate(pattern) if c == "black"]),
        "door_digits": " ".join(str(d) for d in clues.door_digits()),
        "fish_colours": listed(clues.FISH_COLOURS),
        "fish_bubbles": listed(
            [f"{c} {n}" for c, n in zip(clues.FISH_COLOURS, clues.meter_targets())]
        ),
        "meter_targets": ", ".join(str(n) for n in clues.meter_targets()),
        "safe_groups": listed([str(len(g)) for g in turns]),
        "safe_arrows": " · ".join(" ".join("→" if d == "R" else "←" for d in g) for g in turns),
        "safe_count": str(sum(len(g) for g in turns)),
        "fence_upper": " ".join(fence[:3]),
        "fence_lower": " ".join(fence[3:]),
        "letter_panel": listed([f"{p} {w}" for p, w in clues.box_words()]),
        "box_digits": " · ".join(f"{digits[k]} {digits[k + 1]}" for k in range(0, 6, 2)),
        "hole_letters": f"{listed(one)} have one, {listed(two)} has two",
        "key_letters": listed([f"{k} = {clues.holes(k)}" for k in clues.KEY_LETTERS]),
        "ship_row": ", ".join(f"{shape_mark(s)} {n}" for s, n in ship),
        "lid_shapes": " ".join(shape_mark(s) for s in clues.LID_SHAPES),
        "lid_digits": " · ".join(" ".join(numbers[s]) for s in clues.LID_SHAPES),
    }


def item_names(names: dict) -> dict[str, str]:
    """Item enum name → the English item name, through the catalogue's Japanese names."""
    text = ITEMS_HEADER.read_text(encoding="utf-8")
    enum = re.search(r"enum class Item\b[^{]*\{([^}]*)\}", text).group(1)
    members = [m.strip() for m in enum.split(",") if m.strip()]
    catalogue = re.findall(r'"([^"]+)"', re.search(r"kItemNames = \{([^}]*)\}", text).group(1))
    if len(members) != len(catalogue):
        raise SystemExit("walkthrough: the Item enum and kItemNames differ in length")
    return {m: names["items"][j][1] for m, j in zip(members, catalogue) if j in names["items"]}


# ---- The solution, played ----


def sections(solution: str) -> list[tuple[str, list[str]]]:
    """The goals of the solution in order, each with its harness lines."""
    out = subprocess.run(
        [solution, "--sections", "--lang", "en"],
        capture_output=True,
        text=True,
        check=True,
        cwd=ROOT,
    ).stdout
    goals: list[tuple[str, list[str]]] = []
    for line in out.splitlines():
        if line.startswith("## "):
            goals.append((line[3:], []))
        elif line.strip():
            goals[-1][1].append(line)
    return goals


def harness(cli: str, lines: list[str]) -> list[dict]:
    """knobless-cli's answers to the lines, one each; a refused line stops the tool."""
    run = subprocess.run(
        [cli, "--lang", "en", "--strict"],
        cwd=ROOT,
        input="\n".join(lines) + "\n",
        capture_output=True,
        text=True,
    )
    answers = [json.loads(a) for a in run.stdout.splitlines()]
    if run.returncode != 0 or len(answers) != len(lines):
        refused = next((a for a in answers if not a.get("ok")), {})
        at = lines[len(answers) - 1] if answers else "(nothing)"
        raise SystemExit(f"walkthrough: knobless-cli refused {at!r}: {refused.get('error')}")
    return answers


def where_of(answers: list[dict]) -> Where:
    wall, back, left, close_up, held = answers
    return Where(
        wall["value"], left["visible"] and not back["visible"], close_up["visible"], held["value"]
    )


def play(cli: str, goals: list[tuple[str, list[str]]]) -> list[list[Where]]:
    """For every goal, where the player is before it and after each of its lines."""
    script = list(QUERIES)
    for _, commands in goals:
        for command in commands:
            script += [command] + QUERIES
    answers = harness(cli, script)
    step = 1 + len(QUERIES)
    states = [where_of(answers[: len(QUERIES)])]
    for k in range(len(QUERIES), len(answers), step):
        states.append(where_of(answers[k + 1 : k + step]))
    out, at = [], 0
    for _, commands in goals:
        out.append(states[at : at + len(commands) + 1])
        at += len(commands)
    return out


def hint_at(cli: str, goals: list[tuple[str, list[str]]], goal: int) -> str | None:
    """The front desk's hint keywords as the goal begins (what its call would say)."""
    before = [c for _, commands in goals[:goal] for c in commands]
    answer = harness(cli, before + ["call HINTxx", "object xFRONTs2"])[-1]
    return answer.get("text") or None


# ---- The page ----


def route(
    commands: list[str], states: list[Where], buttons: dict[str, str], held: dict[str, str]
) -> tuple[str, list[str]]:
    """The goal's taps as a player reads them: a run of moves as the wall it leads to, a slot as
    the item taken in hand (or looked at closer), a button pressed again and again with ×N."""
    steps: list[list] = []
    faults: list[str] = []

    def add(label: str) -> None:
        if steps and steps[-1][0] == label:
            steps[-1][1] += 1
        else:
            steps.append([label, 1])

    taps = [(k, c.split(" ", 1)[1]) for k, c in enumerate(commands) if c.startswith("tap ")]
    if states[0].at_wall and taps and taps[0][1] not in MOVES:
        add(f"Wall {states[0].wall}")
    i = 0
    while i < len(taps):
        k, name = taps[i]
        if name in MOVES:
            j = i
            while j + 1 < len(taps) and taps[j + 1][1] in MOVES:
                j += 1
            run = [t for _, t in taps[i : j + 1]]
            after = states[taps[j][0] + 1]
            if after.at_wall and any(t != "batu" for t in run):
                add(f"Wall {after.wall}")
            else:
                for t in run:
                    add(buttons.get(t, t))
            i = j + 1
            continue
        before, after = states[k], states[k + 1]
        if SLOT.match(name):
            item = held.get(after.held)
            if item is None:
                faults.append(f"no English name for the item {after.held!r} (assets/names.json)")
            elif after.close_up and not before.close_up:
                add(f"look closer at the {item}")
            else:
                add(f"hold the {item}")
        elif name in buttons:
            add(buttons[name])
        else:
            faults.append(f"no English name for the tapped {name!r} (assets/names.json)")
        i += 1
    text = " → ".join(label if n == 1 else f"{label} ×{n}" for label, n in steps)
    return text, faults


def blocks(prose: str) -> tuple[str, list[tuple[str, str]]]:
    """The prose's head and its goal blocks, `@@ GOAL` lines each starting one."""
    head, goals = [], []
    for line in prose.splitlines(keepends=True):
        if line.startswith("%"):
            continue
        if line.startswith("@@ "):
            goals.append((line[3:].strip(), ""))
        elif goals:
            goals[-1] = (goals[-1][0], goals[-1][1] + line)
        else:
            head.append(line)
    return "".join(head), goals


def fill(text: str, where: str, fields: dict, items: dict, buttons: dict, faults: list) -> str:
    def one(match: re.Match) -> str:
        key, arg = match.group(1), match.group(2)
        if key == "item" and arg in items:
            return items[arg]
        if key == "name" and arg in buttons:
            name = buttons[arg]
            return name[0].lower() + name[1:]
        if key == "hint" and arg is None and key in fields:
            if fields[key]:
                return fields[key]
            faults.append(f"{where}: the front desk gives no hint as it begins")
            return match.group(0)
        if arg is None and fields.get(key) is not None:
            return fields[key]
        faults.append(f"{where}: {match.group(0)} names nothing the walkthrough knows")
        return match.group(0)

    return FIELD.sub(one, text)


def reflow(text: str, width: int = 100) -> str:
    """Paragraphs and list items wrapped again once the facts are in; headings, HTML and
    blank lines as written."""
    out: list[str] = []
    block: list[str] = []

    def flush() -> None:
        if block:
            first = block[0]
            indent = "  " if first.startswith("- ") else ""
            words = " ".join(line.strip() for line in block)
            lines = textwrap.wrap(words, width, subsequent_indent=indent, break_on_hyphens=False)
            for k in range(1, len(lines)):
                while MARKER.match(lines[k].strip()):
                    word, _, rest = lines[k].strip().partition(" ")
                    lines[k - 1] += " " + word
                    lines[k] = indent + rest
            out.extend(line for line in lines if line.strip())
            block.clear()

    for line in text.splitlines():
        if not line.strip() or line.startswith(("#", "<")):
            flush()
            out.append(line)
        elif line.startswith("- "):
            flush()
            block.append(line)
        else:
            block.append(line)
    flush()
    return "\n".join(out)


def goal_at(names: list[str], k: int) -> str:
    return f"'{names[k]}'" if k < len(names) else "none"


def page(
    prose: str, goals, states, hints, clue_facts, buttons, items, held
) -> tuple[str, list[str]]:
    """The page made of the prose, the goals (name, lines), where each line leaves the player,
    the hints by goal, the clue facts and the English names of buttons and items (by enum
    name, and by catalogue name for what is in hand)."""
    faults: list[str] = []
    head, written = blocks(prose)
    wanted = [name for name, _ in goals]
    have = [name for name, _ in written]
    if have != wanted:
        k = next(k for k, (a, b) in enumerate(zip(have + [None], wanted + [None])) if a != b)
        faults.append(
            f"{PROSE.relative_to(ROOT)}: its @@ goals must be the solution's, in its order: "
            f"goal {k + 1} is {goal_at(wanted, k)} in the solution, {goal_at(have, k)} in the prose"
        )
        return "", faults
    out = [HEADER, "", reflow(fill(head, "head", clue_facts, items, buttons, faults)).strip(), ""]
    for g, ((name, text), (_, commands)) in enumerate(zip(written, goals)):
        if text.count("{route}") != 1:
            faults.append(f"goal '{name}': its prose must hold {{route}} once")
        taps, route_faults = route(commands, states[g], buttons, held)
        faults += [f"goal '{name}': {f}" for f in route_faults]
        fields = dict(clue_facts, route=taps, hint=hints.get(g))
        body = reflow(fill(text, f"goal '{name}'", fields, items, buttons, faults)).strip()
        if body:
            out += [body, ""]
    return "\n".join(out).rstrip("\n") + "\n", faults


def other_words(text: str) -> list[str]:
    """The words of the glossary's "not" lists the text calls a thing by, as no name, hint or
    caption may."""
    terms = json.loads((ROOT / "assets/glossary.json").read_text(encoding="utf-8"))["terms"]
    return check_words.other_ways(text, 1, terms)


def newest(pattern: str, what: str) -> str:
    found = sorted(glob.glob(str(ROOT / pattern)), key=os.path.getmtime, reverse=True)
    if not found:
        raise SystemExit(f"walkthrough: no {pattern}: build the tests first or pass {what}")
    return found[0]


def main(argv: list[str]) -> int:
    def option(flag: str) -> str | None:
        return argv[argv.index(flag) + 1] if flag in argv else None

    solution = option("--solution") or newest("build/*/tests/knobless_solution", "--solution")
    cli = option("--cli") or newest("build/*/knobless-cli", "--cli")
    target = pathlib.Path(option("--page") or PAGE)
    names = json.loads(NAMES.read_text(encoding="utf-8"))
    buttons = {name: words[1] for name, words in names["buttons"].items()}
    items = item_names(names)
    held = {j: words[1] for j, words in names["items"].items()}
    prose = PROSE.read_text(encoding="utf-8")
    goals = sections(solution)
    states = play(cli, goals)
    _, written = blocks(prose)
    asks = {g for g, (_, text) in enumerate(written) if "{hint}" in text}
    hints = {g: hint_at(cli, goals, g) for g in asks if g < len(goals)}
    text, faults = page(prose, goals, states, hints, facts(), buttons, items, held)
    faults += [f"the walkthrough calls a thing {w}" for w in other_words(text)]
    if "--check" not in argv:
        if not faults:
            target.write_text(text, encoding="utf-8")
    elif not faults and (not target.exists() or target.read_text(encoding="utf-8") != text):
        shown = target.relative_to(ROOT) if target.is_relative_to(ROOT) else target
        faults.append(f"{shown} is out of date: run tools/walkthrough.py")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
