# Shapes of the pictures around the rooms: text fitting, panels, button faces, small icons and
# the outdoor harbour scenery that the title, opening and ending share.
"""Reusable drawing for the item and interface pictures, on top of lib.Art (docs/art.md).

Text is fitted by an estimate of its width in Noto Sans CJK Bold (CJK glyphs one em, Latin
letters a little over half an em), so a line never runs out of its box on any renderer.
"""
import math
from xml.sax.saxutils import escape

from lib import FONT, PALETTE, Art, fmt, light_of, shade

FONTS = {
    "ja": "Noto Sans CJK JP, Noto Sans, sans-serif",
    "en": FONT,
    "zh": "Noto Sans CJK SC, Noto Sans CJK JP, sans-serif",
    "ko": "Noto Sans CJK KR, Noto Sans CJK JP, sans-serif",
}
LANGS = ("ja", "en", "zh", "ko")


def em_width(s):
    """Width of s in ems, a little generous so fitted text keeps a margin."""
    w = 0.0
    for ch in s:
        o = ord(ch)
        if o >= 0x2E80 or 0xFF00 <= o <= 0xFFEF:
            w += 1.0
        elif o >= 0x2190:  # arrows, shapes, symbols
            w += 1.0
        elif ch == " ":
            w += 0.26
        elif ch in "iIl.,:;!|'":
            w += 0.3
        elif ch in "mwMW":
            w += 0.9
        elif ch.isupper():
            w += 0.7
        else:
            w += 0.58
    return w


def fit(s, size, width):
    """The largest font size up to `size` at which s fits in `width`."""
    need = em_width(s) * size
    return size if need <= width else max(10, math.floor(size * width / need))


def text(
    a,
    x,
    y,
    s,
    size,
    fill="ink",
    lang="ja",
    width=None,
    anchor="middle",
    weight=700,
    stroke=None,
    sw=0,
    op=None,
):
    """One line of text; with `width` the size shrinks until the line fits."""
    if width:
        size = fit(s, size, width)
    st = (
        f' stroke="{a.c(stroke)}" stroke-width="{fmt(sw)}" stroke-linejoin="round" '
        f'paint-order="stroke"'
        if stroke
        else ""
    )
    o = f' opacity="{fmt(op)}"' if op is not None else ""
    return (
        f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{FONTS[lang]}" '
        f'font-size="{fmt(size)}" font-weight="{weight}" text-anchor="{anchor}" '
        f'fill="{a.c(fill)}"{st}{o}>{escape(s)}</text>'
    )


def lines(a, x, y, rows, size, fill="ink", lang="ja", width=None, gap=1.45, anchor="middle"):
    """Several lines, the first baseline at y, one common size that fits the widest."""
    if width:
        size = min(fit(r, size, width) for r in rows if r) if any(rows) else size
    return "".join(
        text(a, x, y + i * size * gap, r, size, fill, lang, anchor=anchor)
        for i, r in enumerate(rows)
        if r
    )


def mask(a, keep, cut):
    """A mask showing `keep` shapes minus `cut` shapes (both SVG text, drawn white / black)."""
    mid = a._id("m")
    a.defs.append(
        f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-2000" y="-2000" '
        f'width="4000" height="4000"><g fill="#fff">{keep}</g>'
        f'<g fill="#000">{cut}</g></mask>'
    )
    return f"url(#{mid})"


def masked(body, m):
    return f'<g mask="{m}">' + "".join(body) + "</g>"


def place(body, x, y, s=1.0, rot=0):
    t = f"translate({fmt(x)} {fmt(y)})"
    if rot:
        t += f" rotate({fmt(rot)})"
    if s != 1:
        t += f" scale({fmt(s)})"
    return Art.group(body, transform=t)


# --- panels and button faces ---------------------------------------------------------------


def panel(a, x, y, w, h, fill="paper", r=24, sw=3):
    """A UI panel: paper with the house outline and a soft cast shadow."""
    return a.rect(x + 6, y + 8, w, h, "line", r=r, stroke=False, op=0.22) + a.rect(
        x, y, w, h, fill, r=r, sw=sw
    )


def face(a, x, y, w, h, colour="teal", r=18, sw=3):
    """A button's face without text: a lit top, a darker bottom edge, the house outline."""
    base = PALETTE.get(colour, colour)
    g = a.grad([(0, light_of(base, 0.22)), (0.5, base), (1, shade(base, 0.9))])
    return (
        a.rect(x, y + 6, w, h, shade(base, 0.68), r=r, sw=sw)
        + a.rect(x, y, w, h, g, r=r, sw=sw)
        + a.rect(
            x + r * 0.6, y + 5, w - r * 1.2, h * 0.18, "#ffffff", r=h * 0.09, stroke=False, op=0.25
        )
    )


