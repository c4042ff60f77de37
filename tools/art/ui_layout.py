#!/usr/bin/env python3
# The screen layout of everything around the room pictures: control bar, captions, inventory,
# close-up, front desk, menus, dialogs, title, opening and end screen, applied with scene_edit.py.
"""ui_layout.py [--dry-run]

Each row below gives one scene object its rectangle, draw order and look. A look is a picture
(the object's starting picture; the game swaps it later) or a plain colour, and a text label
gets a font size and colour for the renderer. Objects the game never names (backgrounds, the
empty-slot frames, the panel title) are added when missing. Every change goes through
tools/scene_edit.py so that edits of other people are never lost; the file is only read here.

Draw order, bottom to top: background 1-3, room 100-399, control bar 400, inventory 496-505,
close-up 600s, front desk 700s, menu 800s, title 900s, how-to 960s, end picture 970s, second
confinement 980s, captions 988-989 (they must read over the ad-break veil), wipe 990, opening
pages 991-993 and the last picture 995 (both play while the wipe covers the screen),
other-games panel 1010s, review dialog 1020s, confirmation and language panel 1030s, network
alert 1040s: every dialog draws over the screen that opens it.
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EDIT = os.path.join(HERE, "..", "scene_edit.py")

# palette names of docs/art.md, as scene colours
DARK, LINE, PAPER, INK = "#2b211cff", "#4a2f23ff", "#fffaf0ff", "#3b2a20ff"
TEAL, SHADE, CORAL, MUSTARD = "#4f9c9aff", "#e3cfaeff", "#e9765bff", "#e8b84aff"
CLEAR = "#ffffff00"  # a tap area or holder that draws nothing itself
WHITE = "#ffffffff"


def label(size, colour, text=None, field=None):
    out = {"size": size, "colour": colour}
    if text is not None:
        out["text"] = text
    if field is not None:
        out["field"] = field
    return out


def colour(c):
    return {"image": {"colour": c}}


def picture(p):
    return {"image": {"picture": p}}


def row(name, rect, order, **look):
    return name, rect, order, look


SLOT, SLOT_Y = 96, 1072


def slot_x(i):
    return 10 + 100 * i


LAYOUT = [
    # top bar and the room picture
    row(
        "menu",
        [20, 24, 180, 72],
        400,
        **colour(TEAL),
        label=label(32, WHITE, field="tmenu", text="MENU"),
    ),
    row("MUSICoffon", [520, 24, 180, 72], 400, **picture("BGMon")),
    row("ga001", [0, 120, 720, 720], 100),
    row("ga001F1", [0, 120, 720, 720], 110),
    row("ga001F2", [0, 120, 720, 720], 120),
    row(
        "boL",
        [0, 420, 70, 160],
        400,
        **colour("#4a2f23b3"),
        label=label(40, WHITE, field="tboL", text="◀"),
    ),
    row(
        "boR",
        [650, 420, 70, 160],
        400,
        **colour("#4a2f23b3"),
        label=label(40, WHITE, field="tboR", text="▶"),
    ),
    row(
        "boS",
        [250, 850, 220, 70],
        400,
        **colour(SHADE),
        label=label(36, INK, field="tboS", text="▼"),
    ),
    # captions: paper strips under the picture
    row("wSERIHU", [16, 930, 688, 60], 988, **colour(PAPER)),
    row("SERIHU", [28, 934, 664, 52], 989, label=label(28, INK)),
    row("wSERIHU2", [16, 994, 688, 60], 988, **colour(PAPER)),
    row("SERIHU2", [28, 998, 664, 52], 989, label=label(28, INK)),
    # inventory: six slots and the page button
    *[row(f"box{i}", [slot_x(i), SLOT_Y, SLOT, SLOT], 500) for i in range(6)],
    row("box6", [614, SLOT_Y, SLOT, SLOT], 500, **picture("iconA")),
    *[
        row(f"boxha{i}", [slot_x(i) - 4, SLOT_Y - 4, SLOT + 8, SLOT + 8], 498, **colour(MUSTARD))
        for i in range(6)
    ],
    row("boxha6", [610, SLOT_Y - 4, SLOT + 8, SLOT + 8], 498, **colour(MUSTARD)),
    # item close-up
    row("waku", [94, 174, 532, 640], 600, **colour(LINE), blocks=True),
    row("itemgazou", [110, 190, 500, 500], 601),
    row("batuG", [566, 150, 80, 80], 602, **colour(LINE)),
    row(
        "batu",
        [572, 156, 68, 68],
        603,
        **colour(CORAL),
        label=label(48, WHITE, field="tbatu", text="×"),
    ),
    row(
        "itemZEN",
        [220, 706, 280, 92],
        603,
        **colour(TEAL),
        label=label(36, WHITE, field="titemZEN", text="USE"),
    ),
    # front desk
    # the front desk's backdrop: the lobby around its pictures (once plain black)
    row("BACKkuro", [0, 0, 720, 1280], 700, **picture("FRONTback"), blocks=True),
    row("GAFRONT", [0, 120, 720, 720], 701, **picture("FRONTcall")),
    row("GAFRONT2", [0, 120, 720, 720], 702, **picture("FRONT")),
    row("GAFRONTw", [0, 120, 720, 720], 703, **colour(CLEAR)),
    row("FRONTnamae", [24, 764, 240, 60], 705, **colour(PAPER), label=label(30, INK)),
    row("FRONTs1", [24, 852, 672, 54], 705, label=label(26, "#fffaf0ff")),
    row("FRONTs2", [24, 908, 672, 54], 705, label=label(26, "#fffaf0ff")),
    row(
        "GATAP",
        [580, 772, 116, 52],
        707,
        **colour(TEAL),
        label=label(24, WHITE, field="tGATAP", text="TAP ▼"),
    ),
    row("TAP", [0, 120, 720, 1160], 708, **colour(CLEAR)),
    row(
        "FRONTboS",
        [24, 976, 330, 84],
        706,
        **colour(TEAL),
        label=label(30, WHITE, field="tFRONTboS", text="HINT"),
    ),
    row(
        "FRONTboL",
        [366, 976, 330, 84],
        706,
        **colour(TEAL),
        label=label(30, WHITE, field="tFRONTboL", text="OTHER PLANS"),
    ),
    row(
        "FRONTboR",
        [24, 1072, 330, 84],
        706,
        **colour(TEAL),
        label=label(30, WHITE, field="tFRONTboR", text="REVIEW"),
    ),
    row("FRONTboO", [366, 1072, 330, 84], 706, **picture("gaFRONTboO")),
    row("FboYES", [24, 1072, 330, 84], 706, **picture("gaFyes")),
    row("FboNO", [366, 1072, 330, 84], 706, **picture("gaFno")),
    row("netwaku", [60, 420, 600, 420], 1040, **colour(PAPER), blocks=True),
    row("netTitle", [80, 444, 560, 64], 1041, label=label(36, INK), shown=True),
    row("netMessage", [80, 524, 560, 56], 1041, label=label(28, INK), shown=True),
    row("netMessage2", [80, 584, 560, 56], 1041, label=label(24, INK), shown=True),
    row("netClose", [220, 720, 280, 96], 1041, **colour(TEAL), label=label(34, WHITE), shown=True),
    # menu: the panel picture draws the four entries under their tap areas
    row("GAmenu", [60, 150, 600, 920], 800, **picture("gaMENU"), blocks=True),
    row("menuTAI", [110, 330, 500, 150], 801, **colour(CLEAR)),
    row("menuASO", [110, 504, 500, 150], 801, **colour(CLEAR)),
    row("menuREV", [110, 678, 500, 150], 801, **colour(CLEAR)),
    row("menuTOZI", [110, 852, 500, 150], 801, **colour(CLEAR)),
    # shared confirmation and the language panel, which borrows its frame and question
    row("witemLA", [40, 400, 640, 460], 1030, **colour(PAPER), blocks=True),
    row("itemLA", [70, 424, 580, 180], 1031, label=label(34, INK)),
    row("itemYES", [80, 660, 260, 120], 1032, **colour(TEAL), label=label(40, WHITE)),
    row("itemNO", [380, 660, 260, 120], 1032, **colour(SHADE), label=label(40, INK)),
    row(
        "LANboJ",
        [80, 620, 260, 104],
        1032,
        **colour(TEAL),
        label=label(36, WHITE, field="tLANboJ", text="日本語"),
    ),
    row(
        "LANboE",
        [380, 620, 260, 104],
        1032,
        **colour(TEAL),
        label=label(36, WHITE, field="tLANboE", text="English"),
    ),
    row(
        "LANboC",
        [80, 736, 260, 104],
        1032,
        **colour(TEAL),
        label=label(36, WHITE, field="tLANboC", text="中文"),
    ),
    row(
        "LANboK",
        [380, 736, 260, 104],
        1032,
        **colour(TEAL),
        label=label(36, WHITE, field="tLANboK", text="한국어"),
    ),
    # review dialog
    row("Rwaku", [40, 380, 640, 500], 1020, **colour(PAPER), blocks=True),
    row("RnoLA1", [64, 410, 592, 70], 1021, label=label(30, INK)),
    row("RnoLA2", [64, 490, 592, 64], 1021, label=label(26, INK)),
    row("RnoLA3", [64, 560, 592, 64], 1021, label=label(26, INK)),
    row("RheYES", [80, 720, 260, 120], 1022, **colour(TEAL), label=label(40, WHITE)),
    row("RheNO", [380, 720, 260, 120], 1022, **colour(SHADE), label=label(40, INK)),
    # other-games panel (opened in Japanese only) and the overlays' close button
    row("gaMORE", [0, 0, 720, 1280], 1010, **colour("#2b211cf2"), blocks=True),
    row(
        "MOREbo",
        [110, 480, 500, 160],
        1011,
        **colour(TEAL),
        label=label(34, WHITE, field="tMOREbo", text="ほかのアプリを見る"),
    ),
    row(
        "MOREbo2",
        [110, 700, 500, 160],
        1011,
        **colour(TEAL),
        label=label(34, WHITE, field="tMOREbo2", text="公式SNSを見る"),
    ),
    row("BOOKzen", [0, 0, 720, 1280], 1012, **colour(CLEAR)),
    # the guidebook's tap areas on the desk close-up: placed with the room, drawn by its picture
    row("tBOOK1", None, None, **colour(CLEAR)),
    row("tBOOKzen", None, None, **colour(CLEAR)),
    row("RheBO", [590, 20, 110, 110], 1015, **picture("gaOheBO")),
    # title: the logo picture is a full-screen layer that also draws the button faces
    row("GAstart", [0, 0, 720, 1280], 900, **picture("gaSTART"), blocks=True),
    row("GAstart2", [0, 0, 720, 1280], 901, **picture("gaSTART2J")),
    row("START", [160, 700, 400, 120], 902, **colour(CLEAR)),
    row("hazimekara", [160, 850, 400, 100], 902, **colour(CLEAR)),
    row("LANGE", [40, 1110, 200, 110], 902, **colour(CLEAR)),
    row("MORE", [260, 1110, 200, 110], 902, **colour(CLEAR)),
    row("REVIEW", [480, 1110, 200, 110], 902, **colour(CLEAR)),
    # opening and how-to
    # the opening pages play while the wipe still covers the room, so they draw over it
    *[row(f"op{i}", [0, 0, 720, 1280], 991, **picture(f"GAop{i}")) for i in range(1, 5)],
    row("opGA", [0, 0, 720, 1280], 992, **colour(CLEAR)),
    row("opBO", [0, 0, 720, 1280], 993, **colour(CLEAR)),
    row("GAHOWgame", [0, 0, 720, 1280], 960, **picture("howJ"), blocks=True),
    row("www", [0, 0, 720, 1280], 990, **colour("#000000ff")),
    # ending: the end picture under the wipe, the last picture over it
    row("GAend", [0, 0, 720, 1280], 970, **colour("#2e4a6bff"), blocks=True),
    row("GAendBO", [0, 0, 720, 1280], 972, **picture("LASTbo")),
    row("ENDboHOKA", [40, 1080, 200, 120], 973, **colour(CLEAR)),
    row("ENDboTAI", [260, 1080, 200, 120], 973, **colour(CLEAR)),
    row("ENDboRE", [480, 1080, 200, 120], 973, **colour(CLEAR)),
    row("GAlastW", [0, 0, 720, 1280], 995, **picture("GAlastWJ")),
]

# Objects the game never names: the backdrop, the bars and the six empty-slot frames.
ADDED = [
    (
        {
            "name": "uiBack",
            "rect": [0, 0, 720, 1280],
            "order": 1,
            "shown": True,
            "image": {"colour": DARK},
        },
        "GameDirector",
    ),
    (
        {
            "name": "topBar",
            "rect": [0, 0, 720, 120],
            "order": 2,
            "shown": True,
            "image": {"colour": LINE},
        },
        "uiBack",
    ),
    (
        {
            "name": "invBar",
            "rect": [0, 1060, 720, 120],
            "order": 3,
            "shown": True,
            "image": {"colour": LINE},
        },
        "topBar",
    ),
    *[
        (
            {
                "name": f"slotFrame{i}",
                "rect": [slot_x(i), SLOT_Y, SLOT, SLOT],
                "order": 496,
                "shown": True,
                "image": {"picture": "kara"},
            },
            "invBar" if i == 0 else f"slotFrame{i-1}",
        )
        for i in range(6)
    ],
    # outlines for the plain dialog frames: drawn just under them, shown with them
    *[
        (
            {
                "name": f"{frame}Edge",
                "parent": frame,
                "rect": [x - 4, y - 4, w + 8, h + 8],
                "order": order - 1,
                "shown": True,
                "image": {"colour": LINE},
            },
            frame,
        )
        for frame, (x, y, w, h), order in (
            ("Rwaku", (40, 380, 640, 500), 1020),
            ("witemLA", (40, 400, 640, 460), 1030),
            ("netwaku", (60, 420, 600, 420), 1040),
        )
    ],
    (
        {
            "name": "moreTitle",
            "parent": "gaMORE",
            "rect": [60, 300, 600, 100],
            "order": 1011,
            "shown": True,
            "label": {
                "text": "ほかのゲームのご紹介",
                "field": "tmoreTitle",
                "size": 40,
                "colour": "#fffaf0ff",
            },
        },
        "gaMORE",
    ),
]


def edit(*args, dry=False):
    if dry:
        print("scene_edit", *args)
        return ""
    done = subprocess.run([sys.executable, EDIT, *args], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f'ui_layout: scene_edit {" ".join(args[:2])}: {done.stderr.strip()}')
    return done.stdout


def current(name):
    out = subprocess.run([sys.executable, EDIT, "show", name], capture_output=True, text=True)
    return json.loads(out.stdout) if out.returncode == 0 else None


def dumps(v):
    return json.dumps(v, ensure_ascii=False)


def main(argv):
    dry = "--dry-run" in argv
    for obj, after in ADDED:
        if current(obj["name"]) is None:
            edit("add", dumps(obj), "--after", after, dry=dry)
    for name, rect, order, look in LAYOUT:
        now = current(name)
        if now is None:
            sys.exit(f"ui_layout: the scene has no object {name!r}")
        wanted = {k: v for k, v in (("rect", rect), ("order", order)) if v is not None}
        if "image" in look:
            wanted["image"] = look["image"]
        for key in ("blocks", "shown"):
            if key in look:
                wanted[key] = look[key]
        if "label" in look:
            merged = dict(now.get("label", {"text": ""}))
            merged.update(look["label"])
            wanted["label"] = merged
        for key, value in wanted.items():
            if now.get(key) != value:
                edit("set", name, key, dumps(value), dry=dry)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
