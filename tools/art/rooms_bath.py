# The bathroom's pictures: the main view, shelf and safe, the dial with its ten faces, the
# toilet and its meter lock, the bath and every step of filling it, day and evening.
"""Bathroom views and overlays; the fence clue (the jars) and the meter colours come from
clues.py."""
import math

from lib import Art, LOCK_PLATE, PALETTE, fmt, light_of, shade
from room_geometry import (
    B_CABINET,
    B_TOILET,
    B_TUB,
    B_WINDOW,
    B_TAP,
    TANA5_CAB,
    TANA5_SAFE,
    TANA5_BOARDS,
    SAFE_BODY,
    SAFE_DOOR,
    DIAL,
    DIAL_BTN_L,
    DIAL_BTN_R,
    DIAL_LEVER,
    TOILET_TANK,
    METER_X,
    METER_TOP,
    METER_STEP,
    METER_BTN,
    HURO_TUB,
    HURO_TAP,
    meter_mark,
)
import clues
from rooms_guest import evening_dim, knob_first, opened_state


def bath_walls(a, floor_y=560):
    out = [a.tiles(0, 0, 720, floor_y, 60, "tile")]
    out.append(
        a.rect(
            0,
            0,
            720,
            floor_y,
            a.grad([(0, "#ffffff", 0.25), (1, "#9fb7bd", 0.25)], 0, 0, 1, 0, raw=True),
            stroke=False,
        )
    )
    out.append(a.rect(-4, floor_y - 12, 728, 12, "tile_line", stroke=True, sw=2))
    out.append(a.tiles(0, floor_y, 720, 720 - floor_y, 40, "#cfdde0"))
    return "".join(out)


def cabinet(a, box, doors=True):
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, 8)]
    out.append(a.rect(x, y, w, h, a.side("linen"), r=8))
    if doors:
        out.append(a.rect(x + 10, y + 10, w / 2 - 14, h - 20, a.side("linen", 0.9), r=6, sw=2))
        out.append(
            a.rect(x + w / 2 + 4, y + 10, w / 2 - 14, h - 20, a.side("linen", 0.9), r=6, sw=2)
        )
        out.append(a.rect(x + w / 2 - 18, y + h * 0.45, 8, h * 0.12, "metal", r=4, sw=2))
        out.append(a.rect(x + w / 2 + 10, y + h * 0.45, 8, h * 0.12, "metal", r=4, sw=2))
    return "".join(out)


def toilet(a, box):
    x, y, w, h = box
    tank_h = h * 0.38
    out = [a.shadow_rect(x, y, w, h, 20)]
    out.append(a.rect(x, y, w, tank_h, a.side("white"), r=12))
    out.append(a.rect(x - 6, y - 8, w + 12, 16, "white", r=6))
    out.append(
        meter_plate(
            a,
            x + w / 2,
            y + tank_h * 0.3,
            tank_h * 0.5 / 640,
            clues.meter_targets() if a.evening else None,
        )
    )
    out.append(a.rect(x + w * 0.15, y + tank_h, w * 0.7, h * 0.1, "white", sw=3))
    out.append(
        a.path(
            f"M{fmt(x - 8)},{fmt(y + tank_h + h * 0.1)} L{fmt(x + w + 8)},"
            f"{fmt(y + tank_h + h * 0.1)} Q{fmt(x + w)},{fmt(y + h * 0.8)} "
            f"{fmt(x + w * 0.66)},{fmt(y + h * 0.84)} L{fmt(x + w * 0.7)},{fmt(y + h)} "
            f"L{fmt(x + w * 0.3)},{fmt(y + h)} L{fmt(x + w * 0.34)},{fmt(y + h * 0.84)} "
            f"Q{fmt(x)},{fmt(y + h * 0.8)} {fmt(x - 8)},{fmt(y + tank_h + h * 0.1)} Z",
            a.side("white"),
        )
    )
    return "".join(out)


