# The item pictures: every item's close-up (500 x 500) and slot icon (180 x 180), the close-up
# states of the ice cream, the stick and the small box, the empty slot and the page buttons.
"""Item pictures, drawn once per item in a local frame and placed twice.

Each item is a function (a, W, state) -> SVG text drawn around (0, 0) within about +-180 units,
with W the outline width in those units: the close-up places it at scale 1 (W = 3 px), the slot
icon at scale 0.4 with a thicker W so its outline stays 4 px on the 180 px icon.

The clues come from assets/puzzles.json: the stick's reverse side (image1x1) carries the box
lock's eight cells, the wet paper (image3) the safe dial's fourteen turns.
"""
import json
import math
import os

from lib import PALETTE, Art, fmt, light_of, shade
import ui_shapes as ui

HERE = os.path.dirname(os.path.abspath(__file__))
PUZZLES = os.path.join(HERE, "..", "..", "assets", "puzzles.json")

CELL_FILL = {"white": "#ffffff", "black": "#1e1410"}  # the panel's cell colours (lib)


def puzzles():
    with open(PUZZLES, encoding="utf-8") as f:
        return json.load(f)


def dial_groups(dial):
    """The safe dial's turns as four groups of directions (1 right, 2 left), decoded the way
    the lock reads them: the checkpoints carry their token as the leading digits."""
    first = [int(d) for d in str(dial["first_checkpoint"])]
    second = [int(d) for d in str(dial["second_checkpoint"])[len(str(dial["first_token"])) :]]
    third = [int(d) for d in str(dial["final_value"])[len(str(dial["second_token"])) :]]
    return [first, second, third, [int(dial["last_direction"])]]


# --- helpers ---------------------------------------------------------------------------------


def P(*pts):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)


def ground(a, W, rx=150, y=150, op=0.16):
    return a.ellipse(12, y, rx, rx * 0.16, "line", stroke=False, op=op)


def shine(a, x1, y1, x2, y2, W, op=0.6):
    return a.line(x1, y1, x2, y2, "white", max(W * 1.6, 5), op)


# --- the items ---------------------------------------------------------------------------------


def ice_cream(a, W, bites=0):
    """An ice lolly: strawberry top over vanilla, on a wooden stick; bites from the top right."""
    out = [ground(a, W, 110, 172)]
    out.append(a.rect(-20, 60, 40, 120, a.side("wood_light"), r=18, sw=W))
    body = (
        "M-88,-70 Q-88,-170 0,-170 Q88,-170 88,-70 L88,70 Q88,92 66,92 L-66,92 " "Q-88,92 -88,70 Z"
    )
    pink = a.grad(
        [(0, "#ffd3dc"), (0.45, "pink"), (1, shade(PALETTE["pink"], 0.8))], 0, 0, 1, 0, raw=False
    )
    cream = a.grad([(0, "#fffdf3"), (0.5, "#fbefd2"), (1, "#e9d6ad")], 0, 0, 1, 0, raw=True)
    cuts = ""
    bite_circles = []
    if bites >= 1:
        bite_circles += [(70, -150, 44), (96, -96, 38)]
    if bites >= 2:
        bite_circles += [(-10, -176, 52), (-70, -150, 44), (40, -120, 46)]
    for cx, cy, r in bite_circles:
        cuts += f'<circle cx="{cx}" cy="{cy}" r="{r}"/>'
    m = ui.mask(a, '<path d="M-400,-400 H400 V400 H-400 Z"/>', cuts)
    inner = [
        a.path(body, cream, sw=W),
        a.group(
            [
                a.path(
                    "M-88,-70 Q-88,-170 0,-170 Q88,-170 88,-70 L88,-10 "
                    "Q60,10 30,-6 Q0,-22 -30,-4 Q-60,12 -88,-8 Z",
                    pink,
                    sw=W,
                )
            ]
        ),
        a.path("M-88,-8 Q-60,12 -30,-4 Q0,-22 30,-6 Q60,10 88,-10", sw=W),
        shine(a, -62, -80, -62, 40, W, 0.55),
        a.circle(-40, -120, 7, "white", stroke=False, op=0.7),
    ]
    for i, (sx, sy) in enumerate([(-20, -60), (30, -90), (10, -40), (-50, -30), (50, -50)]):
        inner.append(a.ellipse(sx, sy, 5, 3, "#c2405e", stroke=False, op=0.8))
    if bite_circles:
        # the bite edge: a double-width ring cut by the same mask leaves one width outside
        clip = a.clip(f'<path d="{body}"/>')
        inner.append(
            a.group(
                [a.circle(cx, cy, r, "none", sw=W * 2) for cx, cy, r in bite_circles], clip=clip
            )
        )
    out.append(ui.masked(inner, m))
    return "".join(out)


