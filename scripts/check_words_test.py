#!/usr/bin/env python3
"""The words check catches Japanese punctuation and a missing space in an English line, and
passes the repository as it stands."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_words  # noqa: E402


class EnglishLines(unittest.TestCase):
    def test_the_faults_of_a_line(self):
        cases = [
            ("Oh no・・・・", "Japanese punctuation ・"),
            ("・・Door Knob does not come off！！？", "Japanese punctuation ・！？"),
            ("・・・Also confined〜！！", "Japanese punctuation 〜・！"),
            ("It is ｢closed｣ points", "Japanese punctuation ｢｣"),
            ("I will find it at dusk!Let's escape!", "no space after a mark"),
            ("but,I was trapped twice", "no space after a mark"),
            ("Really?Yes", "no space after a mark"),
            ("Let 's do our best and escape!", "a space out of place"),
            ("It is ‘Escape’ and ‘ successful’.", "a space out of place"),
        ]
        for text, fault in cases:
            with self.subTest(text=text):
                faults = check_words.english_faults([("here", text)])
                self.assertTrue(any(fault in f for f in faults), faults)
        for text in ("Oh no...", "Wait!! What?", "Well, enough of that...", "It's 1,2,3"):
            self.assertEqual(check_words.english_faults([("here", text)])[:1], [], text)

    def test_only_english_lines_are_read_as_english(self):
        self.assertTrue(check_words.is_english("Oh no・・・・"))
        for text in ("・・・ZZZ・・・", "こりゃダメだ・・・・", "要去Google Play吗？", "1"):
            self.assertFalse(check_words.is_english(text), text)

    def test_every_english_line_is_read(self):
        texts = [t for _, t in check_words.english_texts(check_words.ROOT)]
        for line in ("Well, enough of that...", "Tap to close", "Close the menu", "Tap to go on"):
            self.assertIn(line, texts)

    def test_the_repository_passes(self):
        self.assertEqual(check_words.check(), [])


if __name__ == "__main__":
    unittest.main()
