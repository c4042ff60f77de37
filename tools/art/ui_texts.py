# The words drawn into the title, opening, how-to, menu, front-desk and end pictures, one row
# per text and one column per language (Japanese, English, Chinese, Korean).
"""TEXT[key] = (ja, en, zh, ko). A tuple inside a cell is several lines."""

TEXT = {
    # title
    "title_brand": ("KNOBLESS", "KNOBLESS", "KNOBLESS", "KNOBLESS"),
    "title_main": ("ドアノブのない部屋", "KNOBLESS", "没有门把手的房间", "문손잡이 없는 방"),
    "title_sub": ("〜ホテルからの脱出〜", "Escape from the hotel room", "～逃离酒店客房～", "~ 호텔 객실 탈출 ~"),
    "start": ("スタート", "START", "开始游戏", "시작하기"),
    "restart": ("はじめから", "NEW GAME", "从头开始", "처음부터"),
    "language": ("言語", "Language", "语言", "언어"),
    "more": ("ほかのゲーム", "More games", "更多游戏", "다른 게임"),
    "review": ("レビュー", "Review", "评价", "리뷰"),
    # opening, four pages
    "op1": (
        ("港町のホテルにチェックインした。", "今夜は楽しみにしていた", "夕暮れのクルーズだ！"),
        (
            "I checked in to a harbour hotel.",
            "Tonight is the sunset cruise",
            "I've been looking forward to!",
        ),
        ("我入住了港口小镇的酒店。", "今晚就是期待已久的", "黄昏游轮之旅！"),
        ("항구 마을 호텔에 체크인했다.", "오늘 밤은 기다리던", "해 질 녘 크루즈다!"),
    ),
    "op2": (
        ("船が出るのは夕暮れ時。", "それまで部屋で", "のんびりしようかな。"),
        ("The ship sails at dusk.", "Until then, I can relax", "in my room."),
        ("游轮黄昏时才启航。", "在那之前，", "就在房间里放松一下吧。"),
        ("배는 해 질 녘에 출항한다.", "그때까지 방에서", "느긋하게 쉬어야지."),
    ),
    "op3": (
        ("・・・そうだ、", "少し港を散歩してこよう！", ""),
        ("...Oh, I know!", "Let me take a walk", "around the port first!"),
        ("……对了，", "先去港口散散步吧！", ""),
        ("……그래,", "잠깐 항구를 산책하고 오자!", ""),
    ),
    "op4": (
        ("えっ！？", "ドアノブが・・・ない！？", ""),
        ("What!?", "The door... has no knob!?", ""),
        ("咦！？", "门把手……不见了！？", ""),
        ("어라!?", "문손잡이가…… 없어!?", ""),
    ),
    "tap_next": ("タップで進む", "Tap to go on", "点击继续", "탭하여 계속"),
    # how to play
    "how_title": ("遊び方", "How to play", "玩法说明", "게임 방법"),
    "how_look": (
        ("気になる所をタップして", "調べよう"),
        ("Tap anything that catches", "your eye"),
        ("点击可疑的地方", "仔细调查"),
        ("궁금한 곳을 탭해서", "조사해 보세요"),
    ),
    "how_turn": (
        ("◀ ▶ で向きを変え、", "▼ で一つ前に戻る"),
        ("◀ ▶ turn around,", "▼ to go back"),
        ("◀ ▶ 转换方向，", "▼ 返回上一步"),
        ("◀ ▶로 방향을 바꾸고,", "▼로 되돌아가기"),
    ),
    "how_item": (
        ("アイテムは1回タップで選択、", "もう1回タップで拡大"),
        ("Tap an item once to hold it,", "twice to look closer"),
        ("点击一次道具即可选择，", "再点一次放大查看"),
        ("아이템을 한 번 탭하면 선택,", "한 번 더 탭하면 확대"),
    ),
    # combining, under three small pictures: look closer and USE, tap the other, USE again
    "how_combine": (
        "アイテムを組み合わせるには",
        "To combine two items",
        "组合道具的方法",
        "아이템을 조합하려면",
    ),
    "how_combine_1": (
        ("1つを拡大して", "「使う」"),
        ("Look closer at", "one, tap USE"),
        ("放大一个道具，", "点“使用”"),
        ("하나를 확대하고", "‘사용’ 탭"),
    ),
    "how_combine_2": (
        ("もう1つを", "1回タップ"),
        ("Tap the other", "item once"),
        ("然后点一下", "另一个道具"),
        ("다른 아이템을", "한 번 탭"),
    ),
    "how_combine_3": (
        ("もう一度", "「使う」"),
        ("Tap USE", "again"),
        ("再点一次", "“使用”"),
        ("한 번 더", "‘사용’ 탭"),
    ),
    # the item close-up's action button, as the game labels it
    "use": ("使う", "USE", "使用", "사용"),
    "how_hint": (
        ("困ったら電話で", "フロントに相談しよう"),
        ("Stuck? Call the front desk", "on the phone"),
        ("遇到困难时，", "打电话问问前台吧"),
        ("막히면 전화로", "프런트에 물어보세요"),
    ),
    "how_save": (
        ("進み具合は自動で", "保存されます"),
        ("Your progress is saved", "automatically"),
        ("游戏进度会", "自动保存"),
        ("진행 상황은", "자동으로 저장됩니다"),
    ),
    # menu
    "menu": ("メニュー", "MENU", "菜单", "메뉴"),
    "menu_title": ("タイトルへ戻る", "Back to title", "返回标题", "타이틀로 돌아가기"),
    "menu_how": ("遊び方", "How to play", "玩法说明", "게임 방법"),
    "menu_review": ("レビューを書く", "Write a review", "撰写评价", "리뷰 쓰기"),
    "menu_close": ("閉じる", "Close", "关闭", "닫기"),
    # the front desk's answers (its hang-up and the small round buttons carry no words)
    "yes": ("はい", "YES", "是", "예"),
    "no": ("いいえ", "NO", "否", "아니요"),
    # ending
    "last_line": (
        ("せっかくの", "休日なんだから！"),
        ("It's my holiday,", "after all!"),
        ("这可是", "难得的假期啊！"),
        ("모처럼의", "휴가니까!"),
    ),
    "end_title": ("脱出成功！", "ESCAPED!", "逃脱成功！", "탈출 성공!"),
    "end_thanks": ("遊んでくれてありがとう！", "Thank you for playing!", "感谢您的游玩！", "플레이해 주셔서 감사합니다!"),
    "end_more": ("ほかのゲーム", "More games", "更多游戏", "다른 게임"),
    "end_title_button": ("タイトルへ", "Title", "返回标题", "타이틀로"),
    "end_review": ("レビュー", "Review", "评价", "리뷰"),
}

LANG_INDEX = {"ja": 0, "en": 1, "zh": 2, "ko": 3}


def t(key, lang):
    return TEXT[key][LANG_INDEX[lang]]