def tub(a, box, lip=24):
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, 20)]
    out.append(a.rect(x, y, w, h, a.side("white"), r=24))
    out.append(a.rect(x - 8, y - lip, w + 16, lip + 8, light_of(PALETTE["white"], 0.0), r=12))
    out.append(a.rect(x + 14, y - lip + 6, w - 28, lip - 10, "tile_line", r=8, sw=2))
    return "".join(out)


def tap(a, x, y, s=1.0):
    """The tap fitted to its place: a spout and a handle."""
    return (
        a.rect(x - 20 * s, y - 20 * s, 40 * s, 40 * s, "metal", r=8 * s)
        + a.path(
            f"M{fmt(x)},{fmt(y)} l{fmt(-70 * s)},0 q{fmt(-22 * s)},0 {fmt(-22 * s)},"
            f"{fmt(24 * s)} l0,{fmt(14 * s)}",
            "none",
            stroke="line",
            sw=22 * s,
        )
        + a.path(
            f"M{fmt(x)},{fmt(y)} l{fmt(-70 * s)},0 q{fmt(-22 * s)},0 {fmt(-22 * s)},"
            f"{fmt(24 * s)} l0,{fmt(14 * s)}",
            "none",
            stroke="metal",
            sw=15 * s,
        )
        # the cross handle the loose tap has: a bar across its stem, a stub above, a coral cap
        + a.rect(x - 10 * s, y - 80 * s, 20 * s, 62 * s, "metal", r=6 * s)
        + a.rect(x - 36 * s, y - 62 * s, 72 * s, 16 * s, "metal", r=8 * s)
        + a.circle(x, y - 54 * s, 9 * s, "coral", sw=max(1.5, 2 * s))
        + a.circle(x, y - 54 * s, 3 * s, "white", stroke=False)
    )


def tap_place(a, x, y, s=1.0):
    """The bare pipe where the tap belongs."""
    return a.rect(x - 26 * s, y - 26 * s, 52 * s, 52 * s, "metal", r=10 * s) + a.circle(
        x, y, 12 * s, "dark", sw=2
    )


# --- main view ----------------------------------------------------------------------------


def bath_window(a, box):
    """The bathroom's window, the same sky in every view: the sun high at its upper left by day,
    low over the sea at dusk, and the ship on the horizon."""
    x, y, w, h = box
    sun = (
        (x + w * 0.25, y + h * 0.25, w * 0.09)
        if not a.evening
        else (x + w * 0.3, y + h * 0.5, w * 0.1)
    )
    return a.window(x, y, w, h, sun=sun, ship=True)


def tile_band(a, y, x0=0, x1=720, size=20):
    """A row of small teal tiles along the wall, the bathroom's one decoration."""
    out = [a.rect(x0, y, x1 - x0, size, "teal", stroke=False, op=0.55)]
    for x in range(int(x0), int(x1), size):
        out.append(a.line(x, y, x, y + size, "tile_line", 2))
    out.append(a.line(x0, y, x1, y, "tile_line", 2))
    out.append(a.line(x0, y + size, x1, y + size, "tile_line", 2))
    return "".join(out)


def shower_curtain(a, x, top, bottom, w=40):
    """The shower curtain gathered at the tub's head, on its rail."""
    out = [a.line(x - 6, top, 716, top, "metal_dark", 6)]
    for i in range(5):
        out.append(a.circle(x + 4 + i * 8, top, 4, "metal", sw=1.5))
    out.append(
        a.path(
            f"M{fmt(x)},{fmt(top + 4)} L{fmt(x + w)},{fmt(top + 4)} Q{fmt(x + w - 10)},"
            f"{fmt((top + bottom) / 2)} {fmt(x + w + 4)},{fmt(bottom)} L{fmt(x - 4)},{fmt(bottom)} "
            f"Q{fmt(x + 6)},{fmt((top + bottom) / 2)} {fmt(x)},{fmt(top + 4)} Z",
            a.side("linen"),
            sw=2,
        )
    )
    for i in (1, 2):
        xx = x + w * i / 3
        out.append(a.line(xx, top + 10, xx + 2, bottom - 6, "teal", 3, 0.6))
    return "".join(out)


