# The pictures outside the room, all at sunset: the terrace and its box, the fence and ladder,
# the rooftop pool, the bird, the binoculars, the ship and the clear case, and the nap.
"""Rooftop views and overlays; their clues (letter panel, ship's cipher, lid shapes, fence
plate) come from clues.py."""
import math

from lib import Art, LOCK_PLATE, PALETTE, fmt, light_of, shade
from room_geometry import (
    R_SOTO_BOX,
    R_SOTO_PATH,
    R_BOXS_LID,
    R_OKU_GATE,
    R_LADDER,
    R_PPP_POOL,
    R_PPP_BOX,
    R_PPP_BIRD,
    R_HAKO_BOX,
    R_HAKO_L,
    R_HAKO_R,
    R_UEOKU_SCOPE,
    R_UEOKU_CASE,
    R_SOU_EYES,
    R_SOU_SLOT,
    R_SHIP,
    R_SOUK_SLOT,
    R_LBOX_CASE,
    R_LBOX_HOLE,
    FENCE_X,
    FENCE_ROWS,
    FENCE_WIN,
    FENCE_BTN,
    PAIR_X,
    PAIR_WIN,
    PAIR_BTN,
    LID_X,
    LID_WIN,
    LID_BTN,
    PAIR_DX,
)
import clues
from rooms_guest import knob_second, glass_door


def outdoors(a, horizon=300, deck=380, sun=(560, 250, 40)):
    out = [a.sky(0, 0, 720, horizon + 1)]
    if sun:
        out.append(a.sun(*sun))
    out.append(a.cloud(150, 90, 1.1, 0.7))
    out.append(a.cloud(480, 60, 0.8, 0.6))
    out.append(a.sea(0, horizon, 720, deck - horizon + 2))
    out.append(
        a.rect(
            0,
            deck,
            720,
            720 - deck,
            a.grad([(0, "sand"), (1, shade(PALETTE["sand"], 0.8))]),
            stroke=False,
        )
    )
    for i in range(1, 8):
        y = deck + (720 - deck) * (i / 8) ** 1.4
        out.append(a.line(0, y, 720, y, shade(PALETTE["sand"], 0.75), 2, 0.6))
    return "".join(out)


def railing(a, y, x0=0, x1=720, h=70):
    out = [a.rect(x0, y - h, x1 - x0, 10, "metal", r=4, sw=2)]
    for x in range(int(x0) + 20, int(x1), 46):
        out.append(a.line(x, y - h + 8, x, y, "metal_dark", 5))
    out.append(a.line(x0, y, x1, y, "metal_dark", 4))
    return "".join(out)


def building_wall(a, x, y, w, h, colour="wall_shade"):
    out = [a.rect(x, y, w, h, a.side(colour), sw=3)]
    for yy in range(int(y) + 40, int(y + h), 40):
        out.append(a.line(x, yy, x + w, yy, shade(PALETTE[colour], 0.8), 2, 0.5))
    return "".join(out)


def chest(a, box, lid_logo=True, big=False):
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, 6)]
    out.append(
        a.poly(
            [(x, y), (x + w, y), (x + w - 24, y - h * 0.32), (x + 24, y - h * 0.32)],
            light_of(PALETTE["wood"], 0.15),
        )
    )
    out.append(a.rect(x, y, w, h, a.side("wood"), r=6))
    for i in range(1, 3):
        out.append(a.line(x, y + h * i / 3, x + w, y + h * i / 3, "wood_dark", 3))
    out.append(a.rect(x + w * 0.08, y, w * 0.06, h, "metal_dark", sw=2))
    out.append(a.rect(x + w * 0.86, y, w * 0.06, h, "metal_dark", sw=2))
    if lid_logo:
        # the lid as its close-up shows it: the logo on the left, the lock plate on the right
        out.append(clues.fish_logo(a, x + w * 0.36, y - h * 0.16, w / 600, "navy"))
        out.append(lid_plate(a, x + w * 0.52, y - h * 0.16, w / 480))
    return "".join(out)


# --- outside the room ---------------------------------------------------------------------


def terrace(a):
    out = [outdoors(a)]
    out.append(railing(a, 380, 0, 720))
    out.append(building_wall(a, 600, 0, 120, 720))
    out.append(a.poly([(440, 380), (600, 380), (600, 720), (360, 720)], "sand", stroke=False))
    px, py, pw, ph = R_SOTO_PATH
    out.append(a.rect(px + 110, py + 70, 60, 40, "paper", r=6))
    out.append(
        a.path(f"M{px + 122},{py + 90} l32,0 m-12,-12 l12,12 l-12,12", "none", stroke="navy", sw=5)
    )
    out.append(a.line(px + 140, py + 110, px + 140, py + 200, "metal_dark", 6))
    out.append(a.plant(540, 560, 1.3))
    out.append(chest(a, R_SOTO_BOX))
    # the room's glass door behind the viewer's left shoulder
    out.append(a.rect(-20, 40, 70, 560, "wood_dark", sw=3))
    return out


def box_outside(a):
    out = [outdoors(a, 200, 260, sun=None)]  # the terrace's sun is well right of the box
    out.append(railing(a, 260, 0, 720))
    x, y, w, h = R_BOXS_LID
    out.append(chest(a, (x - 20, y + h, w + 40, 300), lid_logo=False))
    out.append(
        a.poly(
            [(x - 20, y + h), (x + w + 20, y + h), (x + w - 10, y), (x + 10, y)],
            light_of(PALETTE["wood"], 0.15),
        )
    )
    out.append(clues.fish_logo(a, x + w / 2 - 80, y + h / 2, 0.9, "navy"))
    out.append(lid_plate(a, x + w / 2 + 10, y + h / 2, 1.0))
    return out


def lid_plate(a, x, cy, k):
    """The lid lock's plate seen on the closed lid: six small windows."""
    out = [a.rect(x, cy - 30 * k, 150 * k, 60 * k, "metal", r=8 * k, sw=max(1.5, 3 * k))]
    for i in range(6):
        out.append(
            a.rect(x + (10 + i * 23) * k, cy - 16 * k, 18 * k, 32 * k, "paper", r=3 * k, sw=1.5)
        )
    return "".join(out)


