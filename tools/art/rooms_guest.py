# The guest room's pictures: the four walls, every close-up of them and their overlays, in
# day and evening light (walls 1-4; the clue pictures come from clues.py).
"""Each view is a function drawing onto an Art; overlays draw only what changes."""
import math

from lib import Art, LOCK_PLATE, PALETTE, shade, light_of, fmt
from room_geometry import (
    W1_DOOR,
    W1_PLATE,
    W1_DESK,
    MADO_SUN,
    MADO_PLATE,
    TUKUE_BOOK,
    W2_SHELF,
    TANA_PHONE,
    TANA_BOX,
    TANA_TV,
    TELL_BUTTON,
    HAKO_BOX,
    HAKO_PANEL,
    PASS_CELL,
    PASS_X,
    PASS_Y,
    W3_DOOR,
    W3_BED,
    W3_DECO,
    W3_CLOCK,
    W3_FRIDGE,
    H3_DOOR,
    H3_BED,
    H3_DECO,
    TOBIRA3_DOOR,
    TOBIRA3_HOLE,
    NOBU_HOLE,
    SITA_GAP,
    COIN_AT,
    REI_BODY,
    REI_UPPER,
    REI_LOWER,
    REI_UPPER_OPEN,
    REI_LOWER_OPEN,
    W4_DOOR,
    W4_MIRROR,
    W4_BIKE,
    TOBIRA4_DOOR,
    TOBIRA4_LOCK,
    PASS4_X,
    PASS4_WIN,
    PASS4_BTN,
    MIGI_MIRROR,
    MIGI_BIKE,
)
import clues
import items


# --- shared room pieces -------------------------------------------------------------------


def room_shell(a, floor_y=560):
    out = [a.wall(0, 0, 720, floor_y)]
    out.append(a.rect(-4, -4, 728, 26, "wall_shade", stroke=True))
    out.append(a.wainscot_band(floor_y - 150, 150))
    for x in range(40, 720, 90):
        out.append(a.rect(x, floor_y - 130, 60, 96, "none", r=4, sw=2, op=0.35))
    out.append(a.skirting(floor_y))
    out.append(a.floor(floor_y, 720 - floor_y))
    return "".join(out)


def opened_state(thing, opened, body):
    """A thing the player opens, tagged with the state it is drawn in (the picture test holds
    every view of it to the game's flags)."""
    state = "open" if opened else "shut"
    return f'<g class="{thing}" data-state="{state}">{body}</g>'


def rug(a, cx, w, top=596, depth=96, colour="teal", pattern="border"):
    """A rug lying on the floor before something: a trapezoid widening toward the viewer, a
    linen border and a quiet pattern, drawn as background (thin, faint outline, no shine)."""
    k = 1 + depth / 300
    pts = [
        (cx - w / 2, top),
        (cx + w / 2, top),
        (cx + w * k / 2, top + depth),
        (cx - w * k / 2, top + depth),
    ]
    out = [a.poly([(x + 8, y + 8) for x, y in pts], "line", stroke=False, op=0.12)]
    out.append(a.poly(pts, colour, sw=2, op=0.95))
    inset = [
        (cx - w / 2 + 12, top + 8),
        (cx + w / 2 - 12, top + 8),
        (cx + w * k / 2 - 16, top + depth - 10),
        (cx - w * k / 2 + 16, top + depth - 10),
    ]
    out.append(a.poly(inset, "none", stroke="linen", sw=4, op=0.8))
    if pattern == "border":
        for i in range(1, 4):
            t = i / 4
            y = top + 8 + (depth - 18) * t
            half = (w / 2 - 12) + ((w * k / 2 - 16) - (w / 2 - 12)) * t
            out.append(a.line(cx - half + 10, y, cx + half - 10, y, "linen", 2, 0.35))
    return "".join(out)


def bath_mat(a, cx, w, top, depth):
    """The towel mat before the bathroom door: linen with teal stripes."""
    k = 1 + depth / 300
    pts = [
        (cx - w / 2, top),
        (cx + w / 2, top),
        (cx + w * k / 2, top + depth),
        (cx - w * k / 2, top + depth),
    ]
    out = [a.poly([(x + 8, y + 8) for x, y in pts], "line", stroke=False, op=0.12)]
    out.append(a.poly(pts, "linen", sw=2))
    for i in (0.28, 0.72):
        x0, x1 = cx - w / 2 + w * i, cx - w * k / 2 + w * k * i
        out.append(a.line(x0, top + 4, x1, top + depth - 4, "teal", 8, 0.7))
    return "".join(out)


def slipper(a, x, y, s=1.0, rot=0):
    """A hotel slipper lying on the floor: a linen sole, a teal band over its toe."""
    return a.group(
        [
            a.ellipse(0, 0, 66, 20, "linen", sw=2),
            a.path("M4,-18 Q40,-30 62,-6 Q64,12 40,16 Q14,18 4,14 Z", "teal_dark", sw=2),
        ],
        transform=f"translate({fmt(x)} {fmt(y)}) rotate({fmt(rot)}) scale({fmt(s)})",
    )


def light_pool(a, pts, colour="#fff4d0", op=0.22):
    """Light falling on the floor through a window or from a lamp."""
    return a.poly(pts, colour, stroke=False, op=op)


def evening_dim(a, op=0.08):
    """A faint purple veil over a whole evening picture: the room lit only by lamps."""
    if not a.evening:
        return ""
    return a.rect(0, 0, 720, 720, "#3a2050", stroke=False, op=op)


def knob_first(a, x, y, s=1.0):
    """The first door knob: brass, round."""
    return a.knob(x, y, 26 * s)


def knob_second(a, x, y, s=1.0):
    """The second door knob: silver with a teal band."""
    g = a.radial(
        [(0, "#ffffff"), (0.5, PALETTE["metal"]), (1, PALETTE["metal_dark"])],
        cx=0.35,
        cy=0.35,
        r=0.7,
        raw=True,
    )
    r = 26 * s
    return (
        a.circle(x + 3, y + 4, r, "line", stroke=False, op=0.2)
        + a.circle(x, y, r, g)
        + a.path(
            f"M{fmt(x - r * 0.92)},{fmt(y + r * 0.3)} Q{fmt(x)},{fmt(y + r * 0.7)} "
            f"{fmt(x + r * 0.92)},{fmt(y + r * 0.3)}",
            "none",
            stroke="teal",
            sw=6 * s,
        )
    )


def curtain(a, x, y, w, h, side):
    fold = "teal_dark"
    out = [
        a.path(
            f"M{x},{y} L{x + w},{y} Q{x + w * (0.4 if side < 0 else 0.9)},{y + h * 0.55} "
            f"{x + w},{y + h} L{x},{y + h} Z",
            a.side("teal"),
        )
    ]
    for i in range(1, 3):
        xx = x + w * i / 3
        out.append(a.line(xx, y + 8, xx, y + h - 8, fold, 2, 0.6))
    out.append(a.rect(x - 2, y + h * 0.52, w + 4, 12, "mustard", r=6, sw=2))
    return "".join(out)


def glass_door(a, box, knob=None, frame="white"):
    """The knobless glass door of wall 1 with the sea behind it."""
    x, y, w, h = box
    out = [a.shadow_rect(x - 12, y - 12, w + 24, h + 12, 4)]
    out.append(a.rect(x - 12, y - 12, w + 24, h + 12, "wood_dark", r=4))
    # the same sky as the window's close-up (40, 30, 640, 660): its sun at the same place by
    # day, low over the sea at dusk
    gx, gy, gw, gh = x + 10, y + 10, w - 20, h - 60
    sun = (
        gx + gw * (MADO_SUN[0] - 40) / 640,
        gy + gh * (0.5 if a.evening else (MADO_SUN[1] - 30) / 660),
        gw * 46 / 640,
    )
    out.append(a.window(gx, gy, gw, gh, sun=sun, ship=True, frame=frame, bars=False))
    out.append(a.rect(x, y + h - 50, w, 50, "wood"))
    # the knob place sits where it does on wall 1's door, whatever size the door is drawn
    px = x + w * (W1_PLATE[0] - W1_DOOR[0]) / W1_DOOR[2]
    py = y + h * (W1_PLATE[1] - W1_DOOR[1]) / W1_DOOR[3]
    k = w / W1_DOOR[2]
    out.append(a.rect(px - 12 * k, py - 26 * k, 24 * k, 52 * k, "metal", r=5 * k, sw=2))
    out.append(a.rect(px - 5 * k, py - 6 * k, 10 * k, 12 * k, "dark", stroke=False))
    if knob == "first":
        out.append(knob_first(a, px, py, 0.75 * k))
    return "".join(out)


def desk(a, box):
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, 4)]
    out.append(a.rect(x + 10, y + 20, 14, h - 20, "wood_dark", sw=2))
    out.append(a.rect(x + w - 24, y + 20, 14, h - 20, "wood_dark", sw=2))
    out.append(a.rect(x + 24, y + 22, 120, 80, a.side("wood")))
    out.append(a.rect(x + 40, y + 56, 88, 10, "brass", r=4, sw=2))
    out.append(a.rect(x - 6, y, w + 12, 24, light_of(PALETTE["wood"], 0.15), r=4))
    return "".join(out)


