# The house advertisement's card and its close button: the studio's next hotel at dusk, framed
# as the game's panels are. The card carries no words: the front ends write them from
# engine/house_ads.cpp into the places marked here (class "ad-words"), in the player's language.
"""Pictures gaAD (the card, 600 x 880, drawn at canvas 60, 200), gaADbatu (the close button
once it can be pressed) and gaADwait (the place of the countdown before), 80 x 80 each."""
import ui_shapes as ui
from lib import Art

W, H = 600, 880
# Where the words go, in the card's own coordinates (engine/house_ads.cpp has them on the
# canvas, 60, 200 further on; tests/layout_test.cpp compares the two).
WORDS = {
    "badge": (24, 26, 128, 56),
    "title": (30, 104, 540, 112),
    "subtitle": (30, 716, 540, 56),
}
CLOSE = (500, 20, 80, 80)
POSTER = (30, 228, 540, 476)


def mark(a, name, box):
    x, y, w, h = box
    return (
        f'<rect class="ad-words" data-words="{name}" x="{x}" y="{y}" width="{w}" height="{h}" '
        'fill="none" stroke="none"/>'
    )


def sparkle(a, x, y, s):
    """A four-pointed glint: something new."""
    pts = []
    for i in range(8):
        r = s if i % 2 == 0 else s * 0.28
        dx, dy = [
            (0, -1),
            (0.7, -0.7),
            (1, 0),
            (0.7, 0.7),
            (0, 1),
            (-0.7, 0.7),
            (-1, 0),
            (-0.7, -0.7),
        ][i]
        pts.append((x + dx * r, y + dy * r))
    return a.poly(pts, "mustard", sw=2)


def sailboat(a, x, y, s):
    """A small sailing boat, hull's middle at (x, y)."""
    return (
        a.poly(
            [(x + 4 * s, y - 8 * s), (x + 4 * s, y - 70 * s), (x + 44 * s, y - 8 * s)],
            "paper",
            sw=2,
        )
        + a.poly(
            [(x - 2 * s, y - 8 * s), (x - 2 * s, y - 52 * s), (x - 30 * s, y - 8 * s)],
            "coral",
            sw=2,
        )
        + a.path(
            f"M{x - 46 * s},{y - 6 * s} L{x + 50 * s},{y - 6 * s} L{x + 36 * s},{y + 10 * s} "
            f"L{x - 34 * s},{y + 10 * s} Z",
            "navy",
            sw=2,
        )
    )


def poster(a):
    """The new hotel on its bay at sunset, a boat on the water and the boardwalk in front."""
    x, y, w, h = POSTER
    horizon = y + 292
    scene = [
        a.sky(x, y, w, horizon - y + 2, evening=True),
        a.sun(x + 160, horizon - 34, 38, evening=True),
        a.cloud(x + 120, y + 70, 1.1, 0.8),
        a.cloud(x + 390, y + 120, 0.8, 0.7),
        a.sea(x, horizon, w, y + h - horizon, evening=True),
        sailboat(a, x + 120, horizon + 44, 0.9),
        ui.hotel_building(a, x + 250, y + 410, 0.92, evening=True),
        # The studio's mark: a door with a knob hole and no knob, on the hotel's front.
        a.knob_hole(x + 250 + 0.92 * 115 + 14, y + 410 - 30, 5),
        ui.pier(a, x, y + 410, w, h - 410),
        a.plant(x + 505, y + 440, 0.9),
        sparkle(a, x + 228, y + 120, 22),
        sparkle(a, x + 500, y + 70, 16),
        sparkle(a, x + 214, y + 210, 12),
    ]
    clip = a.clip(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="20"/>')
    return (
        a.rect(x - 8, y - 8, w + 16, h + 16, "paper", r=26)
        + a.group(scene, clip=clip)
        + a.rect(x, y, w, h, "none", r=20, sw=3)
    )


def card():
    a = Art("day", "gaAD")
    body = a.grad([(0, "teal"), (1, "teal_dark")])
    out = [
        a.rect(2, 2, W - 4, H - 4, body, r=32),
        a.rect(14, 14, W - 28, H - 28, "none", r=24, sw=2, stroke="paper", op=0.35),
    ]
    bx, by, bw, bh = WORDS["badge"]
    out.append(a.rect(bx, by, bw, bh, "coral", r=bh / 2))
    out.append(poster(a))
    # Five stars under the poster: what players say of the studio's games.
    for i in range(5):
        out.append(ui.icon_star(a, W / 2 + (i - 2) * 56, 818, 44, "mustard"))
    for name, box in WORDS.items():
        out.append(mark(a, name, box))
    out.append(mark(a, "close", CLOSE))
    return a.doc(out, W, H)


def close_face(name, ready):
    a = Art("day", name)
    c = 40
    if ready:
        out = [ui.face(a, 4, 4, 72, 66, "coral", r=33), ui.icon_close(a, c, 37, 34, "white")]
    else:
        out = [
            a.circle(c, c, 34, "teal_dark", sw=3),
            a.circle(c, c, 27, "none", sw=2, stroke="paper", op=0.6),
        ]
    return a.doc(out, 80, 80)


def pictures():
    return {
        "gaAD": card(),
        "gaADbatu": close_face("gaADbatu", True),
        "gaADwait": close_face("gaADwait", False),
    }