def box_outside_open(a):
    x, y, w, h = R_BOXS_LID
    return [
        a.poly(
            [(x - 20, y + h), (x + w + 20, y + h), (x + w - 10, y), (x + 10, y)],
            a.grad([(0, "#1e1410"), (1, "#4a2f23")], raw=True),
        ),
        a.poly(
            [(x + 10, y), (x + w - 10, y), (x + w - 30, y - 160), (x + 30, y - 160)],
            shade(PALETTE["wood"], 0.8),
        ),
    ]


def ball_inside(a):
    """The bath ball in the opened box: lavender with a pink band, as in its close-up."""
    x, y, w, h = R_BOXS_LID
    cx, cy = x + w / 2, y + h * 0.6
    g = a.radial(
        [(0, "#fbf4ff"), (0.55, "#c9aee6"), (1, "#9a7cc4")], cx=0.33, cy=0.3, r=0.75, raw=True
    )
    return [
        a.circle(
            cx, cy, 70, a.radial([(0, "#ffffff", 0.5), (1, "#ffffff", 0)], raw=True), stroke=False
        ),
        a.circle(cx, cy, 46, g),
        a.path(
            f"M{cx - 45},{cy - 6} Q{cx},{cy + 12} {cx + 45},{cy - 6} L{cx + 44},{cy + 10} "
            f"Q{cx},{cy + 28} {cx - 44},{cy + 10} Z",
            "pink",
            sw=2,
        ),
        a.ellipse(cx - 18, cy - 22, 10, 6, "white", stroke=False, op=0.6),
    ]


def lid_lock(a):
    """The lid lock: the fish logo, three shapes, each above a pair of digit windows."""
    out = [a.rect(0, 0, 720, 720, a.side("wood"), stroke=False)]
    out.append(a.rect(20, 20, 680, 680, "none", r=16, sw=3, op=0.6))
    out.append(clues.fish_logo(a, 360, 120, 2.0, "navy"))
    out.append(a.panel(28, 200, 664, 380, "metal", extra=LOCK_PLATE))
    wy, ww, wh = LID_WIN
    by, bh = LID_BTN
    for i, shape in enumerate(clues.LID_SHAPES):
        x = LID_X[i]
        out.append(
            f'<g class="clue-lid-shape" data-shape="{shape}">'
            + clues.outline_shape(a, shape, x + (PAIR_DX + ww) / 2, 250, 56)
            + "</g>"
        )
        for j in range(2):
            out.append(a.rect(x + j * PAIR_DX - 6, wy - 6, ww + 12, wh + 12, "metal_dark", r=10))
            out.append(a.digit_window(x + j * PAIR_DX, wy, ww, wh))
            out.append(a.up_button(x + j * PAIR_DX, by, ww, bh - 8))
    return out


# Behind the gate of the far side stands the upper deck's wall with the ladder up to the pool,
# drawn once in the gate close-up's coordinates (its box 30,60 660x620) and placed behind the
# gate in every view of it, so the ladder shows through the bars before the gate opens.
GATE_BOX = (30, 60, 660, 620)  # the fence in its close-up
WALL_BEHIND = (160, 0, 400, 560)


def wall_lamp(a, x, y, s=1.0):
    """A lamp on a wall, lit at sunset."""
    return (
        a.glow(x, y + 10 * s, 90 * s, 0.55)
        + a.rect(x - 4 * s, y - 22 * s, 8 * s, 14 * s, "metal_dark", sw=max(1.5, 2 * s))
        + a.path(
            f"M{fmt(x - 16 * s)},{fmt(y)} L{fmt(x + 16 * s)},{fmt(y)} L{fmt(x + 10 * s)},"
            f"{fmt(y - 10 * s)} L{fmt(x - 10 * s)},{fmt(y - 10 * s)} Z",
            "metal_dark",
            sw=max(1.5, 2 * s),
        )
        + a.circle(x, y + 8 * s, 9 * s, "glow", sw=max(1.5, 2 * s))
    )


def drainpipe(a, x, y0, y1, s=1.0):
    out = [a.rect(x - 7 * s, y0, 14 * s, y1 - y0, a.side("metal"), r=4 * s, sw=max(1.5, 2 * s))]
    for yy in range(int(y0 + 60 * s), int(y1), int(max(30, 140 * s))):
        out.append(a.rect(x - 10 * s, yy, 20 * s, 8 * s, "metal_dark", r=2, sw=max(1, 1.5 * s)))
    return "".join(out)


def pool_sign(a, x, y, s=1.0):
    """A sign by the ladder, without words: waves under an arrow pointing up."""
    out = [a.rect(x - 32 * s, y - 40 * s, 64 * s, 80 * s, "paper", r=8 * s, sw=max(1.5, 3 * s))]
    out.append(
        a.path(
            f"M{fmt(x)},{fmt(y - 26 * s)} L{fmt(x)},{fmt(y + 2 * s)} M{fmt(x - 12 * s)},"
            f"{fmt(y - 14 * s)} L{fmt(x)},{fmt(y - 28 * s)} L{fmt(x + 12 * s)},{fmt(y - 14 * s)}",
            "none",
            stroke="navy",
            sw=max(2, 5 * s),
        )
    )
    for i in range(2):
        yy = y + (14 + i * 12) * s
        out.append(
            a.path(
                f"M{fmt(x - 20 * s)},{fmt(yy)} q{fmt(5 * s)},{fmt(-6 * s)} {fmt(10 * s)},0 "
                f"q{fmt(5 * s)},{fmt(6 * s)} {fmt(10 * s)},0 q{fmt(5 * s)},{fmt(-6 * s)} "
                f"{fmt(10 * s)},0 q{fmt(5 * s)},{fmt(6 * s)} {fmt(10 * s)},0",
                "none",
                stroke="water_deep",
                sw=max(1.5, 3.5 * s),
            )
        )
    return "".join(out)