def stick(a, W, reverse=False, cells=None):
    """The ice-cream stick, lying across; its reverse side carries a row of eight cells, cell 1
    at the left end next to a small "1" so the row cannot be read backwards."""
    out = [ground(a, W, 220, 80, 0.14)]
    out.append(
        a.rect(
            -230,
            -50,
            460,
            100,
            a.grad([(0, "#f6dfb4"), (0.55, "wood_light"), (1, shade(PALETTE["wood_light"], 0.85))]),
            r=50,
            sw=W,
        )
    )
    for y, x1, x2 in ((-24, -180, 60), (10, -120, 190), (30, -200, -40)):
        out.append(a.line(x1, y, x2, y, "wood", max(W * 0.6, 2), 0.45))
    if not reverse:
        # a faint pink trace where the ice cream sat
        out.append(a.rect(40, -46, 186, 92, "pink", r=44, stroke=False, op=0.22))
        out.append(shine(a, -190, -32, 120, -32, W, 0.45))
        return "".join(out)
    cell, gap = 42, 7
    x0 = -168
    row = []
    for k, c in enumerate(cells):
        row.append(
            a.rect(
                x0 + k * (cell + gap),
                -cell / 2,
                cell,
                cell,
                CELL_FILL[c],
                r=4,
                sw=max(W * 0.8, 2),
                extra=f'data-cell="{k + 1}"',
            )
        )
    out.append(ui.text(a, -196, 15, "1", 40, "ink", "en"))
    out.append(Art.group(row, gid="box-lock-clue"))
    return "".join(out)


def memo(a, W, wet=False, turns=None):
    """A hotel memo sheet; dry it carries a sun mark, wet it shows the faint hooked strokes."""
    body = []
    x, y, w, h = -140, -170, 280, 340
    if not wet:
        body.append(a.rect(x + 30, y + 36, w - 60, 10, "teal", r=5, stroke=False, op=0.55))
        cx, cy, r = 0, 10, 44
        for k in range(12):
            ang = k * math.pi / 6
            body.append(
                a.line(
                    cx + (r + 12) * math.cos(ang),
                    cy + (r + 12) * math.sin(ang),
                    cx + (r + 34) * math.cos(ang),
                    cy + (r + 34) * math.sin(ang),
                    "coral",
                    max(W * 1.4, 5),
                )
            )
        body.append(a.circle(cx, cy, r, "none", sw=max(W * 1.6, 5), stroke="coral"))
        for i in range(3):
            body.append(
                a.line(
                    x + 40,
                    y + 270 + i * 22,
                    x + w - 60 - i * 30,
                    y + 270 + i * 22,
                    "tile_line",
                    max(W * 0.8, 2),
                    0.8,
                )
            )
        return a.paper(x, y, w, h, -4, "paper", body)
    # wet: soaked blue-grey, dark damp stains, the fourteen strokes in their groups showing
    # through, and water dripping off its lower edge (so it never reads as the dry memo)
    body.append(a.ellipse(-60, 90, 80, 50, "water_deep", stroke=False, op=0.3))
    body.append(a.ellipse(70, -110, 60, 44, "water_deep", stroke=False, op=0.25))
    body.append(a.ellipse(40, 40, 100, 34, "water_deep", stroke=False, op=0.2))
    strokes = []
    sw = max(W * 1.5, 5)
    for g, group in enumerate(turns):
        gy = y + 66 + g * 72
        for i, d in enumerate(group):
            sx = x + 42 + i * 40
            wave = (
                f"M{fmt(sx - 14)},{fmt(gy)} C{fmt(sx - 8)},{fmt(gy - 6)} {fmt(sx - 2)},"
                f"{fmt(gy + 6)} {fmt(sx + 4)},{fmt(gy)} S{fmt(sx + 11)},{fmt(gy - 3)} "
                f"{fmt(sx + 14)},{fmt(gy)}"
            )
            hook = (
                f"M{fmt(sx + 14)},{fmt(gy)} l-7,-8"
                if d == 1
                else f"M{fmt(sx - 14)},{fmt(gy)} l7,-8"
            )
            strokes.append(
                a.path(
                    wave + " " + hook,
                    stroke="navy",
                    sw=sw,
                    extra=f'data-turn="{"R" if d == 1 else "L"}"',
                )
            )
    body.append(Art.group(strokes, op=0.7, gid="dial-clue"))
    drops = "".join(drop(a, dx, dy, 13, W) for dx, dy in ((-80, 206), (10, 224), (90, 204)))
    return a.paper(x, y, w, h, 3, "#bcdde6", body) + drops