def text_button(a, x, y, w, h, label, lang, colour="teal", size=None, fill="white", icon=None):
    """A button face with one line of text (and an optional icon drawn left of it)."""
    size = size or h * 0.42
    out = [face(a, x, y, w, h, colour)]
    tx, tw = x + w / 2, w - 36
    if icon:
        isz = h * 0.5
        out.append(icon(a, x + 24 + isz / 2, y + h / 2, isz, fill))
        tx, tw = x + 24 + isz + (w - 24 - isz) / 2, w - isz - 48
    out.append(text(a, tx, y + h / 2 + size * 0.36, label, size, fill, lang, width=tw))
    return "".join(out)


def tile_button(a, x, y, w, h, label, lang, icon, colour="teal", fill="white", icon_fill=None):
    """A square-ish button: icon above, a short word below."""
    size = min(h * 0.24, 28)
    out = [face(a, x, y, w, h, colour)]
    out.append(icon(a, x + w / 2, y + h * 0.38, h * 0.4, icon_fill or fill))
    out.append(text(a, x + w / 2, y + h * 0.83, label, size, fill, lang, width=w - 20))
    return "".join(out)


# --- small icons, centred at (x, y), about s across ----------------------------------------


def icon_star(a, x, y, s, fill="white"):
    r = s / 2
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        ang = -math.pi / 2 + i * math.pi / 5
        pts.append((x + rr * math.cos(ang), y + rr * math.sin(ang) + r * 0.08))
    return a.poly(pts, fill, sw=2)


def icon_globe(a, x, y, s, fill="white"):
    r = s / 2
    return (
        a.circle(x, y, r, fill, sw=2)
        + a.ellipse(x, y, r * 0.45, r, "none", sw=2)
        + a.line(x - r, y, x + r, y, "line", 2)
        + a.path(
            f"M{fmt(x - r * 0.86)},{fmt(y - r * 0.5)} Q{fmt(x)},{fmt(y - r * 0.3)} "
            f"{fmt(x + r * 0.86)},{fmt(y - r * 0.5)}",
            sw=2,
        )
        + a.path(
            f"M{fmt(x - r * 0.86)},{fmt(y + r * 0.5)} Q{fmt(x)},{fmt(y + r * 0.3)} "
            f"{fmt(x + r * 0.86)},{fmt(y + r * 0.5)}",
            sw=2,
        )
    )


def icon_games(a, x, y, s, fill="white"):
    """Three stacked cards: 'more games'."""
    r = s / 2
    out = []
    for i, dx in enumerate((-0.35, 0, 0.35)):
        cx = x + dx * r
        out.append(
            a.rect(
                cx - r * 0.42,
                y - r * 0.62 + abs(dx) * r * 0.3,
                r * 0.84,
                r * 1.24,
                fill,
                r=4,
                sw=2,
                extra=f'transform="rotate({fmt(dx * 40)} {fmt(cx)} {fmt(y)})"',
            )
        )
    out.append(icon_star(a, x, y + r * 0.05, r * 0.7, "coral"))
    return "".join(out)


def icon_note(a, x, y, s, fill="white"):
    r = s / 2
    return (
        a.ellipse(x - r * 0.42, y + r * 0.55, r * 0.34, r * 0.26, fill, sw=2)
        + a.ellipse(x + r * 0.5, y + r * 0.4, r * 0.34, r * 0.26, fill, sw=2)
        + a.path(
            f"M{fmt(x - r * 0.12)},{fmt(y + r * 0.5)} L{fmt(x - r * 0.12)},"
            f"{fmt(y - r * 0.7)} L{fmt(x + r * 0.8)},{fmt(y - r * 0.9)} "
            f"L{fmt(x + r * 0.8)},{fmt(y + r * 0.35)}",
            sw=max(3, s * 0.08),
        )
        + a.line(x - r * 0.12, y - r * 0.42, x + r * 0.8, y - r * 0.62, "line", max(3, s * 0.1))
    )