def behind_gate(a, sky=True):
    """What stands behind the gate, in the gate close-up's coordinates: the sky and sea at the
    sides (left out where the view has drawn its own, the horizons meeting), the upper deck's
    wall with its lamp, sign and drainpipe, the ladder against it."""
    out = [outdoors(a, 260, 320, sun=None) if sky else ""]  # it looks away from the sun
    x, y, w, h = WALL_BEHIND
    out.append(building_wall(a, x, y, w, h))
    out.append(a.rect(x - 10, y + h - 10, w + 20, 14, shade(PALETTE["wall_shade"], 0.8), sw=2))
    out.append(
        a.rect(
            0,
            y + h,
            720,
            720 - y - h,
            a.grad([(0, "sand"), (1, shade(PALETTE["sand"], 0.85))]),
            stroke=False,
        )
    )
    out.append(drainpipe(a, x + 40, y, y + h, 1.0))
    out.append(wall_lamp(a, x + w - 50, 120, 1.2))
    out.append(pool_sign(a, x + w - 50, 260, 1.0))
    out.append(ladder(a, R_LADDER, 10))
    return "".join(out)


def gate_placed(a, box, body, above=0):
    """The close-up's gate scene laid into `box` of another view (its fence's box), shown
    `above` pixels higher too (over the bars' spikes, in the overlay of the open gate)."""
    gx, gy, gw, gh = GATE_BOX
    x, y, w, h = box
    sx, sy = w / gw, h / gh
    clip = a.clip(
        f'<rect x="{fmt(x)}" y="{fmt(y - above)}" width="{fmt(w)}" height="{fmt(h + above)}"/>'
    )
    return a.group(
        [
            a.group(
                [body],
                transform=f"translate({fmt(x - gx * sx)} {fmt(y - gy * sy)}) "
                f"scale({fmt(sx)} {fmt(sy)})",
            )
        ],
        clip=clip,
    )


def side_wall(a, x, w, lamp_x, plant_x, pipe_x):
    out = [building_wall(a, x, 0, w, 720)]
    out.append(drainpipe(a, pipe_x, 0, 720, 0.9))
    out.append(wall_lamp(a, lamp_x, 190, 1.0))
    out.append(a.plant(plant_x, 700, 1.0))
    return "".join(out)


def string_lights(a, x0, x1, y, sag=40, n=9):
    out = [
        a.path(
            f"M{fmt(x0)},{fmt(y)} Q{fmt((x0 + x1) / 2)},{fmt(y + sag * 2)} {fmt(x1)},{fmt(y)}",
            "none",
            stroke="line",
            sw=2,
        )
    ]
    for i in range(1, n):
        t = i / n
        bx = x0 + (x1 - x0) * t
        by = y + 2 * sag * 2 * t * (1 - t)
        out.append(a.glow(bx, by + 6, 22, 0.6))
        out.append(a.circle(bx, by + 6, 5, "glow", sw=1.5))
    return "".join(out)


def far_side(a):
    out = [outdoors(a, 280, 340, sun=(140, 230, 34))]
    out.append(side_wall(a, 0, 220, 160, 110, 40))
    out.append(side_wall(a, 520, 200, 560, 640, 690))
    out.append(a.poly([(220, 340), (520, 340), (560, 720), (180, 720)], "sand", stroke=False))
    for k in range(1, 6):  # paving joints toward the gate
        t = k / 6
        y = 340 + 380 * t**1.3
        out.append(
            a.line(
                220 - 40 * t**1.3, y, 520 + 40 * t**1.3, y, shade(PALETTE["sand"], 0.8), 2, 0.7
            )
        )
    out.append(a.line(370, 550, 370, 720, shade(PALETTE["sand"], 0.8), 2, 0.7))
    out.append(gate_placed(a, R_OKU_GATE, behind_gate(a, sky=False)))
    out.append(fence(a, R_OKU_GATE, small=True))
    out.append(string_lights(a, 220, 520, 40, 30))
    return out


def fence(a, box, small=False, open_=False):
    x, y, w, h = box
    out = [a.rect(x - 12, y, 14, h, "metal_dark")]
    out.append(a.rect(x + w - 2, y, 14, h, "metal_dark"))
    if not open_:
        out.append(a.rect(x, y + 20, w, 14, "metal", sw=2))
        out.append(a.rect(x, y + h - 40, w, 14, "metal", sw=2))
        n = 6 if small else 9
        for i in range(n):
            bx = x + 12 + i * (w - 24) / (n - 1)
            out.append(a.line(bx, y + 8, bx, y + h - 10, "metal_dark", 7 if not small else 5))
            out.append(
                a.poly([(bx - 8, y + 12), (bx + 8, y + 12), (bx, y - 6)], "metal_dark", sw=2)
            )
        lx, ly = x + w / 2, y + h / 2
        s = 0.4 if small else 1.0
        out.append(a.rect(lx - 70 * s, ly - 80 * s, 140 * s, 160 * s, a.side("metal"), r=10 * s))
        for r in range(2):
            for c in range(3):
                out.append(
                    a.rect(
                        lx - 54 * s + c * 38 * s,
                        ly - 58 * s + r * 62 * s,
                        30 * s,
                        40 * s,
                        "paper",
                        r=3 * s,
                        sw=2 * s,
                    )
                )
    return "".join(out)


def gate_leaf_open(a, box, small=False):
    """The gate swung open toward the viewer on its left hinge, seen nearly edge-on, and its
    posts."""
    x, y, w, h = box
    d = 36 if small else 80
    rise = h * 0.07
    out = [a.rect(x - 12, y, 14, h, "metal_dark"), a.rect(x + w - 2, y, 14, h, "metal_dark")]
    out.append(
        a.poly(
            [(x + 2, y + rise), (x + d, y - rise), (x + d, y + h + rise), (x + 2, y + h)],
            "metal",
            sw=3,
            op=0.95,
        )
    )
    for i in range(3):
        t = 0.25 + i * 0.25
        xx = x + 2 + (d - 2) * t
        out.append(
            a.line(
                xx,
                y + rise * (1 - 2 * t) + 6,
                xx,
                y + h + rise * t - 6,
                "metal_dark",
                3 if small else 5,
            )
        )
    return "".join(out)