def paper_roll(a, x, y):
    return (
        a.rect(x - 4, y - 16, 8, 16, "metal_dark", r=2, sw=1.5)
        + a.rect(x - 18, y - 4, 36, 8, "metal", r=3, sw=1.5)
        + a.ellipse(x, y + 10, 16, 16, "linen", sw=2)
        + a.circle(x, y + 10, 5, "wall_shade", sw=1.5)
    )


def main_view(a):
    out = [bath_walls(a)]
    out.append(tile_band(a, 384))
    out.append(a.ceiling_light(250, 0, 120))
    out.append(bath_window(a, B_WINDOW))
    out.append(cabinet(a, B_CABINET))
    out.append(
        a.rect(B_CABINET[0] + 20, B_CABINET[1] + B_CABINET[3] + 40, 150, 14, "metal", r=6, sw=2)
    )
    out.append(
        a.rect(B_CABINET[0] + 50, B_CABINET[1] + B_CABINET[3] + 54, 90, 100, "teal", r=6, sw=2)
    )
    out.append(paper_roll(a, 240, 392))
    out.append(toilet(a, B_TOILET))
    out.append(shower_curtain(a, B_TUB[0] - 4, 64, B_TUB[1] - 20))
    out.append(tub(a, B_TUB))
    out.append(bath_mat_tiles(a, B_TUB[0] + 30, 660, B_TUB[2] - 60, 34))
    out.append(a.ellipse(360, 690, 22, 7, "metal_dark", sw=2, op=0.6))
    out.append(tap_place(a, B_TAP[0], B_TAP[1], 0.6))
    if a.evening:
        # the second half: the tap is fitted and the bath is full
        out.extend(main_tap(a) + main_water(a))
    out.append(a.glow(360, 0, 300, 0.3))
    out.append(evening_dim(a, 0.06))
    return out


def bath_mat_tiles(a, x, y, w, h):
    """The bath mat on the tiled floor before the tub: linen with teal stripes."""
    out = [a.rect(x + 6, y + 6, w, h, "line", r=6, stroke=False, op=0.12)]
    out.append(a.rect(x, y, w, h, "linen", r=6, sw=2))
    for i in (0.2, 0.8):
        out.append(a.line(x + w * i, y + 4, x + w * i, y + h - 4, "teal", 6, 0.7))
    return "".join(out)


def main_tap(a):
    return [tap(a, B_TAP[0], B_TAP[1], 0.6)]


def main_water(a, foam=False):
    x, y, w, h = B_TUB
    return [
        a.rect(x + 10, y - 18, w - 20, 14, "water", r=6, sw=2),
        a.line(x + 30, y - 12, x + 120, y - 12, "white", 2, 0.7),
    ] + (
        [
            a.circle(x + 30 + i * 26, y - 20 - (i % 3) * 6, 14 + (i % 2) * 6, "linen", sw=2)
            for i in range(10)
        ]
        if foam
        else []
    )


# --- shelf and safe -----------------------------------------------------------------------


def shelf_closed(a):
    out = [bath_walls(a, 690)]
    out.append(cabinet(a, TANA5_CAB))
    out.append(evening_dim(a, 0.06))
    return out