def drop(a, x, y, r, W):
    """A drop of water, its round belly at (x, y), r wide."""
    return a.path(
        f"M{fmt(x)},{fmt(y - r * 1.7)} Q{fmt(x + r)},{fmt(y)} {fmt(x)},{fmt(y + r * 0.8)} "
        f"Q{fmt(x - r)},{fmt(y)} {fmt(x)},{fmt(y - r * 1.7)} Z",
        "water",
        sw=max(W * 0.8, 2.5),
    )


def tap(a, W):
    """A chrome bath tap: a curved spout on a round base with a cross handle."""
    metal = a.grad([(0, "#f4f7fa"), (0.45, "metal"), (1, "metal_dark")], 0, 0, 1, 0)
    out = [ground(a, W, 150, 150)]
    out.append(a.rect(-120, 70, 150, 70, metal, r=20, sw=W))
    out.append(
        a.path(
            "M-80,80 L-80,-40 Q-80,-120 10,-120 L120,-120 Q150,-120 150,-90 L150,-40 "
            "L110,-40 L110,-78 L10,-78 Q-38,-78 -38,-40 L-38,80 Z",
            metal,
            sw=W,
        )
    )
    out.append(a.rect(100, -44, 60, 24, "metal_dark", r=8, sw=W))
    out.append(a.rect(-70, 10, 140, 26, metal, r=12, sw=W))
    out.append(a.rect(-14, -20, 28, 40, metal, r=8, sw=W))
    out.append(a.circle(0, 23, 20, "coral", sw=W))
    out.append(a.circle(0, 23, 7, "white", stroke=False))
    out.append(shine(a, -68, 60, -68, -30, W))
    return "".join(out)


def knob(a, W, kind="brass"):
    """A loose door knob seen from the side: the rose plate, the neck, the round grip, and the
    square spindle that goes through the door."""
    tones = {
        "brass": ("#fff2c0", "brass", 0.62),
        "silver": ("#ffffff", "metal", 0.6),
        "bronze": ("#e9b98e", "wood_dark", 0.6),
    }
    hi, base, k = tones[kind]
    b = PALETTE[base]
    side = a.grad([(0, light_of(b, 0.4)), (0.45, b), (1, shade(b, k))])
    out = [ground(a, W, 190, 150)]
    out.append(a.rect(-200, -14, 120, 28, a.grad([(0, "metal"), (1, "metal_dark")]), r=3, sw=W))
    out.append(a.ellipse(-88, 0, 26, 110, side, sw=W))
    out.append(a.ellipse(-80, 0, 14, 92, light_of(b, 0.15), sw=max(W * 0.7, 2)))
    out.append(a.path("M-76,-36 Q-20,-30 0,-52 L0,52 Q-20,30 -76,36 Z", side, sw=W))
    g = a.radial([(0, hi), (0.45, b), (1, shade(b, k))], cx=0.32, cy=0.3, r=0.75, raw=True)
    out.append(a.circle(90, 0, 110, g, sw=W))
    out.append(
        a.ellipse(
            48, -52, 32, 18, "white", stroke=False, op=0.55, extra='transform="rotate(-35 48 -52)"'
        )
    )
    if kind == "silver":
        out.append(a.path("M90,-110 Q40,0 90,110", sw=max(W * 0.8, 2), op=0.6))
        out.append(a.path("M90,-110 Q140,0 90,110", sw=max(W * 0.8, 2), op=0.6))
    if kind == "bronze":
        for ang in range(0, 360, 45):
            r = math.radians(ang)
            out.append(
                a.circle(90 + 80 * math.cos(r), 80 * math.sin(r), 9, "mustard", sw=max(W * 0.6, 2))
            )
    return "".join(out)


def harpoon(a, W):
    """A harpoon: a long wooden shaft, a barbed steel head and a rope loop."""
    metal = a.grad([(0, "#f4f7fa"), (0.5, "metal"), (1, "metal_dark")], 0, 0, 1, 0)
    shaft = [
        a.rect(-230, -12, 330, 24, a.grad([(0, "wood_light"), (1, "wood_dark")]), r=10, sw=W),
        a.rect(90, -16, 40, 32, "metal_dark", r=6, sw=W),
        a.path("M126,-20 L196,-20 L240,0 L196,20 L126,20 Z", metal, sw=W),
        a.path("M150,-20 L128,-52 L176,-20 Z", metal, sw=W),
        a.path("M150,20 L128,52 L176,20 Z", metal, sw=W),
        a.path("M-210,-12 Q-250,-60 -200,-70 Q-150,-70 -170,-12", stroke="sand", sw=W * 3),
        a.path("M-210,-12 Q-250,-60 -200,-70 Q-150,-70 -170,-12", sw=W),
        a.rect(-200, -16, 14, 32, "sand", r=4, sw=W),
        a.rect(-180, -16, 14, 32, "sand", r=4, sw=W),
        shine(a, -150, -5, 60, -5, W, 0.45),
    ]
    return ground(a, W, 170, 150) + ui.place(shaft, 0, 0, 1.0, -32)