def far_side_open(a):
    return [
        gate_placed(a, R_OKU_GATE, behind_gate(a), above=10),
        gate_leaf_open(a, R_OKU_GATE, small=True),
    ]


def ladder(a, box, rungs=9):
    """A steel ladder: two rails and its rungs."""
    x, y, w, h = box
    out = [a.rect(x, y, 14, h, "metal", sw=2), a.rect(x + w - 14, y, 14, h, "metal", sw=2)]
    for i in range(rungs):
        yy = y + 30 + i * (h - 40) / rungs
        out.append(a.rect(x + 10, yy, w - 20, 10, "metal_dark", sw=2))
    return "".join(out)


def fence_closeup(a):
    return [behind_gate(a), fence(a, GATE_BOX)]


def fence_open(a):
    return [gate_placed(a, GATE_BOX, behind_gate(a), above=20), gate_leaf_open(a, GATE_BOX)]


def fence_lock(a):
    """The fence lock: six symbol windows in two rows of three, a shelf engraved above them."""
    out = [a.rect(0, 0, 720, 720, "metal_dark", stroke=False)]
    out.append(a.panel(40, 30, 640, 660, "metal", extra=LOCK_PLATE))
    # the engraving: a two-board shelf with three jars on each board
    ex, ey = 270, 52
    out.append(a.rect(ex, ey, 180, 84, "none", r=4, sw=2))
    for r in range(2):
        out.append(a.line(ex, ey + 40 + r * 40, ex + 180, ey + 40 + r * 40, "line", 3))
        for c in range(3):
            out.append(a.rect(ex + 22 + c * 54, ey + 14 + r * 40, 28, 26, "none", r=4, sw=2))
    ww, wh = FENCE_WIN
    for r, y in enumerate(FENCE_ROWS):
        for x in FENCE_X:
            out.append(a.rect(x - 8, y - 8, ww + 16, wh + 16, "metal_dark", r=12))
            out.append(a.digit_window(x, y, ww, wh))
            by = y + wh + 10
            out.append(a.up_button(x, by, ww, FENCE_BTN - 6))
    return out


def ladder_view(a):
    """At the ladder's foot, looking up: the upper deck's wall as behind the gate, its lamp,
    sign and drainpipe, the railing at its top."""
    out = [a.sky(0, 0, 720, 200)]
    out.append(a.cloud(560, 60, 1.0, 0.6))
    out.append(a.rect(0, 150, 720, 60, "wall_shade", stroke=False))
    out.append(railing(a, 150, 0, 720, 60))
    out.append(building_wall(a, 0, 200, 720, 520))
    out.append(drainpipe(a, 120, 200, 720, 1.4))
    out.append(wall_lamp(a, 600, 330, 1.8))
    out.append(pool_sign(a, 600, 520, 1.5))
    out.append(a.plant(660, 715, 1.2))
    out.append(ladder(a, R_LADDER, 11))
    out.append(a.rect(R_LADDER[0] - 20, 196, R_LADDER[2] + 40, 16, "metal_dark", r=4))
    out.append(a.glow(360, 120, 220, 0.5))
    return out


# --- the rooftop --------------------------------------------------------------------------


def pool(a, box, lit=True):
    x, y, w, h = box
    out = [a.rect(x - 16, y - 16, w + 32, h + 32, "tile", r=12)]
    g = a.grad([(0, "#7fe0f0"), (1, "#2d8fb8")], raw=True)
    out.append(a.rect(x, y, w, h, g, r=8))
    # ripples and lights sit at fractions of the water, so every view of the pool agrees and
    # nothing of the water spills onto the deck
    k = w / 470
    for i in range(5):
        rx, ry, rl = x + w * (0.05 + i * 0.18), y + h * (0.16 + (i % 2) * 0.24), w * 0.17
        out.append(
            a.path(
                f"M{fmt(rx)},{fmt(ry)} q{fmt(rl / 4)},{fmt(-h * 0.05)} {fmt(rl / 2)},0 "
                f"q{fmt(rl / 4)},{fmt(h * 0.05)} {fmt(rl / 2)},0",
                "none",
                stroke="white",
                sw=max(1.5, 3 * k),
                op=0.6,
            )
        )
    if lit:
        for i in range(3):
            cx = x + w * (0.2 + i * 0.3)
            out.append(
                a.circle(
                    cx,
                    y + h - 14 * k,
                    min(40 * k, h * 0.2),
                    a.radial([(0, "#e8ffff", 0.8), (1, "#e8ffff", 0)], raw=True),
                    stroke=False,
                )
            )
            out.append(a.circle(cx, y + h - 14 * k, 7 * k, "#f8ffff", sw=2))
    out.append(a.rect(x + w - 60 * k, y - 50 * k, 10 * k, 70 * k, "metal", sw=2))
    out.append(a.rect(x + w - 30 * k, y - 50 * k, 10 * k, 70 * k, "metal", sw=2))
    out.append(
        a.path(
            f"M{fmt(x + w - 55 * k)},{fmt(y - 50 * k)} q{fmt(15 * k)},{fmt(-22 * k)} "
            f"{fmt(30 * k)},0",
            "none",
            stroke="metal",
            sw=8 * k,
        )
    )
    return "".join(out)


# The whole rooftop (ga06ue) is the pool side on the left and the far side on the right, each
# drawn from its close-up's own layout zoomed out onto the deck, so the views cannot disagree.
# A close-up is a zoom of its half: x 0-720 onto the half's width, its deck line onto ue's.
UE_HORIZON, UE_DECK = 304, 330
PPP_HORIZON, PPP_DECK = 240, 300
UEOKU_HORIZON, UEOKU_DECK = 300, 360
# The low sun, in the pool side's picture; the far side and the closer views look away from it.
ROOF_SUN = (140, 200, 36)


def zoom_out(view_deck, x0, width):
    """place(x, y) and the scale of a close-up's point on the whole rooftop."""
    s = width / 720

    def place(x, y):
        return x0 + x * s, UE_DECK + (y - view_deck) * s

    return place, s


