#!/usr/bin/env python3
"""The walkthrough's check fails on a page that no longer says what the tool makes, and on
prose that has fallen out of step with the solution; the taps read as a player would tap.

    tools/walkthrough_test.py [--solution BIN] [--cli BIN]
"""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import walkthrough  # noqa: E402
from walkthrough import Where  # noqa: E402

PROGRAMS: list[str] = []
BUTTONS = {"rei3": "Fridge", "reiUa": "Freezer", "sun1": "Sunny window", "P4bo1": "Lock digit 1"}
BUTTONS.update({"batu": "Close", "boS": "Back", "boL": "Turn left", "boR": "Turn right"})
HELD = {"紙１": "note"}
ITEMS = {"Note": "note"}


def at_wall(wall: int, held: str = "なし") -> Where:
    return Where(wall, True, False, held)


def inside(wall: int, held: str = "なし", close_up: bool = False) -> Where:
    return Where(wall, False, close_up, held)


class Route(unittest.TestCase):
    def test_moves_read_as_the_wall_they_lead_to_and_presses_are_counted(self):
        commands = ["tap boS", "tap boL", "tap boL", "tap rei3", "tap reiUa", "wait 0.5"]
        commands += ["tap reiUa", "tap box0", "tap box0", "tap batu", "tap boS", "tap sun1"]
        states = [inside(1), at_wall(1), at_wall(2), at_wall(3), inside(3), inside(3)]
        states += [inside(3), inside(3), inside(3, "紙１"), inside(3, "紙１", close_up=True)]
        states += [inside(3, "紙１"), at_wall(3, "紙１"), inside(3, "紙１")]
        text, faults = walkthrough.route(commands, states, BUTTONS, HELD)
        self.assertEqual(faults, [])
        self.assertEqual(
            text,
            "Wall 3 → Fridge → Freezer ×2 → hold the note → look closer at the note → Wall 3 "
            "→ Sunny window",
        )

    def test_a_goal_begun_at_a_wall_says_which_and_a_lone_close_is_a_close(self):
        text, _ = walkthrough.route(["tap rei3"], [at_wall(3), inside(3)], BUTTONS, HELD)
        self.assertEqual(text, "Wall 3 → Fridge")
        text, _ = walkthrough.route(["tap batu"], [inside(3), inside(3)], BUTTONS, HELD)
        self.assertEqual(text, "Close")

    def test_a_tap_with_no_english_name_is_a_fault(self):
        _, faults = walkthrough.route(["tap nameless"], [inside(1), inside(1)], BUTTONS, HELD)
        self.assertIn("'nameless'", faults[0])


class Prose(unittest.TestCase):
    GOALS = [("first", ["tap rei3"]), ("second", ["tap P4bo1", "tap P4bo1"])]
    STATES = [[at_wall(3), inside(3)], [inside(3), inside(3), inside(3)]]

    def faults_of(self, prose: str) -> tuple[str, list[str]]:
        return walkthrough.page(
            prose,
            self.GOALS,
            self.STATES,
            {1: "Ask the sun."},
            {"digits": "2 7"},
            BUTTONS,
            ITEMS,
            HELD,
        )

    def test_the_goals_are_the_solutions_in_its_order(self):
        text, faults = self.faults_of("# W\n@@ first\n{route}\n@@ second\n{route} {hint}\n")
        self.assertEqual(faults, [])
        self.assertIn("Wall 3 → Fridge\n", text)
        self.assertIn("Lock digit 1 ×2 Ask the sun.\n", text)
        for prose in [
            "@@ second\n{route}\n@@ first\n{route}\n",
            "@@ first\n{route}\n",
            "@@ first\n{route}\n@@ second\n{route}\n@@ third\n{route}\n",
        ]:
            with self.subTest(prose=prose):
                self.assertIn("in its order", self.faults_of(prose)[1][0])

    def test_every_goal_shows_its_taps_once(self):
        _, faults = self.faults_of("@@ first\nNo taps.\n@@ second\n{route}\n")
        self.assertEqual(faults, ["goal 'first': its prose must hold {route} once"])

    def test_a_field_that_names_nothing_is_a_fault(self):
        for field in ["{item Nothing}", "{name nothing}", "{dgits}", "{hint}"]:
            with self.subTest(field=field):
                _, faults = self.faults_of(f"@@ first\n{{route}} {field}\n@@ second\n{{route}}\n")
                self.assertEqual(len(faults), 1, faults)
                self.assertIn("goal 'first'", faults[0])

    def test_facts_and_names_are_filled_in(self):
        text, faults = self.faults_of(
            "@@ first\n{route}: the {item Note}, the {name rei3}, {digits}.\n@@ second\n{route}\n"
        )
        self.assertEqual(faults, [])
        self.assertIn("Wall 3 → Fridge: the note, the fridge, 2 7.", text)

    def test_a_thing_called_by_a_word_the_glossary_rules_out_is_a_fault(self):
        self.assertEqual(walkthrough.other_words("Look through the binoculars."), [])
        said = walkthrough.other_words("Look through the telescope at the bath ball.")
        self.assertEqual(len(said), 2, said)
        self.assertIn("'telescope' (the glossary says 'binoculars')", said)

    def test_a_wrapped_line_never_starts_a_list(self):
        text = walkthrough.reflow("word " * 19 + "wider 1. and - more words follow here", 100)
        for line in text.splitlines()[1:]:
            self.assertIsNone(walkthrough.MARKER.match(line), text)


class Page(unittest.TestCase):
    def check(self, page: pathlib.Path) -> tuple[int, str]:
        errors = io.StringIO()
        with contextlib.redirect_stderr(errors):
            code = walkthrough.main(["--check", "--page", str(page), *PROGRAMS])
        return code, errors.getvalue()

    def test_the_page_as_made_passes_and_a_stale_one_fails(self):
        made = walkthrough.PAGE.read_text(encoding="utf-8")
        self.assertIn("2 7 5 9", made)  # the door lock's answer, changed below
        with tempfile.TemporaryDirectory() as folder:
            page = pathlib.Path(folder, "walkthrough.md")
            page.write_text(made, encoding="utf-8")
            self.assertEqual(self.check(page), (0, ""))
            page.write_text(made.replace("2 7 5 9", "1 2 3 4"), encoding="utf-8")
            code, errors = self.check(page)
            self.assertEqual(code, 1)
            self.assertIn("is out of date", errors)
            page.unlink()
            self.assertEqual(self.check(page)[0], 1)


if __name__ == "__main__":
    args = sys.argv[1:]
    for flag in ("--solution", "--cli"):
        if flag in args:
            i = args.index(flag)
            PROGRAMS += args[i : i + 2]
            del args[i : i + 2]
    unittest.main(argv=[sys.argv[0], *args])