def desk_chair(a, x, y):
    return (
        a.rect(x, y, 110, 96, a.side("teal"), r=14)
        + a.rect(x + 10, y + 96, 12, 80, "wood_dark", sw=2)
        + a.rect(x + 88, y + 96, 12, 80, "wood_dark", sw=2)
        + a.rect(x - 6, y + 86, 122, 22, "teal_dark", r=8)
    )


def seascape(a, x, y, w, h):
    return a.frame(
        x,
        y,
        w,
        h,
        [
            a.group(
                [
                    a.sky(x + 10, y + 10, w - 20, (h - 20) * 0.6, evening=False),
                    a.sea(x + 10, y + 10 + (h - 20) * 0.6, w - 20, (h - 20) * 0.4, evening=False),
                    a.ship(x + w * 0.55, y + 10 + (h - 20) * 0.62, 0.3),
                ]
            )
        ],
    )


def guidebook_closed(a, x, y, w, h, angle=-6):
    body = (
        [
            a.rect(x, y, w, h, "teal", r=6),
            a.rect(x, y, 22, h, "teal_dark", r=4),
            a.rect(x + 40, y + 24, w - 64, 52, "paper", r=4, sw=2),
            a.bird(x + 40 + (w - 64) / 2, y + 58, 0.45),
            a.bird(x + w / 2, y + h * 0.62, 1.2),
        ]
        if h > 100
        else [a.rect(x, y, w, h, "teal", r=4), a.rect(x, y + h - 8, w, 8, "paper", sw=2)]
    )
    return a.group(
        [a.shadow_rect(x, y, w, h, 6)] + body, transform=f"rotate({angle} {x + w / 2} {y + h / 2})"
    )


# --- wall 1 -------------------------------------------------------------------------------


def wall1(a):
    out = [room_shell(a)]
    out.append(a.ceiling_light(360, 0))
    x, y, w, h = W1_DOOR
    out.append(curtain(a, x - 60, y - 30, 46, 380, -1))
    out.append(curtain(a, x + w + 14, y - 30, 46, 380, 1))
    out.append(a.rect(x - 70, y - 40, w + 140, 14, "wood_dark", r=6))
    out.append(glass_door(a, W1_DOOR, knob="first" if a.evening else None))
    out.append(seascape(a, 456, 140, 164, 118))
    out.append(desk(a, W1_DESK))
    out.append(a.lamp(604, W1_DESK[1], 1.0))
    out.append(guidebook_closed(a, 440, 368, 86, 26, 0))
    out.append(a.rect(540, 378, 40, 14, "paper", r=2, sw=2))
    # on the floor: the door's light, a mat before it and a rug under the chair
    if a.evening:
        out.append(light_pool(a, [(112, 560), (328, 560), (420, 720), (150, 720)], "#ffb070", 0.2))
    else:
        out.append(light_pool(a, [(112, 560), (328, 560), (440, 720), (170, 720)]))
    out.append(rug(a, 220, 220, 586, 64, "sand"))
    out.append(rug(a, 525, 300, 574, 124, "teal"))
    out.append(desk_chair(a, 470, 430))
    out.append(a.plant(372, 560, 1.0))
    if a.evening:
        out.append(desk_drinks(a, WALL_DRINKS, W1_DESK[1], EVENING_TIME))
    out.append(evening_dim(a))
    return out


def wall1_knob(a):
    px, py = W1_PLATE
    return [knob_first(a, px, py, 0.75)]


# What the guest sets out on the desk before the nap: the wine, a glass and the alarm clock.
# The cut scene lays them over the day's wall; the evening's wall and desk show them where
# they were left. In the close-up they stand left of the guide book.
WALL_DRINKS = (440, 570, 1.0)  # the bottle's left, the clock's centre, the size
DESK_DRINKS = (40, 185, 1.2)  # left of the book, clear of the pen, book and note


def desk_drinks(a, where, base, time):
    x, clock_x, s = where
    return wine_and_glass(a, x, base, s) + desk_thing(
        "alarm-clock", alarm_clock(a, clock_x, base, s, time)
    )


def wall1_drinks(a):
    """Relaxing before the cruise: it replaces the knob overlay, so the knob stays drawn in
    the window door."""
    return wall1_knob(a) + [desk_drinks(a, WALL_DRINKS, W1_DESK[1], DAY_TIME)]


def window_closeup(a):
    """The window door close up: the sun high on the left, the knob place on the right."""
    out = [a.rect(0, 0, 720, 720, "wood_dark", stroke=False)]
    out.append(
        a.window(
            40,
            30,
            640,
            660,
            sun=(MADO_SUN[0], MADO_SUN[1], 46),
            ship=True,
            frame="linen",
            bars=False,
        )
    )
    px, py = MADO_PLATE
    out.append(a.rect(560, 30, 120, 660, a.side("linen"), sw=3))
    out.append(a.rect(px - 24, py - 56, 48, 112, "metal", r=8))
    out.append(a.rect(px - 10, py - 12, 20, 24, "dark", stroke=False))
    out.append(a.screw(px, py - 42, 5) + a.screw(px, py + 42, 5))
    return out


def knob_place(a):
    """The window door's knob place: a metal plate with an empty square socket."""
    out = [a.rect(0, 0, 720, 720, "wood_dark", stroke=False)]
    out.append(a.window(-20, -20, 420, 760, sun=None, ship=False, frame="linen", bars=False))
    out.append(a.rect(400, -10, 330, 740, a.side("linen")))
    out.append(a.shadow_rect(470, 180, 180, 360, 14))
    out.append(a.rect(470, 180, 180, 360, a.side("metal"), r=14))
    out.append(a.rect(532, 332, 56, 56, "dark", r=4))
    out.append(a.rect(540, 340, 40, 40, "black", stroke=False))
    out.append(a.screw(560, 215, 9) + a.screw(560, 505, 9))
    return out


def knob_place_fitted(a):
    return [
        knob_first(a, 560, 360, 3.0),
        a.path("M500,330 Q520,300 556,296", "none", stroke="white", sw=8, op=0.6),
    ]


def desk_closeup(a):
    out = [a.wall(0, 0, 720, 330)]
    out.append(
        a.rect(-4, 320, 728, 400, a.grad([(0, light_of(PALETTE["wood"], 0.2)), (1, "wood")]), sw=3)
    )
    out.append(a.rect(-4, 620, 728, 110, "wood_dark"))
    out.append(a.lamp(610, 330, 1.7))
    out.append(
        a.rect(560, 400, 110, 150, "paper", r=4, sw=2, extra='transform="rotate(8 615 475)"')
    )
    out.append(
        a.group(
            [
                a.line(585, 440 + i * 22, 645 - (i % 2) * 20, 440 + i * 22, "teal_dark", 4)
                for i in range(4)
            ],
            transform="rotate(8 615 475)",
        )
    )
    out.append(a.rect(90, 560, 160, 14, "navy", r=6, sw=2, extra='transform="rotate(-12 170 567)"'))
    x, y, w, h = TUKUE_BOOK
    out.append(guidebook_closed(a, x, y, w, h, -5))
    if a.evening:
        out.append(desk_drinks(a, DESK_DRINKS, 530, EVENING_TIME))
    out.append(evening_dim(a, 0.1))
    return out


def guidebook_open(a):
    """The guide book open on the desk: the bird on the left page; the text is per language."""
    out = [a.rect(0, 0, 720, 720, "#000000", stroke=False, op=0.35)]
    out.append(a.shadow_rect(30, 70, 660, 580, 10))
    out.append(a.rect(30, 70, 660, 580, "teal_dark", r=12))
    out.append(a.rect(46, 84, 314, 552, "paper", r=6, sw=2))
    out.append(a.rect(360, 84, 314, 552, "paper", r=6, sw=2))
    out.append(a.line(360, 84, 360, 636, "line", 3))
    out.append(a.rect(70, 110, 266, 300, a.grad([(0, "sky_top"), (1, "sky_low")]), r=8, sw=2))
    out.append(a.rect(70, 350, 266, 60, "wood_light", r=0, stroke=False))
    out.append(a.bird(190, 300, 1.9))
    out.append(a.key(235, 380, 0.5, "brass"))
    for i in range(4):
        out.append(a.path(f"M{250 + i * 18},{364 - i * 6} l8,-10", "none", stroke="mustard", sw=3))
    return out


GUIDE_TEXT = {
    "j": ("ヒカリドリ", ["海辺のホテルの", "屋上に住む鳥。", "キラキラ光る物が", "大好きで、鍵や", "コインを持ち去る", "ことも。", "冷たい物は苦手。"]),
    "e": (
        "SHINY GULL",
        [
            "Lives on the roofs",
            "of seaside hotels.",
            "Loves anything",
            "that glitters and",
            "may fly off with",
            "keys or coins.",
            "Avoids cold things.",
        ],
    ),
    "c": ("亮鸥", ["栖息在海边酒店", "屋顶上的鸟。", "最喜欢亮晶晶的", "东西，有时会", "叼走钥匙或硬币。", "", "它不喜欢冰冷的东西。"]),
    "k": (
        "반짝갈매기",
        ["바닷가 호텔", "옥상에 사는 새.", "반짝이는 물건을", "좋아해서 열쇠나", "동전을 물고", "가기도 한다.", "차가운 것은 싫어한다."],
    ),
}
SCALE_NOTE = {"j": "（実物大の1/5）", "e": "(1/5 actual size)", "c": "（实物的1/5）", "k": "(실물의 1/5)"}