def coin(a, W):
    """A gold token coin, tilted a little, stamped with an anchor."""
    g = a.radial(
        [(0, "#fff2c0"), (0.5, "gold"), (1, shade(PALETTE["gold"], 0.7))],
        cx=0.35,
        cy=0.35,
        r=0.7,
        raw=True,
    )
    out = [ground(a, W, 120, 140)]
    out.append(a.ellipse(8, 18, 120, 128, shade(PALETTE["gold"], 0.7), sw=W))
    out.append(a.ellipse(0, 0, 120, 128, g, sw=W))
    out.append(a.ellipse(0, 0, 94, 102, "none", sw=W))
    anchor = [
        a.circle(0, -52, 12, "none", sw=max(W * 1.3, 4)),
        a.line(0, -40, 0, 56, "line", max(W * 1.6, 5)),
        a.line(-28, -22, 28, -22, "line", max(W * 1.6, 5)),
        a.path("M-46,20 Q-40,62 0,60 Q40,62 46,20", sw=max(W * 1.6, 5)),
        a.poly([(-46, 8), (-56, 28), (-36, 26)], "line", stroke=False),
        a.poly([(46, 8), (56, 28), (36, 26)], "line", stroke=False),
    ]
    out.append(a.group(anchor, op=0.8))
    out.append(
        a.ellipse(
            -52, -60, 22, 12, "white", stroke=False, op=0.6, extra='transform="rotate(-40 -52 -60)"'
        )
    )
    return "".join(out)


def bath_ball(a, W):
    """A round bath ball in lavender and pink with sprinkles."""
    g = a.radial(
        [(0, "#fbf4ff"), (0.55, "#c9aee6"), (1, "#9a7cc4")], cx=0.33, cy=0.3, r=0.75, raw=True
    )
    out = [ground(a, W, 130, 150)]
    out.append(a.circle(0, 0, 140, g, sw=W))
    out.append(a.path("M-138,-20 Q0,40 138,-20 L136,30 Q0,90 -136,30 Z", "pink", sw=W))
    dots = []
    for i in range(14):
        ang = i * 2.4
        r = 30 + (i * 37) % 90
        x, y = r * math.cos(ang), r * math.sin(ang) - 30
        if y > -10 and y < 50:
            continue
        dots.append(
            a.rect(
                x - 9,
                y - 3.5,
                18,
                7,
                ("coral", "mustard", "teal", "white")[i % 4],
                r=3.5,
                stroke=False,
                extra=f'transform="rotate({i * 40} {fmt(x)} ' f'{fmt(y)})"',
            )
        )
    out.append(a.group(dots, clip=a.clip('<circle cx="0" cy="0" r="128"/>')))
    out.append(
        a.ellipse(
            -58, -72, 30, 18, "white", stroke=False, op=0.5, extra='transform="rotate(-40 -58 -72)"'
        )
    )
    return "".join(out)


