# The pictures of the screens around the rooms: title and its logos, the four opening pages,
# how to play, the menu panel, front desk pictures and buttons, small buttons and the ending.
"""Screen pictures in four languages (J/E/C/K suffixes as the game names them).

Pictures whose buttons are separate tap areas in the scene (the title logo layer, the menu
panel, the end screen) draw the button faces at exactly those areas' rectangles, taken from
ui_layout, so a face and its tap area can never drift apart.
"""
import math

from lib import PALETTE, Art, fmt, light_of, shade
import ui_layout
import ui_shapes as ui
from ui_texts import t

SUFFIX = {"ja": "J", "en": "E", "zh": "C", "ko": "K"}
RECTS = {name: rect for name, rect, _order, _look in ui_layout.LAYOUT}


def rect_of(name, origin=(0, 0)):
    x, y, w, h = RECTS[name]
    return x - origin[0], y - origin[1], w, h


# --- title ---------------------------------------------------------------------------------


def title_background():
    a = Art("day", "gaSTART")
    W, H, hz = 720, 1280, 600
    out = [
        a.sky(0, 0, W, hz + 2),
        a.sun(120, 150, 46),
        a.cloud(500, 120, 1.4, 0.9),
        a.cloud(250, 330, 1.0, 0.85),
        a.cloud(640, 420, 0.8, 0.8),
        a.sea(0, hz, W, 340),
    ]
    out.append(a.ship(190, hz + 70, 1.1))
    out.append(ui.hotel_building(a, 440, 900, 1.05))
    # lamp posts and the boardwalk the buttons stand on
    out.append(ui.pier(a, 0, 900, W, 380))
    for x in (60, 660):
        out.append(a.rect(x - 6, 760, 12, 150, "navy", r=4, sw=3))
        out.append(a.circle(x, 752, 16, "glow", sw=3))
    out.append(a.rect(0, 884, W, 22, "wood_dark", stroke=False))
    for x in range(20, W, 70):
        out.append(a.rect(x, 862, 10, 40, "wood_dark", r=3, sw=2))
    out.append(a.line(0, 868, W, 868, "wood_dark", 6))
    return a.doc(out, W, H)


def logo_layer(lang):
    """The title's language layer: the logo plaque and the faces of the five title buttons."""
    name = "gaSTART2" + SUFFIX[lang]
    a = Art("day", name)
    out = [ui.panel(a, 60, 150, 600, 380, "paper", r=32)]
    out.append(a.rect(80, 170, 560, 340, "none", r=24, sw=2, stroke="wall_shade"))
    # a brass knob hole under the brand: the door has no knob
    out.append(a.knob_hole(360, 232, 22))
    if lang == "en":
        out.append(
            ui.text(
                a,
                360,
                380,
                t("title_main", lang),
                96,
                "navy",
                lang,
                width=520,
                stroke="white",
                sw=6,
            )
        )
    else:
        out.append(ui.text(a, 360, 300, t("title_brand", lang), 34, "teal", "en", width=500))
        out.append(
            ui.text(
                a,
                360,
                398,
                t("title_main", lang),
                64,
                "navy",
                lang,
                width=530,
                stroke="white",
                sw=6,
            )
        )
    out.append(a.rect(150, 430, 420, 6, "coral", r=3, stroke=False))
    out.append(ui.text(a, 360, 482, t("title_sub", lang), 32, "ink", lang, width=520))
    x, y, w, h = rect_of("START")
    out.append(ui.text_button(a, x, y, w, h, t("start", lang), lang, "teal", 52))
    x, y, w, h = rect_of("hazimekara")
    out.append(ui.text_button(a, x, y, w, h, t("restart", lang), lang, "wall_shade", 40, "ink"))
    for key, obj, icon in (
        ("language", "LANGE", ui.icon_globe),
        ("more", "MORE", ui.icon_games),
        ("review", "REVIEW", ui.icon_star),
    ):
        x, y, w, h = rect_of(obj)
        out.append(
            ui.tile_button(a, x, y, w, h, t(key, lang), lang, icon, "wall_shade", "ink", "teal")
        )
    return name, a.doc(out, 720, 1280)