def guidebook_page(lang):
    def draw(a):
        title, lines = GUIDE_TEXT[lang]
        out = [a.text(517, 150, title, 40, "teal_dark")]
        out.append(a.line(400, 172, 634, 172, "teal", 3))
        for i, line in enumerate(lines):
            out.append(a.text(390, 230 + i * 52, line, 27, "ink", anchor="start"))
        out.append(a.text(203, 470, SCALE_NOTE[lang], 22, "line"))
        return out

    return draw


# --- wall 2 -------------------------------------------------------------------------------


def phone(a, x, y, w, h):
    out = [a.shadow_rect(x, y + h * 0.3, w, h * 0.7, 10)]
    out.append(a.rect(x, y + h * 0.3, w, h * 0.7, a.side("linen"), r=14))
    out.append(a.rect(x + w * 0.08, y, w * 0.84, h * 0.34, "linen", r=h * 0.16))
    for r in range(3):
        for c in range(3):
            out.append(
                a.rect(
                    x + w * 0.1 + c * w * 0.12,
                    y + h * 0.45 + r * h * 0.16,
                    w * 0.09,
                    h * 0.11,
                    "wall_shade",
                    r=3,
                    sw=2,
                )
            )
    out.append(a.rect(x + w * 0.56, y + h * 0.46, w * 0.34, h * 0.2, "coral", r=6, sw=2))
    out.append(a.rect(x + w * 0.56, y + h * 0.72, w * 0.34, h * 0.14, "paper", r=3, sw=2))
    return "".join(out)


def small_box(a, box, open_state=None):
    """The box on the shelf; opened, its lid stands tilted back behind it and its dark inside
    shows over the front edge, as its close-up draws it."""
    x, y, w, h = box
    if open_state is None:
        return a.box(x, y, w, h, "wood", depth=h * 0.16)
    base = PALETTE["wood_light"]
    d = h * 0.16
    return (
        a.shadow_rect(x, y, w, h, 4)
        + a.poly(
            [
                (x + w * 0.06, y - d),
                (x + w * 0.94, y - d),
                (x + w * 0.9, y - d - h * 0.62),
                (x + w * 0.1, y - d - h * 0.62),
            ],
            a.grad([(0, shade(base, 0.85)), (1, shade(base, 0.65))], raw=True),
        )
        + a.poly(
            [(x, y), (x + w, y), (x + w - w * 0.07, y - d), (x + w * 0.07, y - d)],
            a.grad([(0, "#1e1410"), (1, "#4a2f23")], raw=True),
        )
        + a.rect(x, y, w, h, a.side("wood"), r=4)
    )


def tv(a, box, lit=True):
    """The shelf's television showing the cruise's advertisement (a ship on the sea)."""
    x, y, w, h = box
    k = w / 260
    out = [a.shadow_rect(x, y, w, h, 10 * k)]
    out.append(a.rect(x, y, w, h, "dark", r=12 * k))
    sx, sy, sw_, sh = x + 14 * k, y + 14 * k, w - 28 * k, h - 48 * k
    out.append(
        a.group(
            [
                a.sky(sx, sy, sw_, sh * 0.62, evening=False),
                a.sea(sx, sy + sh * 0.62, sw_, sh * 0.38, evening=False),
                a.ship(sx + sw_ * 0.6, sy + sh * 0.66, 0.38 * k),
            ],
            clip=a.clip(
                f'<rect x="{fmt(sx)}" y="{fmt(sy)}" width="{fmt(sw_)}" ' f'height="{fmt(sh)}"/>'
            ),
        )
    )
    out.append(a.rect(sx, sy, sw_, sh, "none", r=4 * k, sw=2))
    # the advertisement's play mark, in place of words
    out.append(
        a.poly(
            [
                (sx + sw_ * 0.14, sy + sh * 0.14),
                (sx + sw_ * 0.14, sy + sh * 0.38),
                (sx + sw_ * 0.26, sy + sh * 0.26),
            ],
            "coral",
            stroke="white",
            sw=3 * k,
        )
    )
    out.append(a.circle(x + w - 26 * k, y + h - 18 * k, 6 * k, "red", sw=2))
    return "".join(out)


# What stands in the shelf's two open compartments, in the close-up's coordinates: the wall view
# draws the same list smaller, so the two cannot disagree.
# The books keep to the hotel's own colours: a row of the wall fish's colours (red, blue,
# yellow, green) would read as the meters' clue.
SHELF_BOOKS = ["teal", "linen", "sand", "teal_dark", "paper"]
SHELF_PLANT = (120, 600, 1.1)


def standing_on(place, s, box):
    """A thing's box in the close-up, drawn where `place` puts the middle of its foot."""
    x, y, w, h = box
    bx, by = place(x + w / 2, y + h)
    return bx - w * s / 2, by - h * s, w * s, h * s


def shelf_box(a, place, s, opened):
    """The box on the shelf with its panel; opened, its lid stands up behind it."""
    bx, by, bw, bh = standing_on(place, s, TANA_BOX)
    body = small_box(a, (bx, by, bw, bh), "open" if opened else None) + a.rect(
        bx + 70 * s, by + 40 * s, 100 * s, 50 * s, "metal_dark", r=4 * s, sw=2
    )
    return opened_state("shelf-box", opened, body)


def shelf_things(a, place, s):
    """`place(x, y)` maps a close-up point to the picture drawn; `s` scales the sizes. Each
    thing keeps its place on its board. The box is open in the evening (it always is by then);
    by day the game lays `shelf_box_open` over the view once the box is opened."""

    def standing(box):
        return standing_on(place, s, box)

    out = [phone(a, *standing(TANA_PHONE))]
    out.append(shelf_box(a, place, s, a.evening))
    out.append(tv(a, standing(TANA_TV)))
    for i, c in enumerate(SHELF_BOOKS):
        book = (520 + i * 30, 470 - (i % 2) * 14, 28, 130 + (i % 2) * 14)
        out.append(
            a.rect(*standing(book), c, r=3 * s, sw=3 if s > 0.7 else 2, extra='class="shelf-book"')
        )
    px, py, ps = SHELF_PLANT
    out.append(a.plant(*place(px, py), ps * s))
    return "".join(out)


def shelf_unit(a, box):
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, 6)]
    out.append(a.rect(x, y, w, h, a.side("wood"), r=6))
    inner = a.side("wood_dark", 0.9)
    out.append(a.rect(x + 16, y + 16, w - 32, 118, inner, r=3, sw=2))
    out.append(a.rect(x + 16, y + 150, w - 32, 110, inner, r=3, sw=2))
    out.append(a.rect(x + 16, y + 276, (w - 40) / 2, h - 292, a.side("wood"), r=3, sw=2))
    out.append(
        a.rect(x + 24 + (w - 40) / 2, y + 276, (w - 40) / 2, h - 292, a.side("wood"), r=3, sw=2)
    )
    out.append(a.circle(x + w / 2 - 18, y + 276 + (h - 292) / 2, 6, "brass", sw=2))
    out.append(a.circle(x + w / 2 + 18, y + 276 + (h - 292) / 2, 6, "brass", sw=2))
    # what the close-up shows, each thing on its board
    out.append(shelf_things(a, *wall_shelf_place(box)))
    return "".join(out)


def wall_shelf_place(box):
    """place() and the scale that put the close-up's things into the wall's shelf unit: the
    close-up's upper compartment (y 20-300) and lower one (340-600) over the unit's two."""
    x, y, w, h = box
    kx = (w - 32) / 660

    def place(px, py):
        if py <= 320:
            return x + 16 + (px - 30) * kx, y + 16 + (py - 20) * 118 / 280
        return x + 16 + (px - 30) * kx, y + 150 + (py - 340) * 110 / 260

    return place, 0.42


def shelf_box_open(a, on_wall):
    """The overlay of the opened box, on the shelf close-up or on wall 2."""
    if on_wall:
        return [shelf_box(a, *wall_shelf_place(W2_SHELF), True)]
    return [shelf_box(a, lambda px, py: (px, py), 1.0, True)]


def wall2(a):
    out = [room_shell(a), a.ceiling_light(360, 0)]
    out.append(shelf_unit(a, W2_SHELF))
    out.append(a.frame(40, 150, 90, 120, [a.fish(85, 210, 0.45, "teal")]))
    out.append(a.frame(594, 150, 90, 120, [a.circle(639, 210, 28, "mustard", sw=2)]))
    out.append(rug(a, 360, 420, 580, 118, "teal"))
    out.append(a.plant(640, 560, 1.2))
    out.append(a.plant(80, 560, 1.0))
    out.append(a.glow(360, 150, 300, 0.25))
    out.append(evening_dim(a))
    return out


def shelf_closeup(a):
    out = [a.rect(0, 0, 720, 720, a.side("wood"), stroke=False)]
    out.append(a.rect(30, 20, 660, 296, a.side("wood_dark", 0.9), r=6))
    out.append(a.rect(30, 340, 660, 270, a.side("wood_dark", 0.9), r=6))
    out.append(a.rect(0, 300, 720, 40, light_of(PALETTE["wood"], 0.1)))
    out.append(a.rect(0, 600, 720, 40, light_of(PALETTE["wood"], 0.1)))
    out.append(a.rect(0, 640, 720, 80, a.side("wood"), sw=3))
    out.append(shelf_things(a, lambda px, py: (px, py), 1.0))
    out.append(a.glow(360, 200, 420, 0.2))
    out.append(evening_dim(a, 0.1))
    return out