def small_box(a, W, state="shut"):
    """The small wooden puzzle box. state: shut, ready, stick, turning, open_key, empty, water,
    ice (the box of water frozen round the ice key)."""
    out = [ground(a, W, 170, 150)]
    x, y, w, h = -150, -30, 300, 170
    body = a.side("wood")
    top_c = light_of(PALETTE["wood"], 0.25)
    open_ = state in ("open_key", "empty", "water", "ice")
    parts = []
    if open_:
        parts.append(
            a.poly(
                [(x, y), (x + w, y), (x + w - 20, y - 150), (x + 20, y - 150)],
                shade(PALETTE["wood"], 0.75),
                sw=W,
            )
        )
        parts.append(
            a.poly(
                [
                    (x + 20, y - 150),
                    (x + w - 20, y - 150),
                    (x + w - 28, y - 136),
                    (x + 28, y - 136),
                ],
                "wood_dark",
                sw=W,
            )
        )
        parts.append(a.rect(x, y, w, h, body, r=8, sw=W))
        parts.append(
            a.poly(
                [(x + 14, y + 4), (x + w - 14, y + 4), (x + w - 28, y + 40), (x + 28, y + 40)],
                "dark",
                sw=W,
            )
        )
        if state == "open_key":
            parts.append(ui.place([a.key(-60, 0, 1.0, "brass")], 0, y + 18, 0.9, -6))
        if state == "water":
            # filled to the brim, the water bulging over the rim and splashing: the open box
            # of water never reads as the empty one, even as a small icon
            parts.append(
                a.path(
                    f"M{fmt(x + 10)},{fmt(y + 6)} Q{fmt(x + w / 2)},{fmt(y - 26)} "
                    f"{fmt(x + w - 10)},{fmt(y + 6)} L{fmt(x + w - 26)},{fmt(y + 38)} "
                    f"L{fmt(x + 26)},{fmt(y + 38)} Z",
                    a.grad([(0, "water"), (1, "water_deep")]),
                    sw=W,
                )
            )
            parts.append(a.line(x + 60, y + 4, x + 140, y - 6, "white", max(W, 3), 0.8))
            parts.append(a.line(x + 170, y + 2, x + 230, y + 8, "white", max(W, 3), 0.6))
            for dx, dy, r in ((-70, -70, 16), (10, -96, 20), (84, -66, 14)):
                parts.append(drop(a, dx, dy, r, W))
        if state == "ice":
            parts.append(
                a.poly(
                    [(x + 10, y + 6), (x + w - 10, y + 6), (x + w - 6, y - 46), (x + 6, y - 46)],
                    "ice",
                    sw=W,
                    op=0.95,
                )
            )
            parts.append(ui.place([a.key(-60, 0, 1.0, "water")], 0, y - 18, 0.85, -4))
            parts.append(
                a.poly(
                    [(x + 10, y + 6), (x + w - 10, y + 6), (x + w - 6, y - 46), (x + 6, y - 46)],
                    "ice",
                    stroke=False,
                    op=0.45,
                )
            )
            for sx, sy in ((x + 40, y - 30), (x + 250, y - 20), (x + 200, y - 36)):
                parts.append(sparkle(a, sx, sy, 14, W))
    else:
        parts.append(
            a.poly([(x, y), (x + w, y), (x + w - 24, y - 44), (x + 24, y - 44)], top_c, sw=W)
        )
        parts.append(a.rect(x, y, w, h, body, r=8, sw=W))
        parts.append(a.line(x, y + 26, x + w, y + 26, "wood_dark", max(W * 0.8, 2)))
    # brass corners and the slit made for the stick
    for cx in (x + 6, x + w - 34):
        parts.append(a.rect(cx, y + h - 34, 28, 28, "brass", r=4, sw=max(W * 0.8, 2)))
    if not open_:
        slit_y = y + 82
        glow = state == "ready"
        if glow:
            parts.append(a.rect(-80, slit_y - 16, 160, 32, "glow", r=16, stroke=False, op=0.9))
        parts.append(a.rect(-64, slit_y - 7, 128, 14, "dark", r=7, sw=max(W * 0.8, 2)))
        if state == "ready":
            parts.append(
                a.path(
                    "M110,"
                    + fmt(slit_y - 60)
                    + " Q120,"
                    + fmt(slit_y - 10)
                    + " 78,"
                    + fmt(slit_y - 4),
                    stroke="coral",
                    sw=max(W * 1.6, 5),
                )
            )
            parts.append(
                a.poly(
                    [(70, slit_y - 2), (92, slit_y - 20), (94, slit_y + 6)], "coral", stroke=False
                )
            )
        if state in ("stick", "turning"):
            parts.append(
                a.rect(
                    -40,
                    slit_y - 150,
                    56,
                    150,
                    a.side("wood_light"),
                    r=26,
                    sw=W,
                    extra=f'transform="rotate(-8 -12 {fmt(slit_y)})"',
                )
            )
    else:
        parts.append(a.rect(-64, y + 75, 128, 14, "dark", r=7, sw=max(W * 0.8, 2)))
    body_g = a.group(parts, transform="rotate(4 0 60)" if state == "turning" else None)
    out.append(body_g)
    if state == "turning":
        for sx, sy, r in ((-190, -40, 34), (190, -10, 26)):
            out.append(gear(a, sx, sy, r, W))
        for i in range(3):
            out.append(a.path(f"M{-172 + i * 6},{60 + i * 24} q-16,-10 -28,0", sw=max(W, 3)))
            out.append(a.path(f"M{172 - i * 6},{60 + i * 24} q16,-10 28,0", sw=max(W, 3)))
    return "".join(out)


def gear(a, x, y, r, W):
    out = []
    for k in range(8):
        ang = k * math.pi / 4
        out.append(
            a.rect(
                x + r * math.cos(ang) - r * 0.2,
                y + r * math.sin(ang) - r * 0.2,
                r * 0.4,
                r * 0.4,
                "metal",
                r=2,
                sw=max(W * 0.6, 2),
                extra=f'transform="rotate({k * 45} {fmt(x + r * math.cos(ang))} '
                f'{fmt(y + r * math.sin(ang))})"',
            )
        )
    out.append(a.circle(x, y, r * 0.9, "metal", sw=max(W * 0.8, 2)))
    out.append(a.circle(x, y, r * 0.3, "metal_dark", sw=max(W * 0.6, 2)))
    return "".join(out)