POOL_HALF = zoom_out(PPP_DECK, 40, 330)
FAR_HALF = zoom_out(UEOKU_DECK, 410, 290)


def pool_side_things(a, place, s, bird=True):
    """The pool, the bird's lamp post and the teal box, in the pool side's coordinates."""
    px, py, pw, ph = R_PPP_POOL
    x0, y0 = place(px, py)
    out = [pool(a, (x0, y0, pw * s, ph * s))]
    bx, by = R_PPP_BIRD
    fx, fy = place(bx, by + 400)  # the post's foot
    top = fy - 400 * s
    out.append(a.rect(fx - 8 * s, top + 40 * s, 16 * s, 360 * s, "metal_dark", sw=2))
    out.append(a.rect(fx - 50 * s, top + 36 * s, 100 * s, 16 * s, "metal_dark", r=6 * s))
    out.append(a.circle(fx + 60 * s, top + 70 * s, 18 * s, "glow", sw=2))
    out.append(a.glow(fx + 60 * s, top + 70 * s, 90 * s, 0.6))
    out.append(a.line(fx + 40 * s, top + 44 * s, fx + 60 * s, top + 54 * s, "metal_dark", 5 * s))
    if bird:
        out.append(a.bird(fx, top, 0.9 * s))
    x, y, w, h = R_PPP_BOX
    bx0, by0 = place(x, y)
    out.append(a.box(bx0, by0, w * s, h * s, "teal", depth=24 * s))
    out.append(a.rect(bx0 + 20 * s, by0 + 30 * s, 50 * s, 50 * s, "paper", r=6 * s, sw=2))
    out.append(a.rect(bx0 + 90 * s, by0 + 30 * s, 50 * s, 50 * s, "metal", r=6 * s, sw=2))
    return "".join(out)


def far_things(a, place, s, case_open=False):
    """The binoculars on their post and the clear case on its stand, in the far side's
    coordinates (the ship out at sea is `far_ship`, drawn behind the railing)."""
    out = []
    x, y, w, h = R_UEOKU_SCOPE
    cx, cy = place(x + w / 2, y + 90)
    out.append(binoculars(a, cx, cy, 0.9 * s))
    out.append(a.rect(cx - 14 * s, cy + 60 * s, 28 * s, (h - 190) * s, "metal_dark", sw=3))
    out.append(a.rect(cx - 60 * s, cy + (h - 130) * s, 120 * s, 40 * s, "metal_dark", r=6 * s))
    x, y, w, h = R_UEOKU_CASE
    out.append(
        clear_case(a, (*place(x, y), w * s, h * s), 0.65 * s, knob=not case_open, open_=case_open)
    )
    return "".join(out)


def far_ship(a, place, s):
    return a.ship(*place(560, 318), 0.35 * s)


def rooftop(a):
    place, s = POOL_HALF
    sx, sy, sr = ROOF_SUN
    out = [outdoors(a, UE_HORIZON, UE_DECK, sun=(*place(sx, sy), sr * s))]
    out.append(far_ship(a, *FAR_HALF))
    out.append(railing(a, UE_DECK, 0, 720, 28))
    out.append(pool_side_things(a, place, s, bird=False))
    out.append(far_things(a, *FAR_HALF))
    # the ladder's top, where the player came up
    for x in (316, 404):
        out.append(a.rect(x - 7, 630, 14, 100, "wood_light", r=6))
    out.append(a.rect(310, 676, 100, 12, "metal_dark", r=4))
    return out


def bird_on_roof(a):
    place, s = POOL_HALF
    bx, by = R_PPP_BIRD
    fx, fy = place(bx, by + 400)
    return [a.bird(fx, fy - 400 * s, 0.9 * s)]


def pool_side(a, bird=True):
    out = [outdoors(a, PPP_HORIZON, PPP_DECK, sun=ROOF_SUN)]
    out.append(railing(a, PPP_DECK, 0, 720, 60))
    out.append(pool_side_things(a, lambda x, y: (x, y), 1.0, bird))
    return out


def pool_box_dip(a):
    x, y, w, h = R_PPP_POOL
    cx, cy = x + w * 0.6, y + 40
    return [
        a.box(cx - 50, cy - 20, 100, 70, "wood", lid_open=True, depth=14),
        a.rect(cx - 70, cy + 30, 140, 26, "water", r=12, op=0.8),
        a.circle(cx - 60, cy - 24, 8, "white", sw=2),
        a.circle(cx + 64, cy - 30, 6, "white", sw=2),
    ]


def bird_closeup(a):
    out = [outdoors(a, 420, 520, sun=None)]  # the sun is far to the left of the post
    out.append(a.rect(300, 470, 120, 260, "metal_dark"))
    out.append(a.rect(180, 440, 360, 40, "metal_dark", r=10))
    out.append(a.bird(350, 300, 3.0))
    return out


def rooftop_box(a):
    out = [outdoors(a, 120, 160, sun=None)]  # the sun is well left of the pool
    out.append(pool(a, (-40, 160, 300, 60), lit=False))
    x, y, w, h = R_HAKO_BOX
    out.append(a.box(x, y + 80, w, h - 80, "teal", depth=70))
    out.append(hako_panels(a))
    return out


def hako_panels(a):
    out = []
    lx, ly, lw, lh = R_HAKO_L
    out.append(a.rect(lx, ly, lw, lh, "paper", r=8))
    # the letter panel in small: six words on the left, the coral key at the upper right
    k = lw / 600
    for i, word in enumerate(clues.box_words()):
        out.append(
            a.rect(
                lx + 24,
                ly + 24 + i * 32,
                len(word[1]) * 30 * k + 20,
                14,
                "line",
                r=4,
                stroke=False,
                op=0.7,
            )
        )
    out.append(
        a.rect(lx + (474 - 60) * k, ly + 24, 166 * k, 332 * k, "linen", r=6, stroke="coral", sw=2)
    )
    for i in range(3):
        out.append(
            a.rect(
                lx + (474 - 60 + 24) * k,
                ly + 24 + (20 + i * 104) * k + 4,
                40 * k,
                60 * k,
                "coral",
                r=3,
                stroke=False,
            )
        )
    rx, ry, rw, rh = R_HAKO_R
    out.append(a.rect(rx, ry, rw, rh, a.side("metal"), r=8))
    for p in range(3):
        for j in range(2):
            out.append(a.rect(rx + 18 + p * 72 + j * 30, ry + 80, 26, 48, "paper", r=3, sw=2))
        out.append(a.text(rx + 46 + p * 72, ry + 60, "ABC"[p], 28, "line"))
    return "".join(out)