# --- opening -------------------------------------------------------------------------------


def room_scene(a, x, y, w, h):
    """The guest room seen on arrival: window to the sea, bed, suitcase, the door on the right."""
    out = [a.wall(x, y, w, h * 0.72), a.floor(y + h * 0.72, h * 0.28, w, x)]
    out.append(a.skirting(y + h * 0.72, w, x))
    out.append(a.window(x + 60, y + 90, 260, 250, sun=(x + 130, y + 150, 24), ship=True))
    out.append(a.rect(x + 40, y + h * 0.55, 300, 120, "linen", r=16))
    out.append(a.rect(x + 40, y + h * 0.62, 300, 70, "teal", r=10))
    out.append(a.rect(x + 30, y + h * 0.47, 40, 190, "wood_dark", r=8))
    out.append(a.rect(x + 60, y + h * 0.53, 90, 40, "white", r=14))
    return "".join(out)


def door_front(a, x, y, w, h, knob):
    return a.door(x, y, w, h, knob=knob)


def suitcase(a, x, y, s=1.0):
    return (
        a.rect(x - 50 * s, y - 110 * s, 100 * s, 110 * s, "coral", r=12 * s)
        + a.rect(x - 18 * s, y - 128 * s, 36 * s, 22 * s, "none", r=8 * s, sw=5)
        + a.line(x - 20 * s, y - 100 * s, x - 20 * s, y - 8 * s, "line", 2, 0.5)
        + a.line(x + 20 * s, y - 100 * s, x + 20 * s, y - 8 * s, "line", 2, 0.5)
        + a.circle(x - 34 * s, y + 4 * s, 7 * s, "dark", sw=2)
        + a.circle(x + 34 * s, y + 4 * s, 7 * s, "dark", sw=2)
    )


def burst(a, x, y, r, fill="mustard"):
    pts = []
    for i in range(24):
        rr = r if i % 2 == 0 else r * 0.72
        ang = i * math.pi / 12
        pts.append((x + rr * math.cos(ang), y + rr * math.sin(ang)))
    return a.poly(pts, fill, sw=3)