def sparkle(a, x, y, r, W):
    return a.path(
        f"M{fmt(x)},{fmt(y - r)} Q{fmt(x)},{fmt(y)} {fmt(x + r)},{fmt(y)} "
        f"Q{fmt(x)},{fmt(y)} {fmt(x)},{fmt(y + r)} Q{fmt(x)},{fmt(y)} {fmt(x - r)},"
        f"{fmt(y)} Q{fmt(x)},{fmt(y)} {fmt(x)},{fmt(y - r)} Z",
        "white",
        sw=max(W * 0.6, 2),
    )


def key_item(a, W, ice=False):
    """A key, large: brass with a coral tag, or the ice key, clear and frosted."""
    out = [ground(a, W, 160, 120)]
    if ice:
        g = a.grad([(0, "#ffffff"), (0.35, "water"), (1, "water_deep")], 0, 0, 1, 1)
        out.append(ui.place([a.key(0, 0, 1.0, g)], -130, 0, 2.0, -10))
        for sx, sy, r in ((-150, -60, 18), (60, -40, 14), (130, 40, 12), (-60, 60, 10)):
            out.append(sparkle(a, sx, sy, r, W))
        out.append(shine(a, -80, -60, 40, -80, W, 0.7))
        return "".join(out)
    out.append(a.path("M-150,-20 Q-200,-90 -150,-130", stroke="coral", sw=max(W * 1.6, 5)))
    out.append(
        a.rect(-200, -180, 70, 50, "coral", r=8, sw=W, extra='transform="rotate(-18 -165 -155)"')
    )
    out.append(
        ui.place(
            [
                a.key(
                    0,
                    0,
                    1.0,
                    a.grad([(0, "#fff2c0"), (0.5, "brass"), (1, shade(PALETTE["brass"], 0.7))]),
                )
            ],
            -130,
            0,
            2.0,
            -10,
        )
    )
    return "".join(out)


def apple(a, W, kind="red", bite=False, half=False, halves=False):
    """Apples of the unused items: red or golden, whole, bitten, half or split in two."""
    col = {"red": "red", "gold": "gold", "green": "green"}[kind]
    base = PALETTE[col]
    g = a.radial(
        [(0, light_of(base, 0.5)), (0.55, base), (1, shade(base, 0.7))],
        cx=0.35,
        cy=0.35,
        r=0.75,
        raw=True,
    )
    out = [ground(a, W, 140, 150)]
    if half or halves:
        shapes = [(0, 0)] if half else [(-100, 0), (100, 10)]
        for sx, sy in shapes:
            out.append(
                a.path(
                    f"M{sx},{sy - 120} Q{sx + 120},{sy - 140} {sx + 120},{sy} "
                    f"Q{sx + 110},{sy + 130} {sx},{sy + 120} Q{sx - 110},{sy + 130} "
                    f"{sx - 120},{sy} Q{sx - 120},{sy - 140} {sx},{sy - 120} Z",
                    base,
                    sw=W,
                )
            )
            out.append(
                a.path(
                    f"M{sx},{sy - 104} Q{sx + 104},{sy - 120} {sx + 104},{sy} "
                    f"Q{sx + 96},{sy + 112} {sx},{sy + 104} Q{sx - 96},{sy + 112} "
                    f"{sx - 104},{sy} Q{sx - 104},{sy - 120} {sx},{sy - 104} Z",
                    "#fff6d8",
                    stroke=False,
                )
            )
            out.append(a.ellipse(sx, sy + 4, 34, 46, "#f3e0a6", stroke=False))
            out.append(a.ellipse(sx - 10, sy, 6, 11, "wood_dark", stroke=False))
            out.append(a.ellipse(sx + 10, sy + 8, 6, 11, "wood_dark", stroke=False))
        return "".join(out)
    shape = (
        "M0,-110 Q80,-160 130,-80 Q170,10 110,110 Q60,170 0,140 Q-60,170 -110,110 "
        "Q-170,10 -130,-80 Q-80,-160 0,-110 Z"
    )
    parts = [a.path(shape, g, sw=W)]
    parts.append(a.path("M0,-110 Q6,-150 20,-176", sw=max(W * 2, 6), stroke="wood_dark"))
    parts.append(a.path("M16,-150 Q60,-190 100,-160 Q60,-130 16,-150 Z", "green", sw=W))
    parts.append(
        a.ellipse(
            -70, -60, 22, 40, "white", stroke=False, op=0.4, extra='transform="rotate(25 -70 -60)"'
        )
    )
    if bite:
        m = ui.mask(
            a, '<path d="M-400,-400 H400 V400 H-400 Z"/>', '<circle cx="150" cy="20" r="70"/>'
        )
        out.append(ui.masked(parts, m))
        clip = a.clip(f'<path d="{shape}"/>')
        out.append(a.group([a.circle(150, 20, 70, "#fff6d8", sw=W)], clip=clip))
        return "".join(out)
    out.extend(parts)
    return "".join(out)