def desk_bell(a, cx, base, s=1.0, colour="white"):
    """A front-desk bell standing on (cx, base): a dome on a flat foot with a button on top."""
    r = 34 * s
    return (
        a.path(
            f"M{fmt(cx - r)},{fmt(base - 8 * s)} A{fmt(r)},{fmt(r)} 0 0 1 "
            f"{fmt(cx + r)},{fmt(base - 8 * s)} Z",
            colour,
            stroke=False,
        )
        + a.rect(cx - r * 1.3, base - 8 * s, r * 2.6, 9 * s, colour, r=4 * s, stroke=False)
        + a.rect(
            cx - 4 * s, base - 8 * s - r - 10 * s, 8 * s, 12 * s, colour, r=2 * s, stroke=False
        )
        + a.circle(cx, base - 8 * s - r - 12 * s, 8 * s, colour, stroke=False)
    )


def phone_closeup(a):
    out = [a.rect(0, 0, 720, 720, a.side("wood"), stroke=False)]
    out.append(a.rect(0, 640, 720, 80, light_of(PALETTE["wood"], 0.1)))
    out.append(a.shadow_rect(80, 280, 560, 380, 30))
    out.append(a.rect(80, 280, 560, 380, a.side("linen"), r=30))
    out.append(a.rect(120, 90, 480, 170, a.side("linen"), r=80))
    out.append(a.rect(250, 250, 220, 50, "wall_shade", r=10))
    out.append(a.path("M140,180 C40,260 60,520 90,640", "none", stroke="line", sw=6))
    for r in range(4):
        for c in range(3):
            n = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"][r * 3 + c]
            out.append(a.rect(130 + c * 86, 330 + r * 76, 70, 60, "wall_shade", r=10))
            out.append(a.text(165 + c * 86, 372 + r * 76, n, 30, "line"))
    x, y, w, h = TELL_BUTTON
    out.append(a.rect(x, y + 6, w, h, shade(PALETTE["coral"], 0.7), r=18))
    out.append(a.rect(x, y, w, h, "coral", r=18))
    # the front desk's button carries the desk's bell, readable in every language
    out.append(desk_bell(a, x + w / 2, y + h / 2 + 26, 1.0))
    out.append(a.rect(x, 560, w, 60, "paper", r=6))
    out.append(a.text(x + w / 2, 602, "502", 34, "navy"))
    out.append(evening_dim(a, 0.1))
    return out


def box_closeup(a):
    out = [a.rect(0, 0, 720, 720, a.side("wood_dark", 0.9), stroke=False)]
    out.append(a.rect(0, 610, 720, 110, light_of(PALETTE["wood"], 0.1)))
    x, y, w, h = HAKO_BOX
    out.append(a.box(x, y, w, h, "wood_light", depth=70))
    out.append(a.rect(x + 20, y + 20, w - 40, h - 40, "none", r=6, sw=2, op=0.5))
    px, py, pw, ph = HAKO_PANEL
    out.append(a.rect(px, py, pw, ph, "metal_dark", r=10))
    cell, gap = 50, 14
    for k in range(8):
        out.append(
            a.rect(
                px + 22 + (k % 4) * (cell + gap) + 4,
                py + 14 + (k // 4) * (cell + gap),
                cell - 8,
                cell,
                "linen",
                r=3,
                sw=2,
            )
        )
    out.append(a.keyhole(x + w / 2, y + 60, 22, "metal_dark"))
    out.append(evening_dim(a, 0.1))
    return out


def box_lid_open(contents):
    def draw(a):
        x, y, w, h = HAKO_BOX
        base = PALETTE["wood_light"]
        out = [
            a.poly(
                [(x + 30, y - 70), (x + w - 30, y - 70), (x + w - 56, y - 250), (x + 56, y - 250)],
                a.grad([(0, shade(base, 0.85)), (1, shade(base, 0.65))], raw=True),
            ),
            a.poly(
                [(x + 44, y - 86), (x + w - 44, y - 86), (x + w - 62, y - 234), (x + 62, y - 234)],
                "none",
                sw=2,
                op=0.5,
            ),
            a.poly([(x, y), (x + w, y), (x + w - 30, y - 70), (x + 30, y - 70)], "wood_dark"),
            a.poly(
                [(x + 22, y - 6), (x + w - 22, y - 6), (x + w - 44, y - 62), (x + 44, y - 62)],
                a.grad([(0, "#1e1410"), (1, "#4a2f23")], raw=True),
                sw=2,
            ),
            a.rect(x, y, w, h, a.side("wood_light"), r=4),
        ]
        out.append(a.rect(x + 20, y + 20, w - 40, h - 40, "none", r=6, sw=2, op=0.5))
        if contents == "memo":
            # the memo as the item draws it, lying in the box: seen from above at a slant
            out.append(
                Art.group(
                    [items.memo(a, 3.0 / 0.6)],
                    transform=f"translate({fmt(x + 250)} {fmt(y - 34)}) scale(0.6 0.13) rotate(-2)",
                )
            )
        px, py, pw, ph = HAKO_PANEL
        out.append(a.rect(px, py, pw, ph, "metal_dark", r=10))
        cell, gap = 50, 14
        for k in range(8):
            out.append(
                a.rect(
                    px + 26 + (k % 4) * (cell + gap),
                    py + 14 + (k // 4) * (cell + gap),
                    cell - 8,
                    cell,
                    "linen",
                    r=3,
                    sw=2,
                )
            )
        out.append(evening_dim(a, 0.1))
        return out

    return draw


def box_panel(a):
    """The box lock close up: eight cell sockets numbered in reading order."""
    out = [a.rect(0, 0, 720, 720, a.side("wood_light"), stroke=False)]
    out.append(a.panel(50, 90, 620, 560, "metal", extra=LOCK_PLATE))
    for k in range(8):
        x, y = PASS_X[k % 4], PASS_Y[k // 4]
        out.append(a.rect(x - 8, y - 8, PASS_CELL + 16, PASS_CELL + 16, "metal_dark", r=8))
        out.append(a.rect(x, y, PASS_CELL, PASS_CELL, "#ffffff", r=4, sw=2))
        out.append(a.circle(x + PASS_CELL / 2, y + PASS_CELL + 34, 20, "paper", sw=2))
        out.append(a.text(x + PASS_CELL / 2, y + PASS_CELL + 44, str(k + 1), 28, "line"))
    out.append(a.screw(80, 120) + a.screw(640, 120) + a.screw(80, 620) + a.screw(640, 620))
    return out


# --- wall 3 -------------------------------------------------------------------------------


def bed_front(a, box, big=False):
    """A bed with its headboard to the wall, seen from its foot."""
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, 8)]
    out.append(a.rect(x, y - h * 0.28, w, h * 0.5, a.side("wood"), r=18))
    out.append(a.rect(x + w * 0.08, y + h * 0.04, w * 0.38, h * 0.2, "linen", r=16))
    out.append(a.rect(x + w * 0.54, y + h * 0.04, w * 0.38, h * 0.2, "linen", r=16))
    out.append(a.rect(x - 6, y + h * 0.26, w + 12, h * 0.52, a.side("linen"), r=12))
    out.append(a.rect(x - 6, y + h * 0.52, w + 12, h * 0.2, a.side("teal"), r=8))
    out.append(a.rect(x - 2, y + h * 0.78, w + 4, h * 0.12, "wood_dark", r=4))
    out.append(a.rect(x + 4, y + h * 0.9, 16, h * 0.1, "wood_dark", sw=2))
    out.append(a.rect(x + w - 20, y + h * 0.9, 16, h * 0.1, "wood_dark", sw=2))
    return "".join(out)


def fridge(a, box, small=True):
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, 10)]
    out.append(a.rect(x, y, w, h, a.side("linen"), r=12))
    split = y + h * 0.36
    out.append(a.line(x, split, x + w, split, "line", 3))
    out.append(a.rect(x + w - 22, y + 24, 8, h * 0.2, "metal", r=4, sw=2))
    out.append(a.rect(x + w - 22, split + 20, 8, h * 0.25, "metal", r=4, sw=2))
    out.append(a.circle(x + 30, y + 40, 8, "coral", sw=2))
    out.append(a.rect(x + 22, split + 30, 28, 22, "mustard", r=3, sw=2))
    return "".join(out)


# The hour every clock of the room shows: the opening's 16:00 by day, ten to six at dusk.
DAY_TIME, EVENING_TIME = (16, 0), (17, 50)


def clock_time(a):
    return EVENING_TIME if a.evening else DAY_TIME


def clock_face(a, cx, cy, r, time):
    """A clock's paper face with its twelve marks and two hands at `time` (hour, minute)."""
    hour, minute = time
    out = [a.circle(cx, cy, r, "paper", sw=2)]
    for i in range(12):
        t = i * math.pi / 6
        out.append(
            a.line(
                cx + r * 0.83 * math.sin(t),
                cy - r * 0.83 * math.cos(t),
                cx + r * 0.93 * math.sin(t),
                cy - r * 0.93 * math.cos(t),
                "line",
                max(1.5, r * 0.06),
            )
        )
    ha = (hour % 12 + minute / 60) * math.pi / 6
    ma = minute * math.pi / 30
    hands = [
        (ha, 0.51, max(2.5, r * 0.11), "clock-hour"),
        (ma, 0.78, max(2, r * 0.07), "clock-minute"),
    ]
    for angle, length, width, name in hands:
        out.append(
            f'<line class="{name}" x1="{fmt(cx)}" y1="{fmt(cy)}" '
            f'x2="{fmt(cx + r * length * math.sin(angle))}" '
            f'y2="{fmt(cy - r * length * math.cos(angle))}" stroke="{a.c("line")}" '
            f'stroke-width="{fmt(width)}" stroke-linecap="round"/>'
        )
    out.append(a.circle(cx, cy, max(2.5, r * 0.085), "coral", sw=2))
    return '<g class="clock">' + "".join(out) + "</g>"