def icon_phone(a, x, y, s, fill="white"):
    """A telephone handset lying diagonally."""
    r = s / 2
    d = (
        f"M{fmt(x - r * 0.9)},{fmt(y - r * 0.45)} Q{fmt(x - r * 0.95)},{fmt(y - r * 0.85)} "
        f"{fmt(x - r * 0.55)},{fmt(y - r * 0.9)} L{fmt(x - r * 0.3)},{fmt(y - r * 0.55)} "
        f"L{fmt(x - r * 0.5)},{fmt(y - r * 0.3)} Q{fmt(x - r * 0.2)},{fmt(y + r * 0.2)} "
        f"{fmt(x + r * 0.3)},{fmt(y + r * 0.5)} L{fmt(x + r * 0.55)},{fmt(y + r * 0.3)} "
        f"L{fmt(x + r * 0.9)},{fmt(y + r * 0.55)} Q{fmt(x + r * 0.85)},{fmt(y + r * 0.95)} "
        f"{fmt(x + r * 0.45)},{fmt(y + r * 0.9)} Q{fmt(x - r * 0.6)},{fmt(y + r * 0.4)} Z"
    )
    return a.path(d, fill, sw=2)


def icon_close(a, x, y, s, fill="white"):
    r = s / 2
    return a.line(x - r * 0.6, y - r * 0.6, x + r * 0.6, y + r * 0.6, fill, s * 0.2) + a.line(
        x + r * 0.6, y - r * 0.6, x - r * 0.6, y + r * 0.6, fill, s * 0.2
    )


def icon_back(a, x, y, s, fill="white"):
    r = s / 2
    return a.path(
        f"M{fmt(x + r * 0.7)},{fmt(y + r * 0.6)} L{fmt(x + r * 0.7)},{fmt(y)} "
        f"Q{fmt(x + r * 0.7)},{fmt(y - r * 0.5)} {fmt(x + r * 0.1)},{fmt(y - r * 0.5)} "
        f"L{fmt(x - r * 0.5)},{fmt(y - r * 0.5)}",
        stroke=fill,
        sw=s * 0.16,
    ) + a.poly(
        [(x - r * 0.85, y - r * 0.5), (x - r * 0.35, y - r * 0.9), (x - r * 0.35, y - r * 0.1)],
        fill,
        stroke=False,
    )


def icon_home(a, x, y, s, fill="white"):
    r = s / 2
    return (
        a.poly(
            [(x - r * 0.85, y - r * 0.05), (x, y - r * 0.85), (x + r * 0.85, y - r * 0.05)],
            fill,
            sw=2,
        )
        + a.rect(x - r * 0.6, y - r * 0.1, r * 1.2, r * 0.95, fill, sw=2)
        + a.rect(x - r * 0.18, y + r * 0.3, r * 0.36, r * 0.55, "line", stroke=False)
    )


def icon_book(a, x, y, s, fill="white"):
    r = s / 2
    return a.path(
        f"M{fmt(x)},{fmt(y - r * 0.6)} Q{fmt(x - r * 0.5)},{fmt(y - r * 0.85)} "
        f"{fmt(x - r * 0.95)},{fmt(y - r * 0.6)} "
        f"L{fmt(x - r * 0.95)},{fmt(y + r * 0.7)} "
        f"Q{fmt(x - r * 0.5)},{fmt(y + r * 0.45)} {fmt(x)},{fmt(y + r * 0.7)} Z",
        fill,
        sw=2,
    ) + a.path(
        f"M{fmt(x)},{fmt(y - r * 0.6)} Q{fmt(x + r * 0.5)},{fmt(y - r * 0.85)} "
        f"{fmt(x + r * 0.95)},{fmt(y - r * 0.6)} L{fmt(x + r * 0.95)},"
        f"{fmt(y + r * 0.7)} Q{fmt(x + r * 0.5)},{fmt(y + r * 0.45)} {fmt(x)},"
        f"{fmt(y + r * 0.7)} Z",
        fill,
        sw=2,
    )


