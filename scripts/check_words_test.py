#!/usr/bin/env python3
"""The words check catches Japanese punctuation, a missing space and two dots in an English
line, a Korean particle that does not agree with the word before it, an accessible name that
does not name its handler or item, and a line that calls an object other than the glossary does;
it passes the repository as it stands."""
import copy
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
            ("..The door knob does not come off!!?", "two dots"),
            ("Wait.. what?", "two dots"),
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


ROOT = check_words.ROOT

# Accessible names as they once were, each naming something its handler or item is not.
NAMES_AS_THEY_WERE = [
    ("buttons", "coinHE3", ["コインの投入口", "Coin slot", "投币口", "동전 투입구"]),
    ("buttons", "souK6", ["のぞいた景色", "View through the binoculars", "望远镜里的景色", "쌍안경 속 풍경"]),
    ("buttons", "S6boU1", ["1番目の記号を上へ", "Symbol 1 up", "第1个符号向上", "1번째 기호 위로"]),
    ("buttons", "S6boS2", ["2番目の記号を下へ", "Symbol 2 down", "第2个符号向下", "2번째 기호 아래로"]),
    ("buttons", "HP6A1", ["1桁目を下げる", "Digit 1 down", "第1位减一", "1번째 자리 내리기"]),
    ("buttons", "HP6C2", ["3桁目を上げる", "Digit 3 up", "第3位加一", "3번째 자리 올리기"]),
    ("buttons", "hakoL6", ["箱の左の錠", "Left lock of the box", "箱子左边的锁", "상자 왼쪽 자물쇠"]),
    ("buttons", "reiUs", ["冷凍室の横", "Beside the freezer", "冷冻室旁边", "냉동실 옆"]),
    ("buttons", "reiSs", ["ドアポケット", "Door pocket", "门架", "문 수납칸"]),
    ("items", "紙２", ["2枚目のメモ", "second note", "第二张便条", "두 번째 메모"]),
    ("items", "鍵２", ["2本目の鍵", "second key", "第二把钥匙", "두 번째 열쇠"]),
    ("buttons", "oku5", ["トイレ", "Toilet", "厕所", "화장실"]),
]


class JapaneseChineseAndKoreanLines(unittest.TestCase):
    def test_no_english_dash_between_spaces(self):
        for text in (
            "ゲームは別のウィンドウで開いています — タップしてこちらで遊ぶ",
            "游戏已在另一个窗口中打开 — 点按即可在这里玩",
            "게임이 다른 창에서 열려 있습니다 — 여기에서 하려면 탭하세요",
        ):
            self.assertTrue(check_words.cjk_faults([("here", text)]), text)
        for text in ("ゲームは別のウィンドウで開いています。", "〜ホテルからの脱出〜", "1-2"):
            self.assertEqual(check_words.cjk_faults([("here", text)]), [], text)

    def test_the_page_cards_are_read_in_every_language(self):
        texts = [t for _, t in check_words.cjk_texts(check_words.ROOT)]
        for line in ("ゲームは別のウィンドウで開いています。", "点击即可在此窗口继续玩", "탭하여 닫기"):
            self.assertIn(line, texts)


class KoreanLines(unittest.TestCase):
    def test_a_particle_after_a_quoted_word_agrees_with_its_last_syllable(self):
        cases = [
            ("‘벽의 물고기 그림’와 ‘변기’입니다.", "'와' after '림'"),
            ("‘냉장고’과 ‘먹기’입니다.", "'과' after '고'"),
            ("‘이 진행으로 계속’를 누르면", "'를' after '속'"),
            ("‘사과’을 누르면", "'을' after '과'"),
            ("‘메뉴’이 열립니다", "'이' after '뉴'"),
            ("'사용'는 여기", "'는' after '용'"),
            ("‘책’로 가기", "'로' after '책'"),
            ("‘물’으로 가기", "'으로' after '물'"),
        ]
        for text, fault in cases:
            with self.subTest(text=text):
                faults = check_words.korean_faults([("here", text)])
                self.assertTrue(any(fault in f for f in faults), faults)
        for text in (
            "‘벽의 물고기 그림’과 ‘변기’입니다.",
            "‘냉장고’와 ‘먹기’입니다.",
            "‘탈출 성공’과 ‘최고’입니다.",
            "‘이 데이터로 계속하기’를 누르면",
            "‘물’로 가기",
            "‘문’으로 가기",
            "‘USB’를 꽂기",
        ):
            self.assertEqual(check_words.korean_faults([("here", text)]), [], text)

    def test_every_korean_line_is_read(self):
        texts = [t for _, t in check_words.korean_texts(check_words.ROOT)]
        for line in ("‘탈출 성공’과 ‘최고’입니다.", "탭하여 닫기", "냉장고 닫기", "한 번 더"):
            self.assertIn(line, texts)


class NamesAndGlossary(unittest.TestCase):
    def setUp(self):
        self.names = check_words.names_table(ROOT)
        self.terms = check_words.glossary(ROOT)
        self.handlers = check_words.handlers_of(ROOT)
        self.rooms = check_words.room_handlers(ROOT)

    def faults(self, names):
        return check_words.name_faults(names, self.terms, self.handlers, self.rooms)

    def test_each_name_is_read_against_its_handler(self):
        self.assertEqual(self.handlers["coinHE3"], "wcoinHE3")
        self.assertIn("wcoinHE3", self.rooms)
        self.assertEqual(self.faults(self.names), [])

    def test_the_names_as_they_were_each_fail(self):
        for table, key, cells in NAMES_AS_THEY_WERE:
            with self.subTest(key=key):
                names = copy.deepcopy(self.names)
                names[table][key] = cells
                mine = [f for f in self.faults(names) if f"names.json {key} " in f]
                self.assertTrue(mine, f"{key} as it was passes")

    def test_a_name_saying_slot_on_a_handler_that_takes_no_coin(self):
        names = copy.deepcopy(self.names)
        names["buttons"]["coinHE3"][1] = "Coin slot under the bed"
        faults = self.faults(names)
        self.assertTrue(
            any("'coinSlot', which does not name wcoinHE3" in f for f in faults), faults
        )

    def test_a_hint_and_a_name_that_call_one_object_two_ways(self):
        hint = [("story/hint_table.cpp:1", "是“沐浴球”和“浴缸”。")]
        self.assertTrue(check_words.line_faults(hint, self.terms))
        self.assertEqual(check_words.line_faults([("h", "是“泡澡球”和“浴缸”。")], self.terms), [])
        names = copy.deepcopy(self.names)
        names["items"]["バスボール"][3] = "배스 밤"
        self.assertTrue(any("배스 밤" in f for f in self.faults(names)))
        english = [("story/hint_table.cpp:2", "It is ‘telescope’ and ‘Ship's cipher’.")]
        self.assertTrue(check_words.line_faults(english, self.terms))

    def test_a_spoken_name_without_the_words_its_picture_shows(self):
        names = copy.deepcopy(self.names)
        self.assertEqual(check_words.label_faults(ROOT, names), [])
        names["buttons"]["menuTAI"][1] = "To the title"
        names["buttons"]["START"][2] = "开始"
        faults = check_words.label_faults(ROOT, names)
        self.assertEqual(len(faults), 2, faults)
        self.assertIn("'Back to title'", faults[0] + faults[1])

    def test_a_room_object_named_by_no_glossary_word(self):
        names = copy.deepcopy(self.names)
        names["buttons"]["bed3"][2] = "某物"
        self.assertTrue(any("bed3 (zh)" in f and "none" in f for f in self.faults(names)))


if __name__ == "__main__":
    unittest.main()