def wall_clock(a, cx, cy, r, time):
    return (
        a.circle(cx + 4, cy + 6, r, "line", stroke=False, op=0.15)
        + a.circle(cx, cy, r, "wood_dark")
        + clock_face(a, cx, cy, r * 0.82, time)
    )


def alarm_clock(a, cx, base, s, time):
    """The travel alarm clock standing on (cx, base): a coral case, two bells, its face."""
    r = 26 * s
    cy = base - r - 4 * s
    return (
        a.line(cx - r * 0.7, cy + r * 0.7, cx - r * 0.95, base, "line", max(2, 4 * s))
        + a.line(cx + r * 0.7, cy + r * 0.7, cx + r * 0.95, base, "line", max(2, 4 * s))
        + a.circle(cx - r * 0.7, cy - r * 0.92, 8 * s, "mustard", sw=2)
        + a.circle(cx + r * 0.7, cy - r * 0.92, 8 * s, "mustard", sw=2)
        + a.circle(cx, cy, r, "coral")
        + clock_face(a, cx, cy, r * 0.72, time)
    )


def wine_and_glass(a, x, base, s):
    """The wine bottle and a filled glass standing on (x .. , base), the bottle at the left."""

    def P(px, py):
        return fmt(x + px * s), fmt(base + py * s)

    wine = "".join(
        [
            a.rect(x, base - 92 * s, 34 * s, 92 * s, "#6d2a3a", r=10 * s),
            a.rect(x + 9 * s, base - 122 * s, 16 * s, 34 * s, "#6d2a3a", r=4 * s),
            a.rect(x + 4 * s, base - 64 * s, 26 * s, 30 * s, "paper", r=3 * s, sw=2),
        ]
    )
    glass = "".join(
        [
            a.path(
                "M{},{} L{},{} Q{},{} {},{} Q{},{} {},{} Z".format(
                    *P(52, -70), *P(84, -70), *P(84, -36), *P(68, -34), *P(52, -36), *P(52, -70)
                ),
                "ice",
            ),
            a.path(
                "M{},{} Q{},{} {},{} Q{},{} {},{} Q{},{} {},{} Z".format(
                    *P(54, -54),
                    *P(68, -48),
                    *P(82, -54),
                    *P(80, -38),
                    *P(68, -36),
                    *P(56, -38),
                    *P(54, -54),
                ),
                "#a8324a",
                sw=2,
            ),
            a.line(x + 68 * s, base - 34 * s, x + 68 * s, base - 6 * s, "line", 3),
            a.ellipse(x + 68 * s, base - 4 * s, 14 * s, 4 * s, "ice", sw=2),
        ]
    )
    return desk_thing("wine", wine) + desk_thing("glass", glass)


def desk_thing(name, body):
    return f'<g class="desk-thing" data-thing="{name}">{body}</g>'


def wall3(a):
    out = [room_shell(a), a.ceiling_light(360, 0)]
    x, y, w, h = W3_DOOR
    out.append(a.door(x, y, w, h, knob="hole"))
    out.append(rug(a, 360, 280, 572, 118, "sand"))
    out.append(bed_front(a, W3_BED))
    # one of the guest's slippers; the other is under the bed
    out.append(slipper(a, 440, 652, 0.7, 10))
    out.append(rug(a, 155, 150, 578, 70, "teal"))
    dx, dy, dw, dh = W3_DECO
    out.append(clues.fish_decoration(a, dx, dy, dw, dh))
    cx, cy, r = W3_CLOCK
    out.append(wall_clock(a, cx, cy, r, clock_time(a)))
    out.append(fridge(a, W3_FRIDGE))
    out.append(evening_dim(a))
    return out


def wall3_left(a):
    out = [room_shell(a, 600)]
    x, y, w, h = H3_DOOR
    out.append(a.door(x, y, w, h, knob="hole"))
    dx, dy, dw, dh = H3_DECO
    out.append(clues.fish_decoration(a, dx, dy, dw, dh))
    out.append(bed_front(a, H3_BED))
    out.append(a.glow(600, 300, 200, 0.3))
    out.append(evening_dim(a))
    return out


def decoration_closeup(a):
    out = [a.wall(0, 0, 720, 720)]
    out.append(clues.fish_decoration(a, 40, 80, 640, 460, big=True))
    out.append(a.rect(-4, 620, 728, 110, a.side("wood"), sw=3))
    out.append(evening_dim(a, 0.1))
    return out


def clock_closeup(a):
    out = [a.wall(0, 0, 720, 720)]
    out.append(wall_clock(a, 360, 350, 260, clock_time(a)))
    # the afternoon: a low sun over the sea, the opening's hour without words
    out.append(a.path("M330,478 A30,30 0 0 1 390,478 Z", "coral", stroke=False))
    out.append(a.line(318, 482, 402, 482, "coral", 4))
    return out


def entrance_door(a, knob):
    out = [a.wall(0, 0, 720, 720)]
    out.append(a.rect(-4, 660, 728, 70, "wood_dark"))
    x, y, w, h = TOBIRA3_DOOR
    out.append(a.door(x, y, w, h + 20, knob=None))
    hx, hy = TOBIRA3_HOLE
    out.append(a.knob_hole(hx, hy, 30))
    if knob:
        out.append(knob)
    out.append(a.rect(320, 70, 80, 40, "brass", r=6, sw=2))
    out.append(a.text(360, 100, "502", 26, "line"))
    out.append(a.circle(360, 190, 12, "metal", sw=2))
    out.append(evening_dim(a, 0.1))
    return out


def entrance_knob(kind):
    def draw(a):
        hx, hy = TOBIRA3_HOLE
        return [knob_first(a, hx, hy, 1.5) if kind == "first" else knob_second(a, hx, hy, 1.5)]

    return draw


def entrance_open(kind):
    """The entrance door swung open onto the corridor."""

    def draw(a):
        x, y, w, h = TOBIRA3_DOOR
        ev = kind == "evening"
        out = [a.rect(x - 2, y - 2, w + 4, h + 22, "#fff3d6" if not ev else "#ffd98a")]
        out.append(
            a.rect(
                x,
                y + h * 0.7,
                w,
                h * 0.3 + 20,
                a.grad([(0, "#d9a0a0"), (1, "#b86f6f")], raw=True),
                stroke=False,
            )
        )
        out.append(a.rect(x + w * 0.3, y + h * 0.18, w * 0.4, h * 0.52, "wall_shade", r=4, sw=2))
        out.append(a.rect(x + w * 0.38, y + h * 0.24, w * 0.24, h * 0.4, "wood", r=4, sw=2))
        out.append(a.circle(x + w * 0.5, y + h * 0.1, 26, "glow", sw=2))
        # the opened door leaf, seen edge-on at the right
        out.append(
            a.poly(
                [
                    (x + w - 10, y - 14),
                    (x + w + 110, y - 50),
                    (x + w + 110, y + h + 80),
                    (x + w - 10, y + h + 20),
                ],
                a.side("wood"),
            )
        )
        kx, ky = x + w + 60, TOBIRA3_HOLE[1] + 10
        out.append(knob_first(a, kx, ky, 1.0) if kind != "evening" else knob_second(a, kx, ky, 1.0))
        if ev:
            g = a.radial([(0, "#fff8d0", 0.9), (1, "#ffd98a", 0)], raw=True)
            out.append(a.circle(x + w / 2, y + h / 2, 420, g, stroke=False))
            for i in range(7):
                out.append(
                    a.line(
                        x + w / 2,
                        y + h / 2,
                        x + w / 2 + 400 * (i - 3) / 3,
                        y + h + 60,
                        "#fff3c0",
                        10,
                        0.35,
                    )
                )
        return out

    return draw


def knob_hole_closeup(a):
    out = [a.rect(0, 0, 720, 720, a.side("wood"), stroke=False)]
    out.append(a.rect(60, 60, 600, 600, "none", r=10, sw=3, op=0.5))
    hx, hy = NOBU_HOLE
    out.append(a.circle(hx + 8, hy + 10, 130, "line", stroke=False, op=0.15))
    out.append(a.circle(hx, hy, 130, a.side("metal")))
    out.append(a.circle(hx, hy, 64, "dark"))
    out.append(a.rect(hx - 18, hy - 18, 36, 36, "black", stroke=False))
    for ang in (45, 135, 225, 315):
        out.append(
            a.screw(
                hx + 100 * math.cos(math.radians(ang)), hy + 100 * math.sin(math.radians(ang)), 9
            )
        )
    out.append(evening_dim(a, 0.1))
    return out


def hole_knob(kind):
    def draw(a):
        hx, hy = NOBU_HOLE
        return [knob_first(a, hx, hy, 4.2) if kind == "first" else knob_second(a, hx, hy, 4.2)]

    return draw


