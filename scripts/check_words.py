#!/usr/bin/env python3
"""Checks the words a player reads or hears.

English lines: every English line of the game's line tables, the accessible names, the words
drawn in pictures and the page's own cards is read for Japanese punctuation and for a missing
space after "!", "?" or ",".

Run with no arguments from the repository's root; prints each fault and exits 1 on any."""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LANGUAGES = ("ja", "en", "zh", "ko")

# The sources of the lines a player reads, in the C++ game and its notices and cards.
LINE_SOURCES = ("views", "inventory", "rooms", "story", "core/language.cpp", "engine/notices.cpp")
EXTRA_LINE_FILES = ("frontends/desktop/scene_renderer.cpp", "frontends/desktop/speech_lines.cpp")
PAGE_FILES = ("web/stage.mjs", "web/tabs.mjs")

STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
JS_STRING = re.compile(r"'((?:[^'\\\n]|\\.)*)'")
# Letters of Japanese, Chinese and Korean: a text with none is not in those languages.
CJK_LETTER = re.compile("[\u3041-\u3096\u30a1-\u30fa\u30fc\u4e00-\u9fff\uac00-\ud7af]")
JAPANESE_PUNCTUATION = "・！？〜～｢｣「」『』、。，·"
MISSING_SPACE = re.compile(r"[!?,](?=[A-Za-z‘“(])")
SPLIT_CONTRACTION = re.compile(r"\w '(s|t|re|ll|ve|d|m)\b")
SPACE_IN_QUOTES = re.compile(r"‘ | ’")


def is_english(text: str) -> bool:
    return bool(re.search("[A-Za-z][a-z]", text)) and not CJK_LETTER.search(text)


def source_files(root: pathlib.Path) -> list[pathlib.Path]:
    files: list[pathlib.Path] = []
    for name in LINE_SOURCES + EXTRA_LINE_FILES:
        path = root / name
        if path.is_dir():
            files += sorted(p for p in path.rglob("*") if p.suffix in (".cpp", ".h"))
        elif path.exists():
            files.append(path)
    return files


def code_lines(root: pathlib.Path) -> list[tuple[str, str]]:
    """(where, text) for every string literal of the line tables; error messages, which only a
    maintainer reads, are left out."""
    found = []
    for path in source_files(root):
        previous = ""
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            code = line.strip()
            message = any(w in previous + line for w in ("throw", "_error(", "invalid_argument"))
            previous = line
            if code.startswith("//") or code.startswith("#") or message:
                continue
            for m in STRING.finditer(line):
                found.append((f"{path.relative_to(root)}:{number}", m.group(1)))
    for name in PAGE_FILES:
        path = root / name
        if not path.exists():
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if re.match(r"\s*(en|1):", line):
                for m in JS_STRING.finditer(line):
                    found.append((f"{name}:{number}", m.group(1)))
    return found


def picture_words(root: pathlib.Path) -> list[tuple[str, int, str]]:
    """(key, language index, text) for every word drawn in a picture."""
    sys.path.insert(0, str(root / "tools" / "art"))
    try:
        import ui_texts  # noqa: E402
    finally:
        sys.path.pop(0)
    out = []
    for key, cells in ui_texts.TEXT.items():
        for index, cell in enumerate(cells):
            for text in cell if isinstance(cell, tuple) else (cell,):
                out.append((f"picture word {key}", index, text))
    return out


def names_table(root: pathlib.Path) -> dict:
    return json.loads((root / "assets" / "names.json").read_text(encoding="utf-8"))


def english_texts(root: pathlib.Path) -> list[tuple[str, str]]:
    texts = [(w, t) for w, t in code_lines(root) if is_english(t)]
    texts += [(w, t) for w, i, t in picture_words(root) if i == 1 and t]
    names = names_table(root)
    for table in ("buttons", "items"):
        for key, cells in names[table].items():
            texts.append((f"names.json {key}", cells[1]))
    return texts


def english_faults(texts: list[tuple[str, str]]) -> list[str]:
    faults = []
    for where, text in texts:
        marks = sorted({c for c in text if c in JAPANESE_PUNCTUATION})
        if marks:
            faults.append(f"{where}: Japanese punctuation {''.join(marks)} in '{text}'")
        if MISSING_SPACE.search(text):
            faults.append(f"{where}: no space after a mark in '{text}'")
        if SPLIT_CONTRACTION.search(text) or SPACE_IN_QUOTES.search(text):
            faults.append(f"{where}: a space out of place in '{text}'")
    return faults


def check(root: pathlib.Path = ROOT) -> list[str]:
    return english_faults(english_texts(root))


if __name__ == "__main__":
    problems = check()
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)