def rooftop_box_open(stage):
    def draw(a):
        x, y, w, h = R_HAKO_BOX
        top = y + 80
        out = [
            a.poly(
                [(x, top), (x + w, top), (x + w - 70, top - 70), (x + 70, top - 70)],
                a.grad([(0, "#1e1410"), (1, "#35504e")], raw=True),
            ),
            a.poly(
                [
                    (x + 70, top - 70),
                    (x + w - 70, top - 70),
                    (x + w - 90, top - 250),
                    (x + 90, top - 250),
                ],
                shade(PALETTE["teal"], 0.8),
            ),
        ]
        if stage == "harpoon":
            out.append(a.line(x + 80, top - 30, x + w - 60, top - 60, "wood_dark", 16))
            out.append(a.line(x + 80, top - 30, x + w - 60, top - 60, "wood_light", 8))
            out.append(
                a.poly(
                    [(x + w - 70, top - 80), (x + w - 10, top - 70), (x + w - 60, top - 40)],
                    "metal",
                )
            )
        out.append(a.rect(x, top, w, h - 80, a.side("teal"), r=4))
        out.append(hako_panels(a))
        return out

    return draw


def letter_panel(a):
    """The letter panel: six words, each after its lock position, and a key that shows what
    of a letter is counted."""
    out = [a.rect(0, 0, 720, 720, a.side("teal"), stroke=False)]
    out.append(a.shadow_rect(60, 50, 600, 620, 12))
    out.append(a.rect(60, 50, 600, 620, "paper", r=12))
    out.append(clues.letter_key(a, 474, 84, 166, 104))
    for i, (pos, word) in enumerate(clues.box_words()):
        y = 130 + i * 96
        out.append(a.text(96, y, pos, 30, "teal_dark", anchor="start"))
        out.append(
            a.text(
                158,
                y + 8,
                word,
                64,
                "ink",
                anchor="start",
                extra=f'class="clue-word" data-pos="{pos}"',
                family="DejaVu Sans, sans-serif",
            )
        )
    return out


def rooftop_box_lock(a):
    out = [a.rect(0, 0, 720, 720, a.side("teal"), stroke=False)]
    out.append(a.panel(30, 90, 660, 520, "metal", extra=LOCK_PLATE))
    wy, ww, wh = PAIR_WIN
    by, bh = PAIR_BTN
    for p, pair in enumerate("ABC"):
        x = PAIR_X[p]
        out.append(
            a.rect(x - 8, wy - 80, PAIR_DX + ww + 16, by + bh - wy + 90, "none", r=16, sw=2, op=0.5)
        )
        out.append(a.text(x + (PAIR_DX + ww) / 2, wy - 26, pair, 52, "line"))
        for j in range(2):
            out.append(a.rect(x + j * PAIR_DX - 6, wy - 6, ww + 12, wh + 12, "metal_dark", r=10))
            out.append(a.digit_window(x + j * PAIR_DX, wy, ww, wh))
            out.append(a.text(x + j * PAIR_DX + ww / 2, wy + wh + 40, str(j + 1), 28, "line"))
            out.append(a.up_button(x + j * PAIR_DX, by, ww, bh - 8))
    return out


def far_rooftop(a, case_open=False):
    out = [outdoors(a, UEOKU_HORIZON, UEOKU_DECK, sun=None)]
    out.append(far_ship(a, lambda x, y: (x, y), 1.0))
    out.append(railing(a, UEOKU_DECK, 0, 720, 60))
    out.append(far_things(a, lambda x, y: (x, y), 1.0, case_open))
    return out


def binoculars(a, cx, cy, s=1.0):
    out = []
    for dx in (-1, 1):
        out.append(
            a.rect(
                cx + dx * 60 * s - 45 * s, cy - 60 * s, 90 * s, 120 * s, a.side("teal"), r=30 * s
            )
        )
        out.append(a.circle(cx + dx * 60 * s, cy - 60 * s, 34 * s, "dark", sw=3))
    out.append(a.rect(cx - 30 * s, cy - 20 * s, 60 * s, 50 * s, "metal", r=8 * s))
    return "".join(out)


def clear_case(a, box, s=1.0, knob=True, open_=False, lid=0.0):
    x, y, w, h = box
    ph = h * 0.45
    out = [a.shadow_rect(x, y + h - ph, w, ph, 6)]
    out.append(a.rect(x, y + h - ph, w, ph, a.side("wall_shade"), r=6))
    kx, ky = x + w / 2, y + h - ph * 0.55
    out.append(a.rect(kx - w * 0.12, ky - ph * 0.07, w * 0.24, ph * 0.36, "metal", r=6, sw=2))
    out.append(a.keyhole(kx, ky, 22 * s, "dark"))
    gy = y + 20 * s
    gh = h - ph - 20 * s
    if knob:
        out.append(knob_second(a, x + w / 2, gy + gh - 40 * s, 2.0 * s))
    glass = a.grad([(0, "#e6f7fc", 0.55), (1, "#bfe3ef", 0.35)], raw=True)
    if open_ or lid > 0:
        ang = 80 if open_ else lid
        out.append(a.rect(x + 10 * s, gy, w - 20 * s, gh, glass, r=6, sw=3))
        out.append(
            a.group(
                [a.rect(x + 4 * s, gy - 12 * s, w - 8 * s, 14 * s, "ice", r=4, sw=2)],
                transform=f"rotate({-ang} {fmt(x + 4 * s)} {fmt(gy)})",
            )
        )
    else:
        out.append(a.rect(x + 10 * s, gy, w - 20 * s, gh, glass, r=6, sw=3))
        out.append(a.rect(x + 4 * s, gy - 12 * s, w - 8 * s, 14 * s, "ice", r=4, sw=2))
    out.append(a.line(x + 30 * s, gy + 30 * s, x + 60 * s, gy + 10 * s, "white", 6 * s, 0.7))
    return "".join(out)