def bed_side(a):
    out = [a.wall(0, 0, 720, 420), a.rect(-4, 400, 728, 330, "floor", stroke=False)]
    out.append(a.floor(620, 100))
    x, y, w, h = SITA_GAP
    out.append(a.rect(-10, 150, 740, 160, a.side("linen"), r=30))
    out.append(a.rect(-10, 290, 740, 120, a.side("teal"), r=10))
    out.append(a.rect(-10, 400, 740, 120, "wood_dark", r=6))
    out.append(a.rect(x, y, w, h, a.grad([(0, "#1b120e"), (1, "#3a2a22")], raw=True), r=6))
    out.append(a.rect(x + 10, y + h - 10, 24, 30, "wood_dark", sw=2))
    out.append(a.rect(x + w - 34, y + h - 10, 24, 30, "wood_dark", sw=2))
    out.append(a.circle(COIN_AT[0] - 30, y + 70, 4, "gold", stroke=False, op=0.8))
    # the rug before the bed and the slipper on it, as the wall shows them
    out.append(rug(a, 360, 620, 676, 60, "sand"))
    out.append(slipper(a, 540, 694, 1.1, 8))
    out.append(evening_dim(a))
    return out


def dust(a, x, y, s=1.0):
    """A dust ball on the floor: soft grey tufts, background to a glance."""
    c = mix_colour(a, "metal_dark", "floor_dark", 0.4)
    out = [a.ellipse(x, y, 26 * s, 11 * s, c, stroke=False, op=0.55)]
    for dx, dy, r in ((-14, -6, 9), (0, -10, 11), (14, -5, 8)):
        out.append(a.circle(x + dx * s, y + dy * s, r * s, c, stroke=False, op=0.5))
    return "".join(out)


def mix_colour(a, c1, c2, t):
    from lib import mix

    return mix(PALETTE[c1], PALETTE[c2], t)


def under_bed(a, coin=True):
    """Under the bed, looking in from the floor: the slats above receding to the far wall and
    its legs, floor boards lit from the room behind the player, dust, a lost slipper, and the
    coin glinting halfway in."""
    out = [a.rect(0, 0, 720, 720, "#1b120e", stroke=False)]
    # the far wall under the bed, its skirting on the floor line
    out.append(a.rect(150, 250, 420, 80, "#3a2a22", stroke=False))
    out.append(a.rect(150, 316, 420, 14, "#2a1d17", stroke=False))
    # the floor, lit from the room at the front
    out.append(
        a.poly(
            [(0, 720), (720, 720), (570, 330), (150, 330)],
            a.grad([(0, "#3a2a22"), (0.6, "#6a4630"), (1, "#8a5c3c")], raw=True),
            stroke=False,
        )
    )
    for i in range(-4, 5):
        out.append(a.line(360 + i * 52, 330, 360 + i * 120, 720, "#241812", 3, 0.8))
    for k, y in enumerate((380, 450, 560)):  # board ends, further apart nearer the eye
        w = 210 + k * 90
        out.append(a.line(360 - w, y, 360 + w, y, "#241812", 2, 0.45))
    # the bed's underside: the base frame and slats over the mattress, receding in
    out.append(a.rect(-10, 0, 740, 250, "#2c1f19", stroke=False))
    for i in range(6):
        t = i / 6
        y = 8 + 240 * (1 - (1 - t) ** 1.6)
        hgt = 30 * (1 - t) + 8
        inset = 150 * t
        out.append(a.rect(inset - 10, y, 740 - 2 * inset + 20, hgt, "#5a4030", stroke=False))
        out.append(a.line(inset, y + hgt, 720 - inset, y + hgt, "#1b120e", 2, 0.8))
    for x in (150, 570):  # the frame's rails down to the far corners
        out.append(a.line(x, 250, (x - 360) * 3 + 360, -30, "#1b120e", 5, 0.8))
    # the legs at the back corners (the front ones stand either side of the viewer)
    for x in (150, 544):
        out.append(
            a.rect(
                x,
                250,
                26,
                80,
                a.grad([(0, "#4a3326"), (1, "#2c1f19")], 0, 0, 1, 0, raw=True),
                stroke=False,
            )
        )
    # dust and a lost slipper, background in the half-dark
    out.append(dust(a, 230, 372, 0.8))
    out.append(dust(a, 520, 398, 1.0))
    out.append(dust(a, 170, 560, 1.5))
    out.append(dust(a, 610, 470, 1.2))
    sole = mix_colour(a, "linen", "floor_dark", 0.5)
    band = mix_colour(a, "teal_dark", "floor_dark", 0.35)
    out.append(
        a.group(
            [
                a.ellipse(0, 0, 66, 20, sole, stroke=False),
                a.path("M4,-18 Q40,-30 62,-6 Q64,12 40,16 Q14,18 4,14 Z", band, stroke=False),
                a.path("M4,-18 Q-2,0 4,14", "none", stroke="#241812", sw=2, op=0.5),
            ],
            transform="translate(520 606) rotate(-12)",
            op=0.9,
        )
    )
    # light spilling in under the bed's edge, above the viewer
    out.append(
        a.rect(
            0,
            560,
            720,
            160,
            a.grad([(0, "#ffe9c0", 0), (1, "#ffe9c0", 0.16)], raw=True),
            stroke=False,
        )
    )
    cx, cy = COIN_AT
    if not coin:
        out.append(a.vignette(op=0.6))
        return out
    out.append(
        a.circle(
            cx, cy, 70, a.radial([(0, "#ffe9a0", 0.45), (1, "#ffe9a0", 0)], raw=True), stroke=False
        )
    )
    out.append(a.ellipse(cx, cy + 4, 44, 20, shade(PALETTE["gold"], 0.7), sw=3))
    out.append(a.ellipse(cx, cy, 44, 20, "gold", sw=3))
    out.append(a.ellipse(cx, cy - 2, 28, 11, light_of(PALETTE["gold"], 0.4), sw=2))
    for dx, dy in ((30, -30), (46, -16), (16, -40)):
        out.append(a.line(cx + dx, cy + dy, cx + dx * 1.35, cy + dy * 1.35, "white", 3, 0.9))
    out.append(a.vignette(op=0.6))
    return out


def under_bed_empty(a):
    return under_bed(a, coin=False)


def harpoon(a, tipx, tipy, coin=False):
    out = [
        a.line(720, 760, tipx + 20, tipy + 14, "wood_dark", 16),
        a.line(720, 760, tipx + 20, tipy + 14, "wood_light", 8),
        a.poly([(tipx, tipy), (tipx + 40, tipy + 8), (tipx + 22, tipy + 30)], "metal"),
        a.path(f"M{tipx + 18},{tipy + 20} l-20,8", "none", stroke="metal_dark", sw=4),
    ]
    if coin:
        out.append(a.ellipse(tipx - 2, tipy + 14, 30, 14, "gold", sw=3))
    return out


def under_bed_reach(a):
    cx, cy = COIN_AT
    return harpoon(a, cx + 60, cy + 40)


def under_bed_hook(a):
    cx, cy = COIN_AT
    return harpoon(a, cx + 160, cy + 150, coin=True)


def fridge_closeup(a):
    out = [a.wall(0, 0, 720, 720)]
    out.append(a.rect(-4, 690, 728, 40, "wood_dark"))
    x, y, w, h = REI_BODY
    out.append(a.shadow_rect(x, y, w, h, 16))
    out.append(a.rect(x, y, w, h, a.side("linen"), r=18))
    for box in (REI_UPPER, REI_LOWER):
        bx, by, bw, bh = box
        out.append(a.rect(bx, by, bw, bh, a.side("linen", 0.9), r=10, sw=2))
        out.append(a.rect(bx + bw - 30, by + 30, 12, bh * 0.4, "metal", r=6, sw=2))
    out.append(a.circle(270, 120, 14, "coral", sw=2))
    out.append(a.rect(250, 340, 60, 46, "mustard", r=4, sw=2))
    out.append(a.snowflake(280, 363, 17, "navy"))
    out.append(a.ellipse(345, 654, 30, 9, "none", stroke="metal_dark", sw=2))
    out.append(evening_dim(a, 0.1))
    return out


# What stands in the lower compartment: plain drinks in colours no lock uses (white, black,
# silver), three of them, so they cannot be read as the wall fish's colours or as a number.
FRIDGE_DRINKS = ["milk", "coffee", "can"]
DRINK_COLOURS = {"milk": "linen", "coffee": "dark", "can": "metal"}