def safe_small(a, box, opened=False, knob=False):
    """The safe on the cabinet's lower board; opened as its close-up shows it (the door swung
    to the right, a shelf inside), with the knob on the shelf until it is taken."""
    x, y, w, h = box
    out = [a.shadow_rect(x, y, w, h, 10)]
    out.append(a.rect(x, y, w, h, a.side("metal_dark"), r=10))
    if not opened:
        out.append(a.rect(x + 16, y + 16, w - 32, h - 32, a.side("metal"), r=8))
        out.append(a.circle(x + w * 0.42, y + h * 0.45, w * 0.16, "metal_dark"))
        out.append(a.circle(x + w * 0.42, y + h * 0.45, w * 0.06, "brass", sw=2))
        out.append(a.rect(x + w * 0.72, y + h * 0.32, w * 0.06, h * 0.28, "metal_dark", r=4, sw=2))
        return opened_state("cabinet-safe", False, "".join(out))
    ix, iy, iw, ih = x + 16, y + 16, w - 32, h - 32
    out.append(a.rect(ix, iy, iw, ih, a.grad([(0, "#2b211c"), (1, "#4a3a30")], raw=True), r=6))
    shelf_y = iy + ih * 0.62
    out.append(a.rect(ix + 8, shelf_y, iw - 16, 8, "metal_dark", sw=2))
    if knob:
        out.append(
            '<g class="safe-knob">'
            + knob_first(a, ix + iw / 2, shelf_y - 30, 0.9)
            + a.rect(ix + iw / 2 - 11, shelf_y - 12, 22, 12, "brass", r=2, sw=2)
            + "</g>"
        )
    # the door seen edge-on, swung out to the right
    dw = w * 0.15
    out.append(
        a.poly(
            [
                (x + w - 4, y + 4),
                (x + w + dw, y - 10),
                (x + w + dw, y + h + 10),
                (x + w - 4, y + h - 4),
            ],
            a.side("metal"),
        )
    )
    out.append(a.circle(x + w + dw * 0.55, y + h * 0.45, dw * 0.3, "metal_dark", sw=2))
    return opened_state("cabinet-safe", True, "".join(out))


def shelf_open(a):
    out = [bath_walls(a, 690)]
    x, y, w, h = 20, 60, 680, 600
    out.append(a.rect(x, y, w, h, "linen", r=8))
    out.append(
        a.rect(
            x + 14,
            y + 14,
            w - 28,
            h - 28,
            a.grad([(0, shade(PALETTE["linen"], 0.8)), (1, "linen")], 0, 0, 1, 0),
            r=4,
            sw=2,
        )
    )
    # the doors swung open at both edges
    out.append(a.poly([(0, 40), (22, 60), (22, 660), (0, 690)], a.side("linen")))
    out.append(a.poly([(720, 40), (698, 60), (698, 660), (720, 690)], a.side("linen")))
    bx, by, bw, gap = TANA5_BOARDS
    for yy in (by, by + gap):
        out.append(a.rect(bx - 6, yy, bw + 12, 18, "wood_light", r=3))
    out.append(a.rect(bx - 20, y + 14, 10, h - 28, "linen", sw=2))
    out.append(clues.shelf_jars(a, bx, by, bw, gap, 96, 130))
    # the safe is open and empty by the evening; by day the game lays safe_open_on_shelf over
    # the view once it is opened
    out.append(safe_small(a, TANA5_SAFE, opened=a.evening))
    out.append(a.rect(60, 130, 240, 60, "teal", r=10))
    out.append(a.rect(60, 190, 240, 60, "coral", r=10))
    out.append(evening_dim(a, 0.06))
    return out


def safe_closeup(a):
    out = [a.rect(0, 0, 720, 720, a.side("linen"), stroke=False)]
    x, y, w, h = SAFE_BODY
    out.append(a.shadow_rect(x, y, w, h, 16))
    out.append(a.rect(x, y, w, h, a.side("metal_dark"), r=16))
    dx, dy, dw, dh = SAFE_DOOR
    out.append(a.rect(dx, dy, dw, dh, a.side("metal"), r=12))
    out.append(a.circle(dx + dw * 0.4, dy + dh * 0.45, 90, "metal_dark"))
    out.append(a.circle(dx + dw * 0.4, dy + dh * 0.45, 62, "metal"))
    for i in range(10):
        t = i * math.pi / 5
        cx, cy = dx + dw * 0.4, dy + dh * 0.45
        out.append(
            a.line(
                cx + 70 * math.sin(t),
                cy - 70 * math.cos(t),
                cx + 84 * math.sin(t),
                cy - 84 * math.cos(t),
                "line",
                3,
            )
        )
    out.append(a.circle(dx + dw * 0.4, dy + dh * 0.45, 20, "brass"))
    out.append(a.rect(dx + dw * 0.78, dy + dh * 0.3, 34, 180, "metal_dark", r=10))
    out.append(a.rect(x + 30, y + h - 30, 60, 24, "dark", stroke=False))
    out.append(a.rect(x + w - 90, y + h - 30, 60, 24, "dark", stroke=False))
    out.append(evening_dim(a, 0.06))
    return out