def opening_art(a, page, x, y, w, h):
    """The illustration of opening page 1-4 inside the box (x, y, w, h)."""
    clip = a.clip(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="20"/>')
    body = []
    if page == 1:
        hz = y + 380
        body += [
            a.sky(x, y, w, hz - y + 2),
            a.sun(x + 110, y + 110, 40),
            a.cloud(x + 420, y + 90, 1.2),
            a.cloud(x + 250, y + 230, 0.8),
            a.sea(x, hz, w, 180),
            a.ship(x + 150, hz + 60, 0.95),
            ui.hotel_building(a, x + 400, y + 600, 0.95),
            ui.pier(a, x, y + 560, w, 200),
            ui.guest(a, x + 320, y + 690, 0.82, "wave"),
            suitcase(a, x + 150, y + 690, 0.9),
        ]
    elif page == 2:
        body += [
            room_scene(a, x, y, w, h),
            ui.guest(a, x + 470, y + 690, 0.85),
            suitcase(a, x + 600, y + 690, 0.8),
        ]
        body.append(a.rect(x + 390, y + 110, 200, 150, "linen", r=12))
        body.append(ui.text(a, x + 490, y + 200, "16:00", 50, "navy", "en"))
    elif page == 3:
        body += [
            a.wall(x, y, w, h * 0.78),
            a.floor(y + h * 0.78, h * 0.22, w, x),
            a.skirting(y + h * 0.78, w, x),
            door_front(a, x + 380, y + 110, 230, 452, "hole"),
            ui.guest(a, x + 210, y + 690, 0.9),
        ]
        for i, (nx, ny) in enumerate(((x + 290, y + 250), (x + 330, y + 190))):
            body.append(ui.icon_note(a, nx, ny, 60, "mustard"))
    else:
        body += [a.wall(x, y, w, h), door_front(a, x + 130, y + 60, 400, 720, "hole")]
        body.append(a.circle(x + 462, y + 442, 80, "none", sw=8, stroke="coral"))
        body.append(burst(a, x + 200, y + 190, 110))
        body.append(ui.text(a, x + 200, y + 230, "!?", 110, "coral", "en", stroke="line", sw=6))
    return a.group(body, clip=clip) + a.rect(x, y, w, h, "none", r=20, sw=4)


def opening_page(page, lang):
    name = f"GAop{page}" if lang == "ja" else f"op{SUFFIX[lang]}{page}"
    a = Art("day", name)
    out = [a.rect(0, 0, 720, 1280, a.grad([(0, "navy"), (1, "dark")]), stroke=False)]
    for i in range(4):
        out.append(
            a.circle(60 + i * 30, 70, 9, "white" if i < page else "none", sw=3, stroke="white")
        )
    out.append(opening_art(a, page, 30, 110, 660, 740))
    out.append(ui.panel(a, 30, 880, 660, 270, "paper", r=24))
    rows = [r for r in t(f"op{page}", lang) if r]
    size = 40 if page < 4 else 48
    top = 1015 - (len(rows) - 1) * size * 0.72 + size * 0.35
    out.append(ui.lines(a, 360, top, rows, size, "ink", lang, width=600))
    out.append(ui.tap_hint(a, 690, 1220, t("tap_next", lang), lang))
    return name, a.doc(out, 720, 1280)


# --- how to play ---------------------------------------------------------------------------


def how_icon(a, key, x, y):
    """The picture beside each how-to line, centred at (x, y), about 120 across."""
    out = [a.rect(x - 64, y - 64, 128, 128, "wall", r=22, sw=3)]
    if key == "how_look":
        out.append(a.rect(x - 44, y - 44, 60, 60, "wood_light", r=6, sw=3))
        out.append(ui.icon_finger(a, x + 10, y + 8, 90, "white"))
    elif key == "how_turn":
        out.append(ui.tri(a, x - 34, y - 14, 40, "left", "teal"))
        out.append(ui.tri(a, x + 34, y - 14, 40, "right", "teal"))
        out.append(ui.tri(a, x, y + 34, 36, "down", "coral"))
    elif key == "how_item":
        for i in range(2):
            out.append(a.rect(x - 52 + i * 56, y - 26, 48, 48, "paper", r=8, sw=3))
        out.append(a.rect(x - 56, y - 30, 56, 56, "none", r=10, sw=4, stroke="mustard"))
        out.append(a.circle(x - 28, y - 2, 12, "pink", sw=2))
        out.append(a.rect(x + 14, y - 10, 28, 8, "wood_light", r=4, sw=2))
    elif key == "how_hint":
        out.append(ui.icon_phone(a, x, y, 84, "coral"))
        for r in (44, 58):
            out.append(
                a.path(
                    f"M{fmt(x + r * 0.5)},{fmt(y - r * 0.9)} A{r},{r} 0 0 1 "
                    f"{fmt(x + r)},{fmt(y - r * 0.2)}",
                    sw=4,
                )
            )
    else:
        out.append(ui.icon_save(a, x, y, 84, "white"))
    return "".join(out)


def torch(a, x, y, s=1.0, lit=False):
    """A torch lying on its side, lens to the right, centred at (x, y): the how-to's example of
    combining (it is nothing the game holds, so the picture gives no puzzle away)."""
    out = []
    if lit:
        out.append(
            a.poly(
                [
                    (x + 34 * s, y - 12 * s),
                    (x + 74 * s, y - 30 * s),
                    (x + 74 * s, y + 30 * s),
                    (x + 34 * s, y + 12 * s),
                ],
                "glow",
                stroke=False,
                op=0.8,
            )
        )
    out.append(a.rect(x - 44 * s, y - 11 * s, 60 * s, 22 * s, "teal", r=6 * s, sw=2))
    out.append(
        a.poly(
            [
                (x + 14 * s, y - 11 * s),
                (x + 30 * s, y - 16 * s),
                (x + 30 * s, y + 16 * s),
                (x + 14 * s, y + 11 * s),
            ],
            "metal",
            sw=2,
        )
    )
    out.append(
        a.rect(x + 30 * s, y - 16 * s, 6 * s, 32 * s, "glow" if lit else "ice", r=2 * s, sw=2)
    )
    out.append(a.rect(x - 18 * s, y - 15 * s, 12 * s, 6 * s, "coral", r=2 * s, sw=1.5))
    return "".join(out)


def battery(a, x, y, s=1.0):
    return (
        a.rect(x - 9 * s, y - 20 * s, 18 * s, 40 * s, "mustard", r=4 * s, sw=2)
        + a.rect(x - 9 * s, y + 6 * s, 18 * s, 14 * s, "navy", r=2 * s, stroke=False)
        + a.rect(x - 4 * s, y - 25 * s, 8 * s, 5 * s, "metal", r=1.5 * s, sw=1.5)
    )


def use_button(a, x, y, w, h, lang):
    """The item close-up's action button in small, labelled as the game labels it."""
    return a.rect(x, y + 3, w, h, shade(PALETTE["teal"], 0.7), r=10, sw=2) + (
        a.rect(x, y, w, h, "teal", r=10, sw=2)
        + ui.text(a, x + w / 2, y + h / 2 + 8, t("use", lang), 22, "white", lang, width=w - 12)
    )


def how_combine(a, lang, top):
    """Combining in three small pictures with a caption each: the torch looked at closer and
    USE, the battery tapped once in the bar, USE again and the torch lights."""
    out = [ui.text(a, 360, top + 30, t("how_combine", lang), 36, "ink", lang, width=600)]
    fy, fw, fh = top + 52, 180, 166
    for step in range(3):
        x0 = 60 + step * 210
        out.append(a.rect(x0, fy, fw, fh, "wall", r=18, sw=3))
        out.append(a.circle(x0 + 20, fy + 20, 15, "coral", sw=2))
        out.append(ui.text(a, x0 + 20, fy + 28, str(step + 1), 22, "white", "en"))
        card = (x0 + 36, fy + 10, fw - 50, 84)
        out.append(a.rect(*card, "paper", r=10, sw=2))
        out.append(torch(a, card[0] + card[2] / 2 - 8, card[1] + card[3] / 2, 0.9, step == 2))
        if step == 1:
            for i in range(3):
                sx = x0 + 20 + i * 50
                out.append(a.rect(sx, fy + 104, 42, 42, "paper", r=8, sw=2))
            out.append(a.rect(x0 + 66, fy + 100, 50, 50, "none", r=10, sw=4, stroke="mustard"))
            out.append(battery(a, x0 + 91, fy + 125, 0.8))
            out.append(ui.icon_finger(a, x0 + 118, fy + 146, 52, "white"))
        else:
            out.append(use_button(a, x0 + 30, fy + 106, 100, 40, lang))
            out.append(ui.icon_finger(a, x0 + 146, fy + 146, 52, "white"))
        if step < 2:
            out.append(ui.tri(a, x0 + fw + 15, fy + fh / 2, 22, "right", "coral"))
        rows = t(f"how_combine_{step + 1}", lang)
        out.append(
            ui.lines(a, x0 + fw / 2, fy + fh + 34, rows, 26, "ink", lang, width=fw + 10, gap=1.3)
        )
    out.append(a.line(60, fy + fh + 98, 660, fy + fh + 98, "wall_shade", 3))
    return "".join(out)


def how_to(lang):
    name = "how" + SUFFIX[lang]
    a = Art("day", name)
    out = [
        a.rect(0, 0, 720, 1280, "dark", stroke=False, op=0.9),
        ui.panel(a, 24, 150, 672, 1090, "paper", r=32),
    ]
    out.append(
        ui.text(
            a,
            60,
            100,
            t("how_title", lang),
            56,
            "white",
            lang,
            width=500,
            anchor="start",
            stroke="line",
            sw=6,
        )
    )
    # the rows, each an icon and two lines; combining items takes a block of its own after
    # selecting them
    rows = (
        ("how_look", 238),
        ("how_turn", 382),
        ("how_item", 526),
        ("how_hint", 1016),
        ("how_save", 1160),
    )
    for key, cy in rows:
        out.append(how_icon(a, key, 130, cy))
        out.append(
            ui.lines(a, 220, cy - 6, t(key, lang), 36, "ink", lang, width=450, anchor="start")
        )
        if key != "how_save":
            out.append(a.line(60, cy + 72, 660, cy + 72, "wall_shade", 3))
    out.append(how_combine(a, lang, 604))
    return name, a.doc(out, 720, 1280)


# --- menu ----------------------------------------------------------------------------------


def menu_panel(lang):
    name = "gaMENU" + ("" if lang == "ja" else SUFFIX[lang])
    a = Art("day", name)
    x0, y0, W, H = RECTS["GAmenu"]
    out = [ui.panel(a, 4, 4, W - 14, H - 16, "paper", r=32)]
    out.append(a.rect(4, 4, W - 14, 130, "teal", r=32, sw=3))
    out.append(a.rect(7, 100, W - 20, 34, "teal", stroke=False))
    out.append(a.line(4, 134, W - 10, 134, "line", 3))
    out.append(
        ui.text(a, W / 2, 92, t("menu", lang), 54, "white", lang, width=W - 80, stroke="line", sw=5)
    )
    rows = (
        ("menuTAI", "menu_title", ui.icon_home, "teal", "white"),
        ("menuASO", "menu_how", ui.icon_book, "teal", "white"),
        ("menuREV", "menu_review", ui.icon_star, "teal", "white"),
        ("menuTOZI", "menu_close", ui.icon_close, "wall_shade", "ink"),
    )
    for obj, key, icon, colour, fill in rows:
        x, y, w, h = rect_of(obj, (x0, y0))
        out.append(
            ui.text_button(a, x, y + 8, w, h - 22, t(key, lang), lang, colour, 44, fill, icon)
        )
    return name, a.doc(out, W, H)


# --- small buttons -------------------------------------------------------------------------


def wide_button(name, label, lang, colour, fill, icon=None, size=36):
    x, y, w, h = rect_of("FboYES")
    a = Art("day", name)
    return name, a.doc(
        [ui.text_button(a, 3, 2, w - 6, h - 10, label, lang, colour, size, fill, icon)], w, h
    )


def music_button(on):
    name = "BGMon" if on else "BGMoff"
    _x, _y, w, h = rect_of("MUSICoffon")
    a = Art("day", name)
    out = [ui.face(a, 3, 2, w - 6, h - 10, "teal" if on else "wall_shade")]
    fill = "white" if on else "ink"
    # the note alone, struck through when off: no words on the bar
    out.append(ui.icon_note(a, w / 2, h / 2 - 4, 48, fill))
    if not on:
        out.append(a.line(w / 2 - 28, 12, w / 2 + 28, h - 18, "coral", 6))
    return name, a.doc(out, w, h)


def hang_up_button(name):
    """The front desk's hang-up button: a handset laid down, as on every phone."""
    x, y, w, h = rect_of("FRONTboO")
    a = Art("day", name)
    cx, cy = w / 2, (h - 10) / 2 + 6
    handset = a.group(
        [ui.icon_phone(a, cx, cy, (h - 10) * 0.95, "white")],
        transform=f"rotate(135 {fmt(cx)} {fmt(cy)})",
    )
    return a.doc([ui.face(a, 3, 2, w - 6, h - 10, "coral"), handset], w, h)


def round_button(name, kind):
    _x, _y, w, h = rect_of("RheBO")
    a = Art("day", name)
    colour, icon = ("coral", ui.icon_close) if kind == "close" else ("wall_shade", ui.icon_back)
    fill = "white" if kind == "close" else "ink"
    out = [
        a.circle(w / 2 + 2, h / 2 + 3, w / 2 - 12, shade(PALETTE[colour], 0.68), sw=3),
        a.circle(
            w / 2 - 1,
            h / 2 - 2,
            w / 2 - 12,
            a.radial([(0, light_of(PALETTE[colour], 0.3)), (1, colour)], cx=0.35, cy=0.3),
            sw=3,
        ),
        icon(a, w / 2 - 1, h / 2 - 2, 56, fill),
    ]
    return name, a.doc(out, w, h)


# --- front desk ----------------------------------------------------------------------------


def owner(a, x, y):
    """The hotel's owner behind the counter, centred at x, shoulders at y."""
    out = [
        a.rect(x - 120, y, 240, 260, "navy", r=60),
        a.poly([(x - 40, y), (x + 40, y), (x, y + 110)], "white", sw=3),
        a.poly([(x - 26, y + 20), (x, y + 36), (x - 26, y + 52)], "coral", sw=2),
        a.poly([(x + 26, y + 20), (x, y + 36), (x + 26, y + 52)], "coral", sw=2),
        a.circle(x, y + 36, 8, "coral", sw=2),
        a.circle(x - 30, y + 150, 7, "brass", sw=2),
        a.circle(x - 30, y + 200, 7, "brass", sw=2),
        a.rect(x - 24, y - 40, 48, 50, "#f2c9a0", r=10),
        a.circle(x, y - 100, 84, "#f6d2ac"),
        a.path(
            f"M{x - 86},{y - 110} Q{x - 80},{y - 200} {x},{y - 196} Q{x + 80},{y - 200} "
            f"{x + 86},{y - 110} Q{x + 60},{y - 160} {x},{y - 160} Q{x - 60},{y - 160} "
            f"{x - 86},{y - 110} Z",
            "metal",
        ),
        a.circle(x - 30, y - 108, 7, "line", stroke=False),
        a.circle(x + 30, y - 108, 7, "line", stroke=False),
        a.path(
            f"M{x - 44},{y - 66} Q{x - 20},{y - 84} {x},{y - 70} Q{x + 20},{y - 84} "
            f"{x + 44},{y - 66} Q{x + 20},{y - 60} {x},{y - 64} Q{x - 20},{y - 60} "
            f"{x - 44},{y - 66} Z",
            "metal",
        ),
        a.path(f"M{x - 22},{y - 44} Q{x},{y - 30} {x + 22},{y - 44}", sw=3),
        a.ellipse(x - 84, y - 100, 12, 20, "#f2c9a0"),
        a.ellipse(x + 84, y - 100, 12, 20, "#f2c9a0"),
        a.ellipse(x - 48, y - 84, 14, 8, "pink", stroke=False, op=0.6),
        a.ellipse(x + 48, y - 84, 14, 8, "pink", stroke=False, op=0.6),
    ]
    return "".join(out)


def front_desk():
    a = Art("day", "FRONT")
    out = [a.wall(0, 0, 720, 720)]
    # key cabinet with pigeonholes
    out.append(a.shadow_rect(40, 60, 250, 250, 6))
    out.append(a.rect(40, 60, 250, 250, a.side("wood"), r=8))
    for r in range(3):
        for c in range(3):
            cx, cy = 60 + c * 78, 80 + r * 76
            out.append(a.rect(cx, cy, 62, 60, "wood_dark", r=4, sw=2))
            if (r + c) % 2 == 0:
                out.append(ui.place([a.key(0, 0, 0.26, "brass")], cx + 14, cy + 26, 1.0, 70))
    # clock and framed sea picture
    out.append(a.circle(560, 130, 66, "linen"))
    out.append(a.circle(560, 130, 56, "none", sw=2))
    out.append(a.line(560, 130, 560, 92, "line", 5))
    out.append(a.line(560, 130, 590, 140, "line", 5))
    out.append(a.circle(560, 130, 6, "line", stroke=False))
    out.append(
        a.frame(
            470,
            240,
            180,
            130,
            [
                a.sea(482, 306, 156, 52, evening=False),
                a.sky(482, 252, 156, 56, evening=False),
                a.ship(570, 330, 0.35),
            ],
        )
    )
    out.append(owner(a, 360, 330))
    # the counter
    top = a.grad([(0, "wood_light"), (1, "wood")])
    out.append(a.rect(-10, 470, 740, 40, top, r=6))
    out.append(a.rect(0, 510, 720, 220, a.side("wood_dark"), stroke=False))
    for x in range(60, 720, 160):
        out.append(a.rect(x, 540, 120, 150, "none", r=8, sw=2, stroke="wood"))
    out.append(a.line(0, 510, 720, 510, "line", 3))
    # bell and a little plant
    out.append(a.ellipse(560, 470, 60, 12, "metal_dark"))
    out.append(
        a.path(
            "M512,468 Q512,410 560,410 Q608,410 608,468 Z",
            a.radial([(0, "#fff2c0"), (1, "brass")], cx=0.35, cy=0.35),
        )
    )
    out.append(a.circle(560, 404, 9, "brass"))
    out.append(a.plant(140, 470, 0.9))
    return a.doc(out, 720, 720)


def front_backdrop():
    """Behind the front desk's pictures, the whole screen: the lobby's ceiling above the
    picture and the counter's front below it (the picture's counter continued), with a dark
    panel where the speech's light lines are written and the buttons standing on the wood."""
    a = Art("day", "FRONTback")
    W, H = 720, 1280
    out = [
        a.rect(
            0,
            0,
            W,
            120,
            a.grad([(0, "wood_dark"), (1, shade(PALETTE["wood_dark"], 0.8))]),
            stroke=False,
        )
    ]
    for x in (180, 540):
        out.append(a.rect(x - 50, 78, 100, 24, "glow", r=10, sw=3))
        out.append(a.circle(x, 118, 90, a.radial([(0, "glow", 0.5), (1, "glow", 0)]), stroke=False))
    out.append(a.line(0, 118, W, 118, "line", 4))
    # where the pictures come: the calling picture's colour, so the room never shows through
    out.append(
        a.rect(
            0, 120, W, 720, a.radial([(0, "teal"), (1, "teal_dark")], cy=0.45, r=0.75), stroke=False
        )
    )
    # the counter's front, as FRONT draws it above (panels 120 wide, every 160)
    out.append(a.rect(0, 840, W, 330, a.side("wood_dark"), stroke=False))
    for x in range(60, W, 160):
        out.append(a.rect(x, 860, 120, 290, "none", r=8, sw=2, stroke="wood"))
    out.append(a.rect(0, 1162, W, 14, "wood", stroke=False))
    out.append(
        a.rect(
            0,
            1176,
            W,
            104,
            a.grad([(0, "floor_dark"), (1, shade(PALETTE["floor_dark"], 0.75))]),
            stroke=False,
        )
    )
    for x in range(-40, W + 80, 90):
        out.append(a.line(x, 1176, x - 30, 1280, "line", 2, 0.25))
    # the speech panel: the clerk's two lines are written light on it
    out.append(ui.panel(a, 16, 842, 688, 126, "navy", r=20))
    out.append(a.rect(24, 850, 672, 110, "none", r=14, sw=2, stroke="wall_shade"))
    return a.doc(out, W, H)


def front_calling():
    a = Art("day", "FRONTcall")
    bg = a.radial([(0, "teal"), (1, "teal_dark")], cx=0.5, cy=0.45, r=0.75)
    out = [a.rect(0, 0, 720, 720, bg, stroke=False)]
    for r in (220, 280, 340):
        out.append(a.circle(360, 380, r, "none", sw=6, stroke="white", op=0.25))
    # a desk telephone, its handset lifted a little by the ringing
    out.append(a.shadow_rect(200, 370, 320, 170, 40))
    out.append(
        a.path(
            "M200,540 L240,400 Q250,370 290,370 L430,370 Q470,370 480,400 L520,540 Z",
            a.side("coral"),
        )
    )
    out.append(a.circle(360, 470, 48, "linen"))
    for k in range(10):
        ang = k * math.pi / 5
        out.append(
            a.circle(360 + 32 * math.cos(ang), 470 + 32 * math.sin(ang), 6, "wall_shade", sw=2)
        )
    handset = [
        a.path(
            "M-150,-10 Q-160,-60 -110,-60 L110,-60 Q160,-60 150,-10 L120,0 "
            "Q100,-30 60,-30 L-60,-30 Q-100,-30 -120,0 Z",
            a.side("coral"),
        )
    ]
    out.append(ui.place(handset, 360, 356, 1.0, -6))
    for sgn in (-1, 1):
        for i, r in enumerate((70, 110)):
            out.append(
                a.path(
                    f"M{360 + sgn * (200 + i * 30)},{260 - i * 20} "
                    f"q{sgn * 30},40 0,{80 + i * 40}",
                    stroke="white",
                    sw=8,
                )
            )
    return a.doc(out, 720, 720)


# --- ending --------------------------------------------------------------------------------


def end_screen(lang):
    name = "LASTbo" + ("" if lang == "ja" else SUFFIX[lang])
    a = Art("evening", name)
    hz = 820
    out = [
        a.sky(0, 0, 720, hz + 2),
        a.sun(520, hz - 40, 60),
        a.cloud(180, 520, 1.3, 0.8),
        a.cloud(600, 640, 1.0, 0.7),
        a.sea(0, hz, 720, 460),
    ]
    out.append(a.ship(380, hz + 120, 1.5))
    for i in range(3):
        out.append(
            a.path(
                f"M{150 - i * 40},{hz + 150 + i * 30} q40,-14 80,0", stroke="white", sw=4, op=0.6
            )
        )
    out.append(ui.panel(a, 50, 110, 620, 240, "paper", r=32))
    out.append(
        ui.text(
            a, 360, 230, t("end_title", lang), 88, "coral", lang, width=560, stroke="line", sw=6
        )
    )
    out.append(ui.text(a, 360, 310, t("end_thanks", lang), 36, "ink", lang, width=560))
    for obj, key, icon in (
        ("ENDboHOKA", "end_more", ui.icon_games),
        ("ENDboTAI", "end_title_button", ui.icon_home),
        ("ENDboRE", "end_review", ui.icon_star),
    ):
        x, y, w, h = rect_of(obj)
        out.append(ui.tile_button(a, x, y, w, h, t(key, lang), lang, icon, "teal", "white"))
    return name, a.doc(out, 720, 1280)


def last_picture(lang):
    name = "GAlastW" + SUFFIX[lang]
    a = Art("evening", name)
    hz = 760
    out = [a.sky(0, 0, 720, hz + 2), a.sun(360, hz - 20, 80), a.sea(0, hz, 720, 520)]
    out.append(a.cloud(140, 380, 1.2, 0.7))
    out.append(a.cloud(600, 300, 1.0, 0.6))
    # the deck rail of the ship, the guest leaning on it, seen from behind
    out.append(
        a.rect(0, 1030, 720, 250, a.grad([(0, "wood_light"), (1, "wood_dark")]), stroke=False)
    )
    out.append(a.line(0, 1030, 720, 1030, "line", 4))
    out.append(a.rect(-10, 900, 740, 22, "white", r=10))
    for x in range(30, 720, 90):
        out.append(a.rect(x, 920, 12, 112, "white", r=4, sw=3))
    out.append(ui.guest(a, 360, 1120, 1.2))
    rows = t("last_line", lang)
    size = min(ui.fit(r, 72, 620) for r in rows)
    for i, r in enumerate(rows):
        out.append(
            ui.text(a, 360, 250 + i * size * 1.5, r, size, "white", lang, stroke="line", sw=8)
        )
    return name, a.doc(out, 720, 1280)


def pictures():
    out = {"gaSTART": title_background(), "FRONT": front_desk(), "FRONTcall": front_calling()}
    out["FRONTback"] = front_backdrop()
    out["BGMon"] = music_button(True)[1]
    out["BGMoff"] = music_button(False)[1]
    for lang in ui.LANGS:
        for make in (logo_layer, how_to, end_screen, last_picture, menu_panel):
            name, svg = make(lang)
            out[name] = svg
        for page in range(1, 5):
            name, svg = opening_page(page, lang)
            out[name] = svg
        sfx = "" if lang == "ja" else SUFFIX[lang]
        for base, key, colour, fill in (
            ("gaFyes", "yes", "teal", "white"),
            ("gaFno", "no", "wall_shade", "ink"),
        ):
            name, svg = wide_button(base + sfx, t(key, lang), lang, colour, fill)
            out[name] = svg
    # Buttons the language table shares between languages carry no words, only their sign.
    for name in ("gaFRONTboO", "gaFRONTboOE"):
        out[name] = hang_up_button(name)
    for name, kind in (
        ("gaOheBO", "close"),
        ("gaOheBOE", "close"),
        ("gaRheBO", "back"),
        ("gaRheBOE", "back"),
    ):
        out[name] = round_button(name, kind)[1]
    return out