def candy(a, W):
    """A wrapped drop with a smile, the second of its kind."""
    out = [ground(a, W, 150, 120)]
    for sgn in (-1, 1):
        out.append(
            a.path(
                f"M{sgn * 80},0 L{sgn * 180},-70 Q{sgn * 200},0 {sgn * 180},70 Z", "mustard", sw=W
            )
        )
        out.append(a.line(sgn * 120, -30, sgn * 170, -50, "line", max(W * 0.7, 2), 0.5))
    g = a.radial(
        [(0, "#ffe0c8"), (0.5, "coral"), (1, shade(PALETTE["coral"], 0.75))],
        cx=0.35,
        cy=0.35,
        r=0.75,
        raw=True,
    )
    out.append(a.circle(0, 0, 100, g, sw=W))
    out.append(a.circle(-32, -18, 10, "line", stroke=False))
    out.append(a.circle(32, -18, 10, "line", stroke=False))
    out.append(a.path("M-40,24 Q0,64 40,24", sw=max(W * 1.6, 5)))
    out.append(ui.text(a, 62, 80, "2", 56, "white", "en", stroke="line", sw=max(W, 4)))
    out.append(
        a.ellipse(
            -50, -58, 22, 12, "white", stroke=False, op=0.6, extra='transform="rotate(-35 -50 -58)"'
        )
    )
    return "".join(out)


def pump(a, W):
    """A small hand pump: a barrel, a T handle and a coiled hose."""
    metal = a.grad([(0, "#f4f7fa"), (0.45, "metal"), (1, "metal_dark")], 0, 0, 1, 0)
    out = [ground(a, W, 140, 170)]
    out.append(a.path("M40,120 Q140,140 130,40 Q120,-20 170,-40", stroke="navy", sw=max(W * 5, 16)))
    out.append(
        a.path("M40,120 Q140,140 130,40 Q120,-20 170,-40", stroke="teal", sw=max(W * 3.4, 11))
    )
    out.append(a.rect(-50, -60, 100, 220, "teal", r=20, sw=W))
    out.append(a.rect(-60, 140, 120, 30, "teal_dark", r=8, sw=W))
    out.append(a.rect(-10, -150, 20, 96, metal, r=6, sw=W))
    out.append(a.rect(-90, -170, 180, 32, "wood_dark", r=14, sw=W))
    out.append(shine(a, -30, -40, -30, 120, W, 0.45))
    return "".join(out)


def straw(a, W):
    """A bendy striped straw."""
    out = [ground(a, W, 120, 170)]
    path = "M-40,170 L-40,-40 Q-40,-100 0,-120 L120,-170"
    out.append(a.path(path, stroke="line", sw=52))
    out.append(a.path(path, stroke="white", sw=46))
    out.append(a.path(path, stroke="coral", sw=46, extra='stroke-dasharray="26 26"'))
    for i in range(5):
        out.append(a.line(-64, -50 - i * 9, -16, -60 - i * 9, "line", max(W * 0.6, 2), 0.35))
    return "".join(out)


def cork(a, W):
    """A cork stopper: a tapered cylinder with its speckled grain."""
    g = a.side("#d7a86e")
    out = [ground(a, W, 120, 150)]
    out.append(a.path("M-110,-110 L110,-110 L80,140 L-80,140 Z", g, sw=W))
    out.append(a.ellipse(0, -110, 110, 36, "#e8c58f", sw=W))
    out.append(a.ellipse(0, -110, 70, 20, "none", sw=max(W * 0.6, 2), op=0.5))
    for i in range(18):
        x = -70 + (i * 53) % 140
        y = -70 + (i * 97) % 190
        out.append(a.circle(x * (1 - y / 600), y, 4 + i % 3, "wood_dark", stroke=False, op=0.5))
    for i in range(6):
        x = -80 + (i * 41) % 160
        out.append(a.circle(x, -110 + ((i * 13) % 20) - 10, 3.5, "wood_dark", stroke=False, op=0.5))
    return "".join(out)


# --- the table: name -> (drawing, slot drawing) --------------------------------------------