def fridge_drinks(a, x, floor, w):
    """The drinks standing on the compartment's floor at y `floor`, across its width w."""
    out = []
    for i, kind in enumerate(FRIDGE_DRINKS):
        cx = x + w * (0.22 + i * 0.28)
        c = DRINK_COLOURS[kind]
        body = 'class="drink-body"'
        if kind == "milk":
            parts = [
                a.rect(cx - 26, floor - 130, 52, 130, c, r=4, extra=body),
                a.rect(cx + 8, floor - 128, 16, 126, "line", stroke=False, op=0.08),
                a.poly([(cx - 26, floor - 130), (cx + 26, floor - 130), (cx, floor - 160)], c),
                a.rect(cx - 6, floor - 172, 12, 14, "linen", r=3, sw=2),
                a.rect(cx - 26, floor - 90, 52, 30, "wall_shade", stroke=False, op=0.8),
            ]
        elif kind == "coffee":
            parts = [
                a.rect(cx - 22, floor - 120, 44, 120, c, r=12, extra=body),
                a.rect(cx - 10, floor - 154, 20, 40, c, r=5),
                a.rect(cx - 22, floor - 80, 44, 34, "linen", sw=2),
                a.line(cx - 12, floor - 108, cx - 12, floor - 22, "white", 4, 0.35),
            ]
        else:
            parts = [
                a.rect(cx - 24, floor - 96, 48, 96, c, r=8, extra=body),
                a.rect(cx + 8, floor - 94, 14, 92, "line", stroke=False, op=0.12),
                a.ellipse(cx, floor - 96, 24, 7, "metal", sw=2),
                a.line(cx - 24, floor - 72, cx + 24, floor - 72, "metal_dark", 2, 0.7),
                a.line(cx - 24, floor - 22, cx + 24, floor - 22, "metal_dark", 2, 0.7),
            ]
        out.append(f'<g class="fridge-drink" data-kind="{kind}">' + "".join(parts) + "</g>")
    return "".join(out)


def fridge_open(which, contents):
    """An open compartment: its inside over the closed door, the door swung out right."""

    def draw(a):
        bx, by, bw, bh = REI_UPPER if which == "upper" else REI_LOWER
        ox, oy, ow, oh = REI_UPPER_OPEN if which == "upper" else REI_LOWER_OPEN
        inside = "ice" if which == "upper" else "#f4fbfd"
        out = [
            a.rect(
                bx,
                by,
                bw,
                bh,
                a.grad(
                    [
                        (0, PALETTE[inside] if inside in PALETTE else inside),
                        (1, shade(PALETTE["ice"], 0.85)),
                    ]
                ),
                r=8,
            )
        ]
        out.append(a.rect(bx + 10, by + 10, bw - 20, bh - 20, "none", r=6, sw=2, op=0.5))
        out.append(
            a.poly(
                [(ox - 8, oy), (ox + ow, oy - 30), (ox + ow, oy + oh + 30), (ox - 8, oy + oh)],
                a.side("linen"),
            )
        )
        out.append(a.rect(ox + 14, oy + 20, ow - 40, 24, "wall_shade", r=4, sw=2))
        if which == "upper":
            if contents == "ice_cream":
                cx, cy = bx + bw / 2, by + bh - 50
                out.append(a.rect(cx - 70, cy - 30, 140, 60, "pink", r=10))
                out.append(a.rect(cx - 70, cy - 30, 140, 20, "white", r=10, sw=2))
                out.append(a.snowflake(cx, cy + 12, 12, "coral"))
                out.append(a.rect(cx + 60, cy - 8, 60, 14, "wood_light", r=4, sw=2))
            elif contents == "water_box":
                cx, cy = bx + bw / 2, by + bh - 60
                out.append(a.box(cx - 60, cy - 30, 120, 80, "wood", lid_open=True, depth=14))
                out.append(a.rect(cx - 52, cy - 24, 104, 20, "water", r=4, sw=2))
            else:
                out.append(
                    a.line(bx + 40, by + bh - 40, bx + bw - 60, by + bh - 40, "white", 3, 0.7)
                )
        else:
            out.append(fridge_drinks(a, bx, by + bh - 30, bw))
            out.append(a.rect(bx + 10, by + bh * 0.35, bw - 20, 10, "metal", sw=2))
        return out

    return draw


# --- wall 4 -------------------------------------------------------------------------------


def sliding_door(a, box, big=False, frame=True, leaf=True):
    x, y, w, h = box
    out = []
    if frame:
        out.append(a.shadow_rect(x - 12, y - 12, w + 24, h + 12, 4))
        out.append(a.rect(x - 12, y - 12, w + 24, h + 12, "wood_dark", r=4))
    if not leaf:
        return "".join(out)
    out.append(a.rect(x, y, w, h, a.side("wood_light")))
    out.append(
        a.rect(
            x + w * 0.2,
            y + h * 0.1,
            w * 0.6,
            h * 0.3,
            a.grad([(0, "#eaf6fb"), (1, "#c9e4ee")], raw=True),
            r=4,
            sw=2,
        )
    )
    for i in range(4):
        out.append(
            a.line(
                x + w * 0.2,
                y + h * (0.16 + i * 0.06),
                x + w * 0.8,
                y + h * (0.16 + i * 0.06),
                "white",
                2,
                0.6,
            )
        )
    out.append(a.rect(x + w * 0.36, y + h * 0.5 - 18, w * 0.28, 36, "paper", r=6, sw=2))
    # the bathroom's sign: a bathtub with steam, read in every language
    cx, cy, k = x + w * 0.5, y + h * 0.5, 36 / 64 if not big else 1.0
    sw = 2 if not big else 3
    out.append(
        a.path(
            f"M{fmt(cx - 30 * k)},{fmt(cy - 2 * k)} L{fmt(cx + 30 * k)},{fmt(cy - 2 * k)} "
            f"L{fmt(cx + 26 * k)},{fmt(cy + 8 * k)} Q{fmt(cx + 22 * k)},{fmt(cy + 14 * k)} "
            f"{fmt(cx + 14 * k)},{fmt(cy + 14 * k)} L{fmt(cx - 14 * k)},{fmt(cy + 14 * k)} "
            f"Q{fmt(cx - 22 * k)},{fmt(cy + 14 * k)} {fmt(cx - 26 * k)},{fmt(cy + 8 * k)} Z",
            "teal_dark",
            stroke=False,
        )
    )
    for i in (-1, 0, 1):
        sx = cx + i * 12 * k
        out.append(
            a.path(
                f"M{fmt(sx)},{fmt(cy - 7 * k)} q{fmt(-4 * k)},{fmt(-4 * k)} 0,{fmt(-8 * k)} "
                f"q{fmt(4 * k)},{fmt(-4 * k)} 0,{fmt(-8 * k)}",
                "none",
                stroke="teal_dark",
                sw=sw,
            )
        )
    return "".join(out)


def number_lock_plate(a, x, y, s=1.0, solved=False):
    """The bathroom door's four-digit lock where its knob should be: 0 in every window as the
    lock starts, or the dashes the lock shows once it is solved."""
    out = [a.shadow_rect(x - 46 * s, y - 100 * s, 92 * s, 200 * s, 10)]
    out.append(a.rect(x - 46 * s, y - 100 * s, 92 * s, 200 * s, a.side("metal"), r=10 * s))
    for i in range(4):
        out.append(
            a.rect(x - 28 * s, y - 80 * s + i * 40 * s, 56 * s, 30 * s, "paper", r=4 * s, sw=2)
        )
        wy = y - 65 * s + i * 40 * s
        if solved:
            out.append(a.line(x - 8 * s, wy, x + 8 * s, wy, "line", max(1.5, 3.5 * s)))
        else:
            out.append(a.text(x, wy + 8 * s, "0", 22 * s, "line", extra='class="door-lock-digit"'))
    return "".join(out)


def bath_door(a, box, big=False, opened=False):
    """The sliding door with its lock. Opened, the lock shows its dashes and the leaf stands a
    hand's width ajar to the left, the bathroom's tiles in the gap."""
    x, y, w, h = box
    k = w / 440
    shift = 44 * k if opened else 0
    lx, ly = TOBIRA4_LOCK if big else (x + w * 0.83, y + h * 0.53)
    leaf = sliding_door(a, (x - shift, y, w, h), big, frame=False)
    plate = number_lock_plate(a, lx - shift, ly, 1.0 if big else 0.32, solved=opened)
    if not opened:
        return opened_state("bath-door", False, sliding_door(a, box, big) + plate)
    inside = a.clip(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"/>')
    gap = [
        a.tiles(x + w - shift - 4, y, shift + 8, h, 60 * k, "tile"),
        a.rect(x + w - shift - 4, y, shift * 0.5, h, "line", stroke=False, op=0.25),
    ]
    return opened_state(
        "bath-door",
        True,
        sliding_door(a, box, big, leaf=False)
        + a.group(gap + [leaf, plate], clip=inside)
        + a.rect(x, y, w, h, "none", sw=3),
    )


def bike(a, box):
    x, y, w, h = box
    r = h * 0.3
    c1, c2 = (x + r + 6, y + h - r - 4), (x + w - r - 6, y + h - r - 4)
    out = [a.shadow_ellipse(x + w / 2, y + h - 4, w * 0.5, 10)]
    for cx, cy in (c1, c2):
        out.append(a.circle(cx, cy, r, "none", sw=7, stroke="dark"))
        out.append(a.circle(cx, cy, r - 6, "none", sw=2, stroke="metal"))
        out.append(a.circle(cx, cy, 6, "metal", sw=2))
    seat = (x + w * 0.38, y + h * 0.22)
    bar = (x + w * 0.74, y + h * 0.12)
    crank = (x + w * 0.46, y + h - r - 4)
    for p, q in (
        (c1, crank),
        (crank, seat),
        (seat, c1),
        (seat, (bar[0] - 10, bar[1] + 34)),
        (crank, (bar[0] - 10, bar[1] + 34)),
        ((bar[0] - 10, bar[1] + 34), c2),
        ((bar[0] - 10, bar[1] + 34), bar),
    ):
        out.append(a.line(p[0], p[1], q[0], q[1], "coral", 8))
    out.append(a.rect(seat[0] - 26, seat[1] - 10, 52, 16, "dark", r=8, sw=2))
    out.append(a.line(bar[0] - 22, bar[1], bar[0] + 22, bar[1], "dark", 8))
    out.append(a.circle(crank[0], crank[1], 12, "metal", sw=2))
    out.append(a.rect(c2[0] - 10, y + h * 0.3, 40, 26, "teal", r=4, sw=2))
    return "".join(out)


def mirror(a, box, fog=False):
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, w * 0.2)]
    out.append(a.rect(x, y, w, h, "brass", r=w * 0.2))
    g = a.grad([(0, "#e9f6fa"), (1, "#b7d6e2")], raw=True)
    out.append(a.rect(x + 12, y + 12, w - 24, h - 24, g, r=w * 0.16, sw=2))
    out.append(a.line(x + w * 0.25, y + h * 0.2, x + w * 0.45, y + h * 0.08, "white", 8, 0.7))
    out.append(a.line(x + w * 0.25, y + h * 0.32, x + w * 0.6, y + h * 0.1, "white", 5, 0.5))
    return "".join(out)