def icon_finger(a, x, y, s, fill="white"):
    """A pointing hand tapping, with a small burst where it touches."""
    r = s / 2
    out = []
    for k in range(5):
        ang = math.pi * (1.1 + k * 0.2)
        out.append(
            a.line(
                x - r * 0.35 + r * 0.45 * math.cos(ang),
                y - r * 0.55 + r * 0.45 * math.sin(ang),
                x - r * 0.35 + r * 0.7 * math.cos(ang),
                y - r * 0.55 + r * 0.7 * math.sin(ang),
                "coral",
                max(2, s * 0.05),
            )
        )
    out.append(
        a.path(
            f"M{fmt(x - r * 0.45)},{fmt(y - r * 0.5)} L{fmt(x - r * 0.45)},"
            f"{fmt(y + r * 0.2)} Q{fmt(x - r * 0.75)},{fmt(y + r * 0.05)} "
            f"{fmt(x - r * 0.7)},{fmt(y + r * 0.35)} L{fmt(x - r * 0.25)},"
            f"{fmt(y + r * 0.95)} L{fmt(x + r * 0.55)},{fmt(y + r * 0.95)} "
            f"Q{fmt(x + r * 0.75)},{fmt(y + r * 0.4)} {fmt(x + r * 0.6)},"
            f"{fmt(y + r * 0.05)} Q{fmt(x + r * 0.3)},{fmt(y - r * 0.15)} "
            f"{fmt(x - r * 0.25)},{fmt(y - r * 0.05)} L{fmt(x - r * 0.25)},"
            f"{fmt(y - r * 0.5)} Q{fmt(x - r * 0.35)},{fmt(y - r * 0.68)} "
            f"{fmt(x - r * 0.45)},{fmt(y - r * 0.5)} Z",
            fill,
            sw=2,
        )
    )
    return "".join(out)


def icon_save(a, x, y, s, fill="white"):
    """A check mark in a circle: saved."""
    r = s / 2
    return a.circle(x, y, r * 0.9, fill, sw=2) + a.path(
        f"M{fmt(x - r * 0.45)},{fmt(y)} L{fmt(x - r * 0.1)},{fmt(y + r * 0.35)} "
        f"L{fmt(x + r * 0.5)},{fmt(y - r * 0.35)}",
        stroke="teal",
        sw=s * 0.12,
    )


def tri(a, x, y, s, direction, fill="white"):
    """A solid triangle pointing 'left', 'right', 'down' or 'up'."""
    r = s / 2
    pts = {
        "left": [(x - r, y), (x + r * 0.7, y - r), (x + r * 0.7, y + r)],
        "right": [(x + r, y), (x - r * 0.7, y - r), (x - r * 0.7, y + r)],
        "down": [(x, y + r), (x - r, y - r * 0.7), (x + r, y - r * 0.7)],
        "up": [(x, y - r), (x - r, y + r * 0.7), (x + r, y + r * 0.7)],
    }[direction]
    return a.poly(pts, fill, sw=2)


# --- outdoor scenery shared by the title, the opening and the end --------------------------


def harbour(a, w, h, horizon, evening=False, ship_x=None, ship_s=1.0, hotel=True):
    """Sky, sun, sea to the horizon, a pier and the hotel; returns SVG text."""
    out = [a.sky(0, 0, w, horizon + 2, evening=evening)]
    if evening:
        out.append(a.sun(w * 0.72, horizon - 30, 46, evening=True))
    else:
        out.append(a.sun(w * 0.18, horizon * 0.28, 40, evening=False))
    for cx, cy, s in (
        (w * 0.62, horizon * 0.22, 1.3),
        (w * 0.3, horizon * 0.48, 0.9),
        (w * 0.86, horizon * 0.55, 0.8),
    ):
        out.append(a.cloud(cx, cy, s, 0.85))
    out.append(a.sea(0, horizon, w, h - horizon, evening=evening))
    if ship_x is not None:
        out.append(a.ship(ship_x, horizon + 40 * ship_s, ship_s))
    if hotel:
        out.append(hotel_building(a, w - 250, horizon + 60, 1.0, evening))
    return "".join(out)


def hotel_building(a, x, base, s=1.0, evening=False):
    """The seaside hotel: a cream block with teal awnings and rows of windows; base = ground."""
    bw, bh = 230 * s, 330 * s
    top = base - bh
    wall = a.side("wall")
    out = [
        a.shadow_rect(x, top, bw, bh, 6),
        a.rect(x, top, bw, bh, wall, r=6),
        a.rect(x - 10 * s, top - 24 * s, bw + 20 * s, 28 * s, "coral", r=6),
    ]
    lit = "glow" if evening else "sky_low"
    for row in range(5):
        for col in range(4):
            wx = x + 20 * s + col * 52 * s
            wy = top + 26 * s + row * 52 * s
            out.append(a.rect(wx, wy, 32 * s, 34 * s, lit, r=4, sw=2))
            out.append(a.rect(wx - 4 * s, wy - 6 * s, 40 * s, 8 * s, "teal", r=3, sw=2))
    out.append(a.rect(x + bw / 2 - 28 * s, base - 62 * s, 56 * s, 62 * s, "wood", r=6))
    return "".join(out)