def scope_closeup(a):
    out = [outdoors(a, 500, 560, sun=None)]  # the far side looks away from the sun
    x, y, w, h = R_SOU_EYES
    out.append(a.rect(x - 20, y + 60, w + 40, 330, a.side("teal"), r=60))
    for cx in (x + w * 0.26, x + w * 0.74):
        out.append(a.circle(cx, y + h / 2, 80, "teal_dark"))
        out.append(a.circle(cx, y + h / 2, 58, "dark"))
        out.append(a.circle(cx - 18, y + h / 2 - 18, 12, "#5a6a7a", stroke=False))
    sx, sy, sw_, sh = R_SOU_SLOT
    out.append(a.rect(sx, sy, sw_, sh, a.side("metal"), r=12))
    out.append(a.rect(sx + sw_ / 2 - 8, sy + 30, 16, 60, "dark", r=6))
    out.append(coin_mark(a, sx + sw_ / 2, sy + 124, 16))
    out.append(a.circle(sx + sw_ - 26, sy + 26, 12, "metal_dark", sw=2))
    out.append(a.rect(340, 560, 40, 160, "metal_dark"))
    return out


def scope_lamp_on(a):
    sx, sy, sw_, sh = R_SOU_SLOT
    return [
        a.circle(
            sx + sw_ - 26,
            sy + 26,
            30,
            a.radial([(0, "#b8ff9a", 0.9), (1, "#b8ff9a", 0)], raw=True),
            stroke=False,
        ),
        a.circle(sx + sw_ - 26, sy + 26, 12, "#7cf05a", sw=2),
    ]


def binocular_mask(a, dark):
    """Two round fields of view, black around them."""
    mask_id = a._id("m")
    a.defs.append(
        f'<mask id="{mask_id}"><rect width="720" height="720" fill="white"/>'
        '<circle cx="240" cy="360" r="230" fill="black"/>'
        '<circle cx="480" cy="360" r="230" fill="black"/></mask>'
    )
    out = [f'<rect width="720" height="720" fill="#0c0a10" mask="url(#{mask_id})"/>']
    out.append(a.circle(240, 360, 230, "none", stroke="line", sw=6))
    out.append(a.circle(480, 360, 230, "none", stroke="line", sw=6))
    return out


def through_dark(a):
    out = [a.rect(0, 0, 720, 720, "#0c0a10", stroke=False)]
    out.append(a.circle(240, 360, 230, "#15121a", stroke=False))
    out.append(a.circle(480, 360, 230, "#15121a", stroke=False))
    out += binocular_mask(a, True)
    return out


def through_ship(a):
    out = [outdoors(a, 420, 900, sun=None)]  # the far side looks away from the sun
    out.append(a.ship(R_SHIP[0], R_SHIP[1] + 20, THROUGH_SHIP_SCALE))
    out += binocular_mask(a, False)
    return out


# The binoculars show the ship at this scale, its close-up at SHIP_CLOSE: the same drawing, so
# the marks along the hull that ask for a closer look are the cipher the close-up reads.
THROUGH_SHIP_SCALE = 1.3
SHIP_CLOSE = (360, 600, 3.3)  # the waterline centre and the scale of the ship's close-up


def ship_closeup(a):
    """The ship close up: the line's fish on the funnel and the flag, the shape cipher along
    the hull; the far side looks away from the sun."""
    x, y, s = SHIP_CLOSE
    out = [a.sky(0, 0, 720, y - 20), a.sea(0, y - 20, 720, 740 - y)]
    out.append(a.cloud(600, 90, 1.2, 0.6))
    out.append(a.ship(x, y, s))
    return out


def bird_on_ship(a):
    """The bird with the key, perched on the top of the ship's mast."""
    x, y, s = SHIP_CLOSE
    mx, _foot, top = a.SHIP_MAST
    px, py = a.ship_point(x, y, s, mx, top)
    return [a.bird(px + 4, py - 48 * 0.7, 0.7, key="brass")]


def coin_mark(a, cx, cy, r):
    """A coin with an arrow down into the slot above it: what the slot takes, without words."""
    return (
        a.circle(cx, cy, r, "gold", sw=max(2, r * 0.12))
        + a.circle(
            cx, cy, r * 0.62, "none", stroke=shade(PALETTE["gold"], 0.7), sw=max(1.5, r * 0.1)
        )
        + a.path(
            f"M{fmt(cx - r * 0.5)},{fmt(cy - r * 1.5)} L{fmt(cx)},{fmt(cy - r * 1.15)} "
            f"L{fmt(cx + r * 0.5)},{fmt(cy - r * 1.5)}",
            "none",
            stroke="line",
            sw=max(2, r * 0.14),
        )
    )


def coin_slot(a):
    out = [a.rect(0, 0, 720, 720, a.side("teal"), stroke=False)]
    out.append(a.panel(120, 80, 480, 560, "metal"))
    cx, cy = R_SOUK_SLOT
    out.append(a.rect(cx - 20, cy - 80, 40, 160, "dark", r=12))
    out.append(coin_mark(a, cx, cy + 136, 34))
    out.append(a.circle(cx + 160, cy - 160, 24, "metal_dark", sw=3))
    for k in range(8):  # the lamp's rays: it lights once a coin is in
        t = math.pi / 4 * k
        out.append(
            a.line(
                cx + 160 + 32 * math.cos(t),
                cy - 160 + 32 * math.sin(t),
                cx + 160 + 42 * math.cos(t),
                cy - 160 + 42 * math.sin(t),
                "line",
                3,
            )
        )
    return out


def coin_going_in(a):
    cx, cy = R_SOUK_SLOT
    return [
        a.ellipse(cx, cy - 80, 14, 50, "gold", sw=3),
        a.line(cx + 4, cy - 110, cx + 4, cy - 60, "white", 2, 0.8),
    ]