def safe_open(a):
    x, y, w, h = SAFE_DOOR
    out = [a.rect(x, y, w, h, a.grad([(0, "#2b211c"), (1, "#4a3a30")], raw=True), r=10)]
    out.append(a.rect(x + 20, y + h * 0.62, w - 40, 14, "metal_dark", sw=2))
    out.append(
        a.poly(
            [
                (x + w - 6, y - 10),
                (x + w + 124, y - 50),
                (x + w + 124, y + h + 50),
                (x + w - 6, y + h + 10),
            ],
            a.side("metal"),
        )
    )
    out.append(a.circle(x + w + 60, y + h * 0.45, 30, "metal_dark"))
    return out


def safe_knob(a):
    x, y, w, h = SAFE_DOOR
    return [
        a.shadow_ellipse(x + w / 2, y + h * 0.62 - 4, 80, 14),
        knob_first(a, x + w / 2, y + h * 0.62 - 60, 2.2),
        a.rect(x + w / 2 - 26, y + h * 0.62 - 30, 52, 26, "brass", r=4),
    ]


# --- the dial -----------------------------------------------------------------------------


def dial_panel(a):
    out = [a.rect(0, 0, 720, 720, a.side("metal"), stroke=False)]
    out.append(a.rect(20, 20, 680, 680, "none", r=20, sw=3))
    cx, cy, r = DIAL
    out.append(a.circle(cx + 8, cy + 10, r + 24, "line", stroke=False, op=0.18))
    out.append(a.circle(cx, cy, r + 24, "metal_dark"))
    out.append(a.poly([(cx - 18, cy - r - 44), (cx + 18, cy - r - 44), (cx, cy - r - 16)], "coral"))
    for box, d in ((DIAL_BTN_L, "L"), (DIAL_BTN_R, "R")):
        x, y, w, h = box
        out.append(a.rect(x, y + 6, w, h, shade(PALETTE["teal"], 0.7), r=24))
        out.append(a.rect(x, y, w, h, "teal", r=24))
        out.append(clues.arrow(a, x + w / 2, y + h / 2, d, 110, "#ffffff"))
    lx, ly, lw, lh = DIAL_LEVER
    out.append(a.rect(lx + lw / 2 - 14, ly + 20, 28, lh - 40, "dark", r=14))
    out.append(a.turn_back_mark(lx + lw / 2, ly + lh + 30, 20, "line", 5))
    return out


def dial_face(n):
    """The dial's face with digit n under the pointer at the top. The digits run anticlockwise,
    so the right button (n + 1) turns the dial clockwise, the way its arrow points."""

    def draw(a):
        cx, cy, r = DIAL
        out = [a.circle(cx, cy, r, a.radial([(0, "#f4f6f8"), (1, PALETTE["metal"])], raw=True))]
        rot = 36 * n
        ring = []
        for i in range(10):
            t = math.radians(-i * 36)
            tx, ty = cx + r * 0.76 * math.sin(t), cy - r * 0.76 * math.cos(t)
            digit = a.text(tx, ty + 16, str(i), 46, "line")
            if i in (6, 9):  # underlined, so a turned 6 is not read as 9
                digit += a.line(tx - 12, ty + 24, tx + 12, ty + 24, "line", 4)
            ring.append(
                f'<g class="dial-digit" transform="rotate({-i * 36} {fmt(tx)} {fmt(ty)})">'
                + digit
                + "</g>"
            )
            ring.append(
                a.line(
                    cx + r * 0.94 * math.sin(t + math.pi / 10),
                    cy - r * 0.94 * math.cos(t + math.pi / 10),
                    cx + r * 0.86 * math.sin(t + math.pi / 10),
                    cy - r * 0.86 * math.cos(t + math.pi / 10),
                    "line",
                    3,
                )
            )
        out.append(
            f'<g class="dial-ring" transform="rotate({rot} {cx} {cy})">' + "".join(ring) + "</g>"
        )
        out.append(a.circle(cx, cy, r * 0.42, "metal_dark"))
        out.append(
            a.circle(cx, cy, r * 0.3, a.radial([(0, "#fff2c0"), (1, PALETTE["brass"])], raw=True))
        )
        out.append(
            a.group(
                [a.rect(cx - 10, cy - r * 0.4, 20, r * 0.2, "coral", r=4, sw=2)],
                transform=f"rotate({rot} {cx} {cy})",
            )
        )
        return out

    return draw