def pier(a, x, y, w, h):
    """Wooden boardwalk seen from the front: planks and posts."""
    out = [a.rect(x, y, w, h, a.grad([(0, "wood_light"), (1, "wood_dark")]), stroke=False)]
    for i in range(1, 8):
        yy = y + h * (i / 8) ** 1.3
        out.append(a.line(x, yy, x + w, yy, "wood_dark", 2, 0.7))
    out.append(a.line(x, y, x + w, y, "line", 3))
    return "".join(out)


def guest(a, x, y, s=1.0, pose="stand", evening=False):
    """The player character: a traveller in a striped shirt and a straw hat, feet at (x, y)."""
    out = []
    shirt = a.grad([(0, "white"), (1, "sky_low")], 0, 0, 1, 0)
    out.append(a.shadow_ellipse(x + 10 * s, y + 4 * s, 60 * s, 12 * s))
    # legs and shoes
    out.append(a.rect(x - 30 * s, y - 120 * s, 26 * s, 118 * s, "navy", r=6 * s))
    out.append(a.rect(x + 4 * s, y - 120 * s, 26 * s, 118 * s, "navy", r=6 * s))
    out.append(a.ellipse(x - 20 * s, y - 4 * s, 22 * s, 10 * s, "wood_dark"))
    out.append(a.ellipse(x + 20 * s, y - 4 * s, 22 * s, 10 * s, "wood_dark"))
    # body
    out.append(a.rect(x - 44 * s, y - 250 * s, 88 * s, 140 * s, shirt, r=22 * s))
    for i in range(4):
        out.append(
            a.line(
                x - 40 * s,
                y - 225 * s + i * 30 * s,
                x + 40 * s,
                y - 225 * s + i * 30 * s,
                "teal",
                5 * s,
                0.7,
            )
        )
    # arms
    if pose == "wave":
        out.append(
            a.path(
                f"M{fmt(x + 40 * s)},{fmt(y - 235 * s)} Q{fmt(x + 90 * s)},"
                f"{fmt(y - 260 * s)} {fmt(x + 96 * s)},{fmt(y - 320 * s)}",
                stroke="line",
                sw=24 * s,
            )
        )
        out.append(
            a.path(
                f"M{fmt(x + 40 * s)},{fmt(y - 235 * s)} Q{fmt(x + 90 * s)},"
                f"{fmt(y - 260 * s)} {fmt(x + 96 * s)},{fmt(y - 320 * s)}",
                stroke="#f2c9a0",
                sw=18 * s,
            )
        )
        out.append(a.circle(x + 96 * s, y - 326 * s, 12 * s, "#f2c9a0", sw=2))
    else:
        out.append(a.rect(x + 36 * s, y - 240 * s, 20 * s, 100 * s, "#f2c9a0", r=10 * s, sw=2))
    out.append(a.rect(x - 56 * s, y - 240 * s, 20 * s, 100 * s, "#f2c9a0", r=10 * s, sw=2))
    # head and hat
    out.append(a.circle(x, y - 290 * s, 40 * s, "#f6d2ac"))
    out.append(a.circle(x + 14 * s, y - 294 * s, 4 * s, "line", stroke=False))
    out.append(a.circle(x - 10 * s, y - 294 * s, 4 * s, "line", stroke=False))
    out.append(
        a.path(
            f"M{fmt(x - 8 * s)},{fmt(y - 272 * s)} Q{fmt(x + 3 * s)},"
            f"{fmt(y - 264 * s)} {fmt(x + 14 * s)},{fmt(y - 272 * s)}",
            sw=2.5 * s,
        )
    )
    out.append(a.ellipse(x, y - 322 * s, 70 * s, 14 * s, "mustard"))
    out.append(
        a.path(
            f"M{fmt(x - 36 * s)},{fmt(y - 324 * s)} Q{fmt(x - 34 * s)},"
            f"{fmt(y - 368 * s)} {fmt(x)},{fmt(y - 368 * s)} Q{fmt(x + 34 * s)},"
            f"{fmt(y - 368 * s)} {fmt(x + 36 * s)},{fmt(y - 324 * s)} Z",
            "mustard",
        )
    )
    out.append(a.rect(x - 36 * s, y - 338 * s, 72 * s, 10 * s, "coral", stroke=False))
    return "".join(out)


def tap_hint(a, x, y, label, lang, size=30):
    """The little 'tap to go on' tag at the bottom right of a story page, centred on y."""
    w = em_width(label) * size + 80
    h = size + 30
    return (
        a.rect(x - w, y - h / 2, w, h, "teal", r=h / 2, sw=3)
        + text(a, x - w / 2 - 14, y + size * 0.36, label, size, "white", lang)
        + tri(a, x - 30, y, size * 0.55, "right", "white")
    )