def coin_lamp(a):
    cx, cy = R_SOUK_SLOT
    return [
        a.circle(
            cx + 160,
            cy - 160,
            60,
            a.radial([(0, "#b8ff9a", 0.9), (1, "#b8ff9a", 0)], raw=True),
            stroke=False,
        ),
        a.circle(cx + 160, cy - 160, 24, "#7cf05a", sw=3),
    ]


def case_closeup(a, knob=True, open_=False, lid=0.0):
    out = [outdoors(a, 380, 440, sun=None)]  # the far side looks away from the sun
    out.append(railing(a, 440, 0, 720, 60))
    out.append(clear_case(a, R_LBOX_CASE, 1.0, knob=knob, open_=open_, lid=lid))
    return out


def key_in_hole(kind, turned=False, bird=None):
    """A key in the case's keyhole, its bow toward the viewer; turned keys show the bow edge-on."""

    def draw(a):
        hx, hy = R_LBOX_HOLE
        colour = "brass" if kind == "first" else "ice"
        out = []
        if turned:
            out.append(a.rect(hx - 7, hy, 14, 56, colour, r=4, sw=3))
            out.append(a.ellipse(hx, hy + 80, 10, 28, colour, sw=3))
        else:
            out.append(a.line(hx, hy + 8, hx + 46, hy + 40, "line", 16))
            out.append(a.line(hx, hy + 8, hx + 46, hy + 40, colour, 10))
            out.append(a.circle(hx + 66, hy + 54, 28, colour, sw=3))
            out.append(a.circle(hx + 66, hy + 54, 10, "none", sw=3))
        if kind == "ice":
            out.append(
                a.circle(
                    hx + 40,
                    hy + 40,
                    50,
                    a.radial([(0, "#ffffff", 0.6), (1, "#ffffff", 0)], raw=True),
                    stroke=False,
                )
            )
        if bird == "landing":
            out.append(a.bird(470, 130, 1.4, pose="fly"))
        elif bird == "grab":
            out.append(a.bird(hx + 60, hy - 40, 1.4))
        return out

    return draw


def sky_up(a):
    out = [a.sky(0, 0, 720, 600), a.sun(560, 500, 50)]
    out.append(a.cloud(200, 150, 1.5, 0.6))
    out.append(a.cloud(520, 260, 1.0, 0.5))
    out.append(a.sea(0, 600, 720, 120))
    out.append(a.ship(600, 640, 0.4))
    return out


def bird_flying(s, x, y):
    def draw(a):
        return [a.bird(x, y, s, pose="fly", key="brass")]

    return draw


def asleep(a):
    out = [a.sky(0, 0, 720, 360, evening=False), a.sea(0, 360, 720, 360, evening=False)]
    out.append(a.rect(0, 0, 720, 720, "#1a1030", stroke=False, op=0.6))
    out.append(a.path("M0,0 L720,0 L720,300 Q360,380 0,300 Z", "#0c0812", stroke=False))
    out.append(a.path("M0,720 L720,720 L720,420 Q360,340 0,420 Z", "#0c0812", stroke=False))
    out.append(a.text(560, 200, "Z", 70, "#c8b8ff"))
    out.append(a.text(620, 140, "z", 50, "#c8b8ff"))
    return out


def waking(a):
    out = [a.rect(0, 0, 720, 720, a.side("wall"), stroke=False)]
    out.append(glass_door(a, (200, 60, 320, 560), knob="first"))
    out.append(a.glow(360, 300, 420, 0.55, "dusk_low"))
    out.append(a.vignette(op=0.5))
    return out


def table():
    t = {
        "ga06soto": terrace,
        "ga06boxSA": box_outside,
        "ga06boxSB": box_outside_open,
        "ga06boSX": ball_inside,
        "ga06boxPASS": lid_lock,
        "ga06okuA": far_side,
        "ga06okuB": far_side_open,
        "ga06sakuA": fence_closeup,
        "ga06sakuB": fence_open,
        "ga06sakuP": fence_lock,
        "ga06hasigo": ladder_view,
        "ga06ue": rooftop,
        "ga06ueTORI": bird_on_roof,
        "ga06PPP": pool_side,
        "ga06PPPn": lambda a: pool_side(a, bird=False),
        "ga06PPPhako": pool_box_dip,
        "ga06tori": bird_closeup,
        "ga06hakoA": rooftop_box,
        "ga06hakoX": rooftop_box_open("harpoon"),
        "ga06hakoB": rooftop_box_open(None),
        "ga06hakoPL": letter_panel,
        "ga06hakoPR": rooftop_box_lock,
        "ga06ueoku": far_rooftop,
        "ga06ueoku2": lambda a: far_rooftop(a, case_open=True),
        "ga06sou": scope_closeup,
        "ga06souON": scope_lamp_on,
        "ga06shipN": through_dark,
        "ga06shipXX": through_ship,
        "ga06shipPX": ship_closeup,
        "ga06shipP2": bird_on_ship,
        "ga06souK": coin_slot,
        "ga06souK2": coin_going_in,
        "ga06souKon": coin_lamp,
        "ga06Lbox1": case_closeup,
        "ga06Lbox2": lambda a: case_closeup(a, knob=False, open_=True),
        "ga06Lbox3": lambda a: case_closeup(a, knob=True, lid=35),
        "ga06Lbox4": lambda a: case_closeup(a, knob=False, open_=True),
        "ga06LboxX1": key_in_hole("first"),
        "ga06LboxX2": key_in_hole("first", bird="landing"),
        "ga06LboxX3": key_in_hole("first", bird="grab"),
        "ga06TORIac0": sky_up,
        "ga06TORIac1": bird_flying(1.6, 360, 330),
        "ga06TORIac2": bird_flying(0.6, 560, 470),
        "ga06LboxY1": key_in_hole("ice"),
        "ga06LboxY2": key_in_hole("ice", turned=True),
        "ga06X": asleep,
        "ga06X2": waking,
    }
    return t


def pictures():
    out = {}
    for name, fn in table().items():
        a = Art("evening", name)
        out[name] = a.doc(fn(a))
    return out