def lever(pressed):
    def draw(a):
        lx, ly, lw, lh = DIAL_LEVER
        kx = lx + lw / 2
        ky = ly + lh - 50 if pressed else ly + 50
        return [
            a.rect(
                kx - 8,
                ly + 30 if not pressed else ky - 10,
                16,
                (ky - ly - 30) if pressed else 40,
                "metal_dark",
                sw=2,
            ),
            a.circle(kx, ky, 36, "coral"),
            a.circle(kx - 10, ky - 10, 10, "white", stroke=False, op=0.6),
        ]

    return draw


# --- toilet and meters --------------------------------------------------------------------


def meter_plate(a, cx, y, s, values=None):
    """The meter panel in small on the tank: the needles at `values` (the lock's solved
    values, once it is solved), or none while the lock is shut (it starts every needle at 1
    when it opens, and is left at its target)."""
    marks = [
        a.rect(*meter_mark(k, v), "#d8432f", stroke=False, extra='class="meter-needle"')
        for k, v in enumerate(values or [], 1)
    ]
    return a.group(
        meter_body(a) + marks,
        transform=f"translate({fmt(cx - 360 * s)} {fmt(y - 30 * s)}) scale({fmt(s)})",
    )


def toilet_closeup(a):
    out = [bath_walls(a, 640), tile_band(a, 330)]
    x, y, w, h = TOILET_TANK
    out.append(a.shadow_rect(x, y, w, h, 20))
    out.append(a.shadow_ellipse(x + w / 2, 640, w * 0.5, 18))
    out.append(a.rect(x, y, w, h, a.side("white"), r=20))
    out.append(a.rect(x - 14, y - 14, w + 28, 30, "white", r=12))
    out.append(meter_plate(a, x + w / 2, y + 52, 0.2))
    out.append(a.rect(x + 60, y + h, w - 120, 90, a.side("white"), sw=3))
    out.append(
        a.path(
            f"M{x - 30},{y + h + 90} L{x + w + 30},{y + h + 90} Q{x + w},{y + h + 330} "
            f"{x + w / 2},{y + h + 340} Q{x},{y + h + 330} {x - 30},{y + h + 90} Z",
            a.side("white"),
        )
    )
    out.append(
        a.ellipse(x + w / 2, y + h + 92, w / 2 + 26, 20, light_of(PALETTE["white"], 0), sw=3)
    )
    out.append(a.ellipse(x + w / 2, y + h + 94, w / 2 - 10, 10, "tile_line", sw=2))
    out.append(a.rect(x + w - 40, y + 30, 50, 20, "metal", r=6, sw=2))
    out.append(evening_dim(a, 0.06))
    return out


def tank_open(stage, evening=False):
    """The tank lid lifted (stage 'lifting', with the tap inside) or taken off ('open')."""

    def draw(a):
        x, y, w, h = TOILET_TANK
        out = [
            a.rect(
                x + 14, y + 6, w - 28, 60, a.grad([(0, "#2f5560"), (1, "#8fd3e8")], raw=True), r=6
            ),
            # the lock is solved: its needles stay at the values that opened it
            meter_plate(a, x + w / 2, y + 52, 0.2, clues.meter_targets()),
        ]
        if stage == "lifting":
            out.append(tap(a, x + w / 2 + 40, y + 30, 0.8))
            out.append(
                a.group(
                    [a.rect(x - 14, y - 14, w + 28, 30, "white", r=12)],
                    transform=f"rotate(-14 {x} {y})",
                )
            )
        else:
            out.append(
                a.rect(
                    x - 30,
                    y - 70,
                    w + 60,
                    30,
                    "white",
                    r=12,
                    extra=f'transform="rotate(-4 {x + w / 2} {y - 55})"',
                )
            )
        return out

    return draw


