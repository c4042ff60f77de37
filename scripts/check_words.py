#!/usr/bin/env python3
"""Checks the words a player reads or hears.

English lines: every English line of the game's line tables, the accessible names, the words
drawn in pictures and the page's own cards is read for Japanese punctuation, for a missing
space after "!", "?" or ",", and for two dots where English writes an ellipsis of three.

Japanese, Chinese and Korean lines: no English dash between spaces (" — "), which none of
them writes.

Korean lines: a particle after a quoted word agrees with the word's last syllable (과, 을, 이,
은, 으로 after a final consonant; 와, 를, 가, 는, 로 after a vowel, and 로 after ㄹ).

Names and glossary: assets/glossary.json holds one word per object and act in each language,
each for the handlers (scene.json's bindings) and items it may name. Every accessible name is
read for the glossary's words, longest first: each word found must be one of that handler's or
item's (a name saying "coin slot" on a handler that takes no coin fails), and a room object's
name must say at least one. No name, hint, caption or word drawn in a picture may call an object
by a word the glossary lists under "not" (the other ways the game once called it).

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
TWO_DOTS = re.compile(r"(?<!\.)\.\.(?!\.)")
HANGUL = re.compile("[\uac00-\ud7a3]")
SPACED_DASH = re.compile(" [—–] ")
# A quoted word's last syllable, its closing quote and the particle after it, standing alone.
QUOTED_PARTICLE = re.compile("([\uac00-\ud7a3])[’”'\"](과|와|을|를|이|가|은|는|으로|로)(?![\uac00-\ud7a3])")
# Each particle's form after a final consonant, and after a vowel.
PARTICLE_PAIRS = (("과", "와"), ("을", "를"), ("이", "가"), ("은", "는"), ("으로", "로"))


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
            if re.match(r"\s*(ja|en|zh|ko|[0-3]):", line):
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
        if TWO_DOTS.search(text):
            faults.append(f"{where}: two dots in '{text}' (an ellipsis has three)")
    return faults


def cjk_texts(root: pathlib.Path) -> list[tuple[str, str]]:
    texts = [(w, t) for w, t in code_lines(root) if CJK_LETTER.search(t)]
    texts += [(w, t) for w, i, t in picture_words(root) if i != 1 and t]
    names = names_table(root)
    for table in ("buttons", "items"):
        for key, cells in names[table].items():
            texts += [(f"names.json {key}", cells[i]) for i in (0, 2, 3)]
    return texts


def cjk_faults(texts: list[tuple[str, str]]) -> list[str]:
    return [
        f"{where}: an English dash between spaces in '{text}'"
        for where, text in texts
        if SPACED_DASH.search(text)
    ]


def korean_texts(root: pathlib.Path) -> list[tuple[str, str]]:
    texts = [(w, t) for w, t in code_lines(root) if HANGUL.search(t)]
    texts += [(w, t) for w, i, t in picture_words(root) if i == 3 and t]
    names = names_table(root)
    for table in ("buttons", "items"):
        for key, cells in names[table].items():
            texts.append((f"names.json {key}", cells[3]))
    return texts


def particle_wanted(syllable: str, particle: str) -> str:
    """The form of `particle` that follows `syllable`."""
    final = (ord(syllable) - 0xAC00) % 28  # 0: no final consonant; 8: ㄹ
    for after_consonant, after_vowel in PARTICLE_PAIRS:
        if particle in (after_consonant, after_vowel):
            if after_consonant == "으로" and final == 8:
                return after_vowel
            return after_consonant if final else after_vowel
    return particle


def korean_faults(texts: list[tuple[str, str]]) -> list[str]:
    faults = []
    for where, text in texts:
        for m in QUOTED_PARTICLE.finditer(text):
            syllable, particle = m.group(1), m.group(2)
            wanted = particle_wanted(syllable, particle)
            if wanted != particle:
                faults.append(
                    f"{where}: '{particle}' after '{syllable}' in '{text}' (it takes '{wanted}')"
                )
    return faults


def glossary(root: pathlib.Path) -> dict:
    return json.loads((root / "assets" / "glossary.json").read_text(encoding="utf-8"))["terms"]


def handlers_of(root: pathlib.Path) -> dict[str, str]:
    """The handler each scene object's button calls."""
    scene = json.loads((root / "assets" / "scene.json").read_text(encoding="utf-8"))
    found: dict[str, str] = {}

    def walk(node):
        if isinstance(node, dict):
            if isinstance(node.get("button"), dict) and "name" in node:
                found[node["name"]] = node["button"].get("handler", "")
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(scene)
    return found


def room_handlers(root: pathlib.Path) -> set[str]:
    names = set()
    for path in (root / "rooms").glob("*.def"):
        names |= set(
            re.findall(r"KN_(?:HANDLER|VIEW_STEP)\((\w+)", path.read_text(encoding="utf-8"))
        )
    return names