def shelf_bottle(a, mirror_x, shelf_top, k):
    """The bottle standing on the shelf under the mirror, k times its close-up size."""
    x = mirror_x + 50 * k
    return a.rect(x, shelf_top - 40 * k, 30 * k, 40 * k, "coral", r=6 * k, sw=2) + a.rect(
        x + 7 * k, shelf_top - 56 * k, 16 * k, 18 * k, "red", r=4 * k, sw=2
    )


def wall4(a):
    out = [room_shell(a), a.ceiling_light(360, 0)]
    # open by the evening; by day the game lays bath_door_open over the wall once it is
    out.append(bath_door(a, W4_DOOR, opened=a.evening))
    out.append(mirror(a, W4_MIRROR))
    out.append(
        a.rect(
            W4_MIRROR[0] - 20, W4_MIRROR[1] + W4_MIRROR[3] + 20, W4_MIRROR[2] + 40, 16, "wood", r=4
        )
    )
    # the bottle on the shelf, as in the close-up, scaled to this mirror
    out.append(
        shelf_bottle(
            a, W4_MIRROR[0], W4_MIRROR[1] + W4_MIRROR[3] + 20, W4_MIRROR[2] / MIGI_MIRROR[2]
        )
    )
    out.append(bath_mat(a, 210, 222, 580, 74))
    out.append(bike(a, W4_BIKE))
    out.append(a.plant(370, 560, 0.9))
    out.append(evening_dim(a))
    return out


def bath_door_closeup(a):
    out = [a.wall(0, 0, 720, 720), a.rect(-4, 680, 728, 50, "wood_dark")]
    out.append(bath_door(a, TOBIRA4_DOOR, big=True, opened=a.evening))
    out.append(evening_dim(a, 0.1))
    return out


def door_lock_closeup(a):
    """The four-digit lock: four windows, each with its count-up button below."""
    out = [a.rect(0, 0, 720, 720, a.side("wood_light"), stroke=False)]
    out.append(a.panel(60, 110, 600, 420, "metal", extra=LOCK_PLATE))
    wx, wy, ww, wh = PASS4_WIN
    by, bh = PASS4_BTN
    for i, x in enumerate(PASS4_X):
        out.append(a.rect(x - 8, wy - 8, ww + 16, wh + 16, "metal_dark", r=12))
        out.append(a.digit_window(x, wy, ww, wh))
        out.append(a.up_button(x, by, ww, bh - 8))
    out.append(a.screw(90, 140) + a.screw(630, 140) + a.screw(90, 500) + a.screw(630, 500))
    out.append(a.text(360, 620, "▲ × 1 … 9 → 0", 30, "line", weight=400) if False else "")
    return out


def wall4_right(a):
    out = [room_shell(a, 640)]
    out.append(mirror(a, MIGI_MIRROR))
    out.append(
        a.rect(
            MIGI_MIRROR[0] - 30,
            MIGI_MIRROR[1] + MIGI_MIRROR[3] + 24,
            MIGI_MIRROR[2] + 60,
            20,
            "wood",
            r=4,
        )
    )
    out.append(shelf_bottle(a, MIGI_MIRROR[0], MIGI_MIRROR[1] + MIGI_MIRROR[3] + 24, 1.0))
    out.append(bike(a, MIGI_BIKE))
    out.append(evening_dim(a))
    return out


def mirror_fog(a):
    """The mirror fogs at a breath: a doodle shows faintly."""
    x, y, w, h = MIGI_MIRROR
    out = [a.rect(x + 12, y + 12, w - 24, h - 24, "#ffffff", r=w * 0.16, stroke=False, op=0.45)]
    out.append(a.group([clues.mirror_doodle(a, x + w / 2, y + h / 2, 0.42)], op=0.55))
    return out


def mirror_closeup(a):
    out = [a.rect(0, 0, 720, 720, "brass", stroke=False)]
    g = a.grad([(0, "#eef8fb"), (1, "#c3dde7")], raw=True)
    out.append(a.rect(30, 30, 660, 660, g, r=80, sw=3))
    out.append(a.rect(30, 30, 660, 660, "#ffffff", r=80, stroke=False, op=0.35))
    out.append(clues.mirror_doodle(a, 360, 360, 1.0))
    out.append(a.line(120, 140, 220, 60, "white", 10, 0.6))
    out.append(evening_dim(a, 0.1))
    return out


# --- the list -----------------------------------------------------------------------------


def both(name, fn):
    """A view in day light and its evening picture."""
    return {name: (fn, "day"), name + "Y": (fn, "evening")}


def table():
    t = {}
    t.update(both("ga01A", wall1))
    t["ga01B"] = (wall1_knob, "day")
    t["ga01C"] = (wall1_drinks, "day")
    t["ga01mado"] = (window_closeup, "day")
    t["ga01nobuA"] = (knob_place, "day")
    t["ga01nobuB"] = (knob_place_fitted, "day")
    t.update(both("ga01tukue", desk_closeup))
    t["ga01tBOOK"] = (guidebook_open, "day")
    for lang in "jeck":
        t["ga01tBOOK" + lang] = (guidebook_page(lang), "day")
    t.update(both("ga02A", wall2))
    t.update(both("ga02tana", shelf_closeup))
    t["ga02tanaB"] = (lambda a: shelf_box_open(a, False), "day")
    t["ga02AB"] = (lambda a: shelf_box_open(a, True), "day")
    t.update(both("ga02tell", phone_closeup))
    t.update(both("ga02hako", box_closeup))
    t["ga02hakoX"] = (box_lid_open("memo"), "day")
    t["ga02hako2"] = (box_lid_open(None), "day")
    t["ga02hako2Y"] = (box_lid_open(None), "evening")
    t["ga02pass"] = (box_panel, "day")
    t.update(both("ga03A", wall3))
    t.update(both("ga03hidari", wall3_left))
    t.update(both("ga03kabe", decoration_closeup))
    t["ga03tokei"] = (clock_closeup, "day")
    t["ga03tobira"] = (lambda a: entrance_door(a, None), "day")
    t["ga03tobiraY"] = (lambda a: entrance_door(a, None), "evening")
    t["ga03tobira2"] = (entrance_knob("first"), "day")
    t["ga03tobira2Y"] = (entrance_knob("second"), "evening")
    t["ga03tobiraB"] = (entrance_open("day"), "day")
    t["ga03LLL"] = (entrance_open("evening"), "evening")
    t.update(both("ga03nobuA", knob_hole_closeup))
    t["ga03nobuB"] = (hole_knob("first"), "day")
    t["ga03nobuBY"] = (hole_knob("second"), "evening")
    t.update(both("ga03sita", bed_side))
    t["ga03coin"] = (under_bed, "day")
    t["ga03coinY"] = (under_bed, "evening")
    t["ga03coinYn"] = (under_bed_empty, "evening")
    t["ga03coinYX1"] = (under_bed_reach, "evening")
    t["ga03coinYX2"] = (under_bed_hook, "evening")
    t.update(both("ga03rei", fridge_closeup))
    t["ga03rei1X"] = (fridge_open("upper", "ice_cream"), "day")
    t["ga03rei2"] = (fridge_open("upper", None), "day")
    t["ga03rei2Y"] = (fridge_open("upper", None), "evening")
    t["ga03rei3YXX"] = (fridge_open("upper", "water_box"), "evening")
    t["ga03rei3"] = (fridge_open("lower", None), "day")
    t["ga03rei3Y"] = (fridge_open("lower", None), "evening")
    t.update(both("ga04A", wall4))
    t.update(both("ga04tobiraA", bath_door_closeup))
    t["ga04tobiraB"] = (lambda a: [bath_door(a, TOBIRA4_DOOR, big=True, opened=True)], "day")
    t["ga04AB"] = (lambda a: [bath_door(a, W4_DOOR, opened=True)], "day")
    t["ga04pass"] = (door_lock_closeup, "day")
    t.update(both("ga04migiA", wall4_right))
    t["ga04migiA2"] = (mirror_fog, "day")
    t["ga04migiA2Y"] = (mirror_fog, "evening")
    t.update(both("ga04kabe", mirror_closeup))
    return t


def pictures():
    out = {}
    for name, (fn, light) in table().items():
        a = Art(light, name)
        out[name] = a.doc(fn(a))
    return out