def meter_panel(a):
    """The five meters: a fish of meter k's colour over it, a scale 1 (bottom) to 5 (top); the
    scene draws the needles."""
    return [a.rect(0, 0, 720, 720, a.side("white"), stroke=False)] + meter_body(a)


def meter_body(a):
    out = [a.panel(30, 30, 660, 640, "metal", extra=LOCK_PLATE)]
    for k in range(5):
        x = METER_X[k]
        top = METER_TOP - 30
        bottom = METER_TOP + 4 * METER_STEP + 30
        out.append(a.rect(x, top, 80, bottom - top, "paper", r=10))
        for v in range(1, 6):
            yy = METER_TOP + (5 - v) * METER_STEP
            out.append(a.line(x + 8, yy, x + 20, yy, "line", 3))
            out.append(a.text(x + 52, yy + 11, str(v), 30, "line"))
        out.append(a.fish(x + 40, 76, 0.42, clues.FISH_COLOURS[k]))
        by, bh = METER_BTN
        out.append(a.rect(x - 10, by + 6, 100, bh - 10, shade(PALETTE["teal"], 0.7), r=18))
        out.append(a.rect(x - 10, by, 100, bh - 10, "teal", r=18))
        out.append(a.circle(x + 40, by + (bh - 10) / 2, 18, "white", stroke=False))
    return out


# --- bath ---------------------------------------------------------------------------------


def bath_closeup(a):
    out = [bath_walls(a, 700)]
    out.append(tile_band(a, 300))
    out.append(bath_window(a, (60, 30, 330, 200)))
    x, y, w, h = HURO_TUB
    # the shower curtain gathered at the tub's head, as the bathroom's view shows it
    out.append(shower_curtain(a, 4, 14, y - 30, 44))
    out.append(tub(a, HURO_TUB, 40))
    out.append(
        a.rect(
            x + 20,
            y - 30,
            w - 40,
            50,
            a.grad([(0, "#dfe9ec"), (1, "#ffffff")], raw=True),
            r=14,
            sw=2,
        )
    )
    out.append(tap_place(a, HURO_TAP[0], HURO_TAP[1], 1.4))
    out.append(a.rect(x + 40, y + 60, 120, 30, "teal", r=8, sw=2))
    if a.evening:
        out.extend(bath_tap(a) + bath_water(3)(a))
    out.append(evening_dim(a, 0.06))
    return out


def bath_tap(a):
    return [tap(a, HURO_TAP[0], HURO_TAP[1], 1.4)]


def bath_water(level, paper=False, ball=0, box=False):
    """Water in the tub: level 1-3 (3 full); a stream while filling; a paper or the bath ball."""

    def draw(a):
        x, y, w, h = HURO_TUB
        top = {1: y + 30, 2: y - 4, 3: y - 26}[level]
        out = []
        if level < 3:
            sx = HURO_TAP[0] - 130
            out.append(
                a.rect(
                    sx - 12,
                    HURO_TAP[1] + 40,
                    24,
                    top - HURO_TAP[1] - 30,
                    "water",
                    r=10,
                    sw=2,
                    op=0.9,
                )
            )
        out.append(
            a.rect(
                x + 22,
                top,
                w - 44,
                y + 20 - top,
                a.grad([(0, "water"), (1, "water_deep")]),
                r=12,
                sw=2,
                op=0.92,
            )
        )
        out.append(a.line(x + 50, top + 10, x + 200, top + 10, "white", 4, 0.7))
        out.append(a.line(x + 330, top + 20, x + 450, top + 20, "white", 3, 0.6))
        if paper:
            out.append(
                a.poly(
                    [
                        (x + 240, top + 8),
                        (x + 400, top + 2),
                        (x + 410, top + 30),
                        (x + 250, top + 36),
                    ],
                    "#e8f2f0",
                    sw=2,
                    op=0.9,
                )
            )
            out.append(a.ellipse(x + 300, top + 20, 40, 8, "water_deep", stroke=False, op=0.4))
        if ball:
            bx = x + w / 2
            out.append(a.circle(bx, top + 4, 34 - ball * 8, "#c9aee6", sw=2))
            out.append(a.rect(bx - 34 + ball * 8, top, 68 - ball * 16, 8, "pink", stroke=False))
            for i in range(6 + ball * 8):
                ang = i * 2.4
                rr = 40 + ball * 30 + (i % 4) * 12
                out.append(
                    a.circle(
                        bx + rr * math.cos(ang) * 1.8,
                        top - 6 + rr * math.sin(ang) * 0.25,
                        12 + (i % 3) * 5,
                        "linen",
                        sw=2,
                    )
                )
            if ball == 3:
                for i in range(16):
                    out.append(
                        a.circle(
                            x + 40 + i * 38,
                            top - 14 - (i % 3) * 10,
                            22 + (i % 2) * 10,
                            "linen",
                            sw=2,
                        )
                    )
        return out

    return draw