def words_of(term: dict, language: int) -> list[str]:
    cell = term["words"][language]
    return [] if cell is None else [cell] if isinstance(cell, str) else cell


def contains(text: str, word: str, language: int) -> bool:
    if word.startswith("="):
        return text == word[1:]
    if language == 1:
        return bool(re.search(r"\b" + re.escape(word) + r"\b", text, re.I))
    return word in text


def terms_in(text: str, language: int, terms: dict) -> set[str]:
    """The terms a text says, longest word first, each found word taken out of the text."""
    words = sorted(
        ((w, t) for t, term in terms.items() for w in words_of(term, language)),
        key=lambda wt: -len(wt[0]),
    )
    found = set()
    for word, term in words:
        if contains(text, word, language):
            found.add(term)
            if language == 1:
                text = re.sub(r"\b" + re.escape(word) + r"\b", "|", text, flags=re.I)
            else:
                text = text.replace(word, "|")
    return found


def other_ways(text: str, language: int, terms: dict) -> list[str]:
    """The glossary terms a text calls by one of their other ways."""
    return [
        f"'{w.lstrip('=')}' (the glossary says '{words_of(term, language)[0]}')"
        for term in terms.values()
        for w in (term.get("not") or [[], [], [], []])[language]
        if contains(text, w, language)
    ]


def name_faults(names: dict, terms: dict, handlers: dict, rooms: set) -> list[str]:
    faults = []
    for table, owner in (("buttons", "handlers"), ("items", "items")):
        for key, cells in names[table].items():
            what = handlers.get(key, "") if table == "buttons" else key
            for language, text in enumerate(cells):
                where = f"names.json {key} ({LANGUAGES[language]}) '{text}'"
                said = terms_in(text, language, terms)
                for term in sorted(said):
                    if what not in terms[term].get(owner, []):
                        faults.append(f"{where} says '{term}', which does not name {what}")
                if not said and (table == "items" or what in rooms):
                    faults.append(f"{where} says none of the glossary's words for {what}")
                for other in other_ways(text, language, terms):
                    faults.append(f"{where} calls it {other}")
    return faults


def line_faults(texts: list[tuple[str, str]], terms: dict) -> list[str]:
    """Hints, captions and the page's lines: the language of a line is its script (English has
    none of the others'), so each is read for the other ways of its language."""
    faults = []
    for where, text in texts:
        languages = [1] if is_english(text) else [0, 2, 3]
        for language in languages:
            for other in other_ways(text, language, terms):
                faults.append(f"{where}: '{text}' calls it {other}")
    return faults


def glossary_faults(root: pathlib.Path) -> list[str]:
    terms = glossary(root)
    faults = name_faults(names_table(root), terms, handlers_of(root), room_handlers(root))
    faults += line_faults(code_lines(root), terms)
    for where, language, text in picture_words(root):
        for other in other_ways(text, language, terms):
            faults.append(f"{where} ({LANGUAGES[language]}): '{text}' calls it {other}")
    return faults


# The words drawn on a button's own picture (a key of tools/art/ui_texts.py), which a player who
# steers by voice says to tap it: its spoken name must hold them.
VISIBLE_WORDS = {
    "START": "start",
    "hazimekara": "restart",
    "LANGE": "language",
    "MORE": "more",
    "REVIEW": "review",
    "opBO": "tap_next",
    "menuTAI": "menu_title",
    "menuASO": "menu_how",
    "menuREV": "menu_review",
    "menuTOZI": "menu_close",
    "FboYES": "yes",
    "FboNO": "no",
    "ENDboHOKA": "end_more",
    "ENDboTAI": "end_title_button",
    "ENDboRE": "end_review",
}


def spoken(text: str) -> str:
    return re.sub(r"\s+", " ", text.replace("▼", "")).strip().casefold()


def label_faults(root: pathlib.Path, names: dict) -> list[str]:
    drawn = {(key, i): text for key, i, text in picture_words(root)}
    faults = []
    for button, key in VISIBLE_WORDS.items():
        for language, name in enumerate(names["buttons"][button]):
            words = " ".join(
                t for (k, i), t in drawn.items() if k == f"picture word {key}" and i == language
            )
            if spoken(words) not in spoken(name):
                faults.append(
                    f"names.json {button} ({LANGUAGES[language]}) '{name}' does not hold the words"
                    f" it shows, '{words}'"
                )
    return faults


def check(root: pathlib.Path = ROOT) -> list[str]:
    names = names_table(root)
    return (
        english_faults(english_texts(root))
        + korean_faults(korean_texts(root))
        + cjk_faults(cjk_texts(root))
        + glossary_faults(root)
        + label_faults(root, names)
    )


if __name__ == "__main__":
    problems = check()
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)