def _items(pz):
    cells = pz["box_lock"]
    turns = dial_groups(pz["safe_dial"])
    return {
        0: lambda a, W: ice_cream(a, W, 0),
        1: lambda a, W: stick(a, W),
        2: lambda a, W: memo(a, W),
        3: lambda a, W: memo(a, W, True, turns),
        4: tap,
        5: lambda a, W: knob(a, W, "brass"),
        6: harpoon,
        7: coin,
        8: bath_ball,
        9: lambda a, W: small_box(a, W, "shut"),
        10: lambda a, W: small_box(a, W, "empty"),
        11: lambda a, W: key_item(a, W),
        12: lambda a, W: small_box(a, W, "water"),
        13: lambda a, W: key_item(a, W, True),
        14: lambda a, W: knob(a, W, "silver"),
        15: lambda a, W: apple(a, W, "red"),
        16: lambda a, W: apple(a, W, "gold"),
        17: lambda a, W: apple(a, W, "gold", bite=True),
        18: lambda a, W: apple(a, W, "red", half=True),
        19: lambda a, W: apple(a, W, "red", halves=True),
        20: candy,
        21: lambda a, W: knob(a, W, "bronze"),
        22: pump,
        23: straw,
        24: cork,
    }, {
        "image0x2": lambda a, W: ice_cream(a, W, 1),
        "image0x3": lambda a, W: ice_cream(a, W, 2),
        "image1x1": lambda a, W: stick(a, W, True, cells),
        "image9A": lambda a, W: small_box(a, W, "ready"),
        "image9B": lambda a, W: small_box(a, W, "stick"),
        "image9C": lambda a, W: small_box(a, W, "turning"),
        "image9X1": lambda a, W: small_box(a, W, "open_key"),
        "image9X2": lambda a, W: small_box(a, W, "ice"),
    }


def closeup(name, draw):
    """A close-up: the item large on a soft lit card, 500 x 500."""
    a = Art("day", name)
    bg = a.radial([(0, "#fffdf6"), (0.6, "wall"), (1, "wall_shade")], cx=0.35, cy=0.3, r=0.9)
    body = [a.rect(0, 0, 500, 500, bg, stroke=False), ui.place([draw(a, 3.0)], 250, 240, 1.0)]
    return a.doc(body, 500, 500)


# Items too long for the square card sit smaller or turned: code -> (scale, rotation).
SLOT_FIT = {
    1: (0.36, -38),
    5: (0.36, 0),
    6: (0.38, 0),
    11: (0.38, 0),
    13: (0.38, 0),
    14: (0.36, 0),
    19: (0.34, 0),
    21: (0.36, 0),
}


def slot_icon(name, draw, fit=(0.4, 0)):
    """A slot icon: the item small on a paper card, 180 x 180."""
    a = Art("day", name)
    s, rot = fit
    card = a.grad([(0, "#fffdf6"), (1, "wall")])
    inside = a.clip('<rect x="6" y="6" width="168" height="168" rx="22"/>')
    body = [
        a.rect(4, 4, 172, 172, card, r=24, sw=4),
        a.group([ui.place([draw(a, 4.0 / s)], 90, 88, s, rot)], clip=inside),
    ]
    return a.doc(body, 180, 180)


def empty_slot():
    a = Art("day", "kara")
    return a.doc(
        [
            a.rect(4, 4, 172, 172, "dark", r=24, stroke=False, op=0.55),
            a.rect(4, 4, 172, 172, "none", r=24, sw=4, stroke="wood_dark"),
            a.rect(14, 14, 152, 20, "line", r=10, stroke=False, op=0.35),
        ],
        180,
        180,
    )


def page_icon(letter, page):
    a = Art("day", "icon" + letter)
    out = [
        ui.face(a, 6, 4, 168, 164, "teal", r=24, sw=4),
        ui.text(a, 90, 108, letter, 84, "white", "en", stroke="line", sw=4),
    ]
    for i in range(3):
        out.append(a.circle(62 + i * 28, 146, 9, "white" if i == page else "teal_dark", sw=3))
    out.append(ui.tri(a, 152, 74, 22, "right", "white"))
    return a.doc(out, 180, 180)


def pictures():
    items, states = _items(puzzles())
    out = {"kara": empty_slot()}
    for i, letter in enumerate("ABC"):
        out["icon" + letter] = page_icon(letter, i)
    for code, draw in items.items():
        out[f"image{code}"] = closeup(f"image{code}", draw)
        out[f"simage{code}"] = slot_icon(f"simage{code}", draw, SLOT_FIT.get(code, (0.4, 0)))
    for name, draw in states.items():
        out[name] = closeup(name, draw)
    return out