def small_box_rising(a):
    x, y, w, h = HURO_TUB
    cx, cy = x + w / 2, y - 70
    return [
        a.box(cx - 60, cy, 120, 80, "coral", depth=20),
        a.rect(cx - 10, cy, 20, 80, "mustard", stroke=False),
        a.circle(
            cx,
            cy - 40,
            70,
            a.radial([(0, "#ffffff", 0.6), (1, "#ffffff", 0)], raw=True),
            stroke=False,
        ),
    ]


def both(name, fn):
    return {name: (fn, "day"), name + "Y": (fn, "evening")}


def table():
    t = {}
    t["ga05A"] = (main_view, "day")
    t["ga05AY"] = (main_view, "evening")
    t["ga05Aja"] = (main_tap, "day")
    t["ga05B"] = (main_water, "day")
    t["ga05AY2"] = (lambda a: main_water(a, foam=True), "evening")
    t.update(both("ga05tanaA", shelf_closed))
    t.update(both("ga05tanaB", shelf_open))
    t["ga05tanaC"] = (lambda a: [safe_small(a, TANA5_SAFE, opened=True)], "day")
    t["ga05tanaCX"] = (lambda a: [safe_small(a, TANA5_SAFE, opened=True, knob=True)], "day")
    t.update(both("ga05kinkoA", safe_closeup))
    t["ga05kinkoB"] = (safe_open, "day")
    t["ga05kinkoBY"] = (safe_open, "evening")
    t["ga05kinkoX"] = (safe_knob, "day")
    t["ga05KpassA"] = (dial_panel, "day")
    for n in range(10):
        t[f"Khari{n}"] = (dial_face(n), "day")
    t["ga04kinkoY"] = (lever(False), "day")
    t["ga05KpassB"] = (lever(True), "day")
    t["ga05toireA"] = (toilet_closeup, "day")
    t["ga05toileY"] = (toilet_closeup, "evening")
    t["ga05toireX"] = (tank_open("lifting"), "day")
    t["ga05toireB"] = (tank_open("open"), "day")
    t["ga05toileBY"] = (tank_open("open"), "evening")
    t["ga05meta"] = (meter_panel, "day")
    t.update(both("ga05huroA", bath_closeup))
    t["ga05huroB"] = (bath_tap, "day")
    t["ga05huroX1X"] = (bath_water(1), "day")
    t["ga05huroX2X"] = (bath_water(2), "day")
    t["ga05huroX3X"] = (bath_water(3), "day")
    t["ga05huroX4X"] = (bath_water(3, paper=True), "day")
    t["ga05huroAYb1"] = (bath_water(3, ball=1), "evening")
    t["ga05huroAYb2"] = (bath_water(3, ball=2), "evening")
    t["ga05huroAYb3"] = (bath_water(3, ball=3), "evening")
    t["ga05huroAYbX"] = (small_box_rising, "evening")
    return t


def pictures():
    out = {}
    for name, (fn, light) in table().items():
        a = Art(light, name)
        out[name] = a.doc(fn(a))
    return out
