# The shared drawing library of every Knobless picture: palette, evening grade, primitives with
# the house outline, and the recurring shapes (doors, knobs, windows, lamps, lock symbols ...).
"""Drawing helpers shared by every picture generator (see docs/art.md).

An `Art` is one picture being drawn in one light ("day" or "evening"): colours are given by
palette name (or hex) and graded for the light, gradients and clip paths collect in its defs,
and `doc()` returns the finished SVG text. Every helper returns SVG text, so pictures are built
by joining strings. Output is deterministic: the same description gives the same bytes.
"""
import math
from xml.sax.saxutils import escape

PALETTE = {
    "line": "#4a2f23",
    "wall": "#f3e6cf",
    "wall_shade": "#e3cfae",
    "wainscot": "#d9b98f",
    "floor": "#c98f5a",
    "floor_dark": "#a86f42",
    "wood": "#b9794a",
    "wood_light": "#d69a63",
    "wood_dark": "#8c5533",
    "linen": "#fbf7ee",
    "teal": "#4f9c9a",
    "teal_dark": "#357572",
    "coral": "#e9765b",
    "mustard": "#e8b84a",
    "navy": "#2e4a6b",
    "metal": "#c3cad1",
    "metal_dark": "#7d8791",
    "brass": "#d9a441",
    "tile": "#e8f1f2",
    "tile_line": "#b9cfd3",
    "water": "#8fd3e8",
    "water_deep": "#3a9fc4",
    "sky_top": "#7cc4ea",
    "sky_low": "#dff3fb",
    "sea": "#3fa7cf",
    "sea_deep": "#2a7fa8",
    "dusk_top": "#6b4c9a",
    "dusk_mid": "#e0699a",
    "dusk_low": "#f7a65a",
    "glow": "#ffd98a",
    "paper": "#fffaf0",
    "ink": "#3b2a20",
    "white": "#ffffff",
    "black": "#1e1410",
    "dark": "#2b211c",
    "green": "#7bb36a",
    "green_dark": "#4f8a4a",
    "red": "#d8432f",
    "sand": "#ead7b0",
    "purple": "#8a6bb8",
    "pink": "#f2a7b8",
    "ice": "#dff4fb",
    "gold": "#f1c65a",
    "blue": "#3f7fd0",
    "yellow": "#f2cf3c",
    "lipstick": "#c8324a",
}

FONT = "Noto Sans CJK JP, Noto Sans, sans-serif"
# A lock's plate carries this class: the layout test centres the lock's cells on it.
LOCK_PLATE = 'class="lock-plate"'

# The fence lock's symbols, in the lock's cycling order (the start symbol "-" aside).
SYMBOLS = ["★", "●", "×", "▲", "＊", "♦︎", "■"]


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i : i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in rgb)


def mix(a, b, t):
    """Colour t of the way from a to b (hex in, hex out)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(c, k=0.82):
    """The shaded side of a surface: the same colour, darker and a touch warmer."""
    r, g, b = _rgb(c)
    return _hex((r * k + 6, g * k, b * k - 4))


def light_of(c, k=0.35):
    """The lit side of a surface."""
    return mix(c, "#fffdf6", k)


def grade(c):
    """The evening grade: warmer and dimmer, with shadows pushed toward purple."""
    r, g, b = _rgb(c)
    lum = (0.3 * r + 0.59 * g + 0.11 * b) / 255
    # highlights go amber, shadows go purple
    return _hex((r * 0.93 + 6, g * 0.76 + 4, b * 0.64 + 50 * (1 - lum)))


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


class Art:
    """One picture in one light."""

    def __init__(self, light="day", name="pic"):
        assert light in ("day", "evening")
        self.light = light
        self.evening = light == "evening"
        self.name = name
        self.defs = []
        self._n = 0

    # --- colours and defs -------------------------------------------------------------
    def c(self, colour):
        if colour is None or colour == "none":
            return "none"
        if colour.startswith("url("):
            return colour
        hexc = PALETTE.get(colour, colour)
        return grade(hexc) if self.evening else hexc

    def _id(self, kind):
        self._n += 1
        return f"{self.name}-{kind}{self._n}"

    def grad(self, stops, x1=0, y1=0, x2=0, y2=1, raw=False):
        """Linear gradient; stops are (offset, colour[, opacity]). Vertical by default."""
        gid = self._id("g")
        s = "".join(
            f'<stop offset="{fmt(st[0])}" stop-color="{st[1] if raw else self.c(st[1])}"'
            + (f' stop-opacity="{fmt(st[2])}"' if len(st) > 2 else "")
            + "/>"
            for st in stops
        )
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" '
            f'x2="{fmt(x2)}" y2="{fmt(y2)}">{s}</linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, raw=False):
        gid = self._id("r")
        s = "".join(
            f'<stop offset="{fmt(st[0])}" stop-color="{st[1] if raw else self.c(st[1])}"'
            + (f' stop-opacity="{fmt(st[2])}"' if len(st) > 2 else "")
            + "/>"
            for st in stops
        )
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" '
            f'r="{fmt(r)}">{s}</radialGradient>'
        )
        return f"url(#{gid})"

    def side(self, colour, k=0.82):
        """Left-lit surface: lit on the left, shaded on the right."""
        base = PALETTE.get(colour, colour)
        return self.grad([(0, light_of(base, 0.18)), (0.55, base), (1, shade(base, k))], 0, 0, 1, 0)

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f"url(#{cid})"

    # --- primitives ---------------------------------------------------------------------
    def _paint(self, fill, stroke, sw, opacity, extra):
        a = f' fill="{self.c(fill)}"'
        if stroke:
            a += (
                f' stroke="{self.c(stroke if isinstance(stroke, str) else "line")}"'
                f' stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"'
            )
        if opacity is not None:
            a += f' opacity="{fmt(opacity)}"'
        return a + (" " + extra if extra else "")

    def rect(self, x, y, w, h, fill="wall", r=0, stroke=True, sw=3, op=None, extra=""):
        rr = f' rx="{fmt(r)}"' if r else ""
        return (
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{rr}'
            + self._paint(fill, stroke, sw, op, extra)
            + "/>"
        )

    def circle(self, cx, cy, r, fill="wall", stroke=True, sw=3, op=None, extra=""):
        return (
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"'
            + self._paint(fill, stroke, sw, op, extra)
            + "/>"
        )

    def ellipse(self, cx, cy, rx, ry, fill="wall", stroke=True, sw=3, op=None, extra=""):
        return (
            f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"'
            + self._paint(fill, stroke, sw, op, extra)
            + "/>"
        )

    def path(self, d, fill="none", stroke=True, sw=3, op=None, extra=""):
        return f'<path d="{d}"' + self._paint(fill, stroke, sw, op, extra) + "/>"

    def poly(self, pts, fill="wall", stroke=True, sw=3, op=None, extra=""):
        p = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
        return f'<polygon points="{p}"' + self._paint(fill, stroke, sw, op, extra) + "/>"

    def line(self, x1, y1, x2, y2, colour="line", sw=3, op=None):
        o = f' opacity="{fmt(op)}"' if op is not None else ""
        return (
            f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" '
            f'stroke="{self.c(colour)}" stroke-width="{fmt(sw)}" stroke-linecap="round"{o}/>'
        )

    def text(
        self,
        x,
        y,
        s,
        size=40,
        fill="ink",
        anchor="middle",
        weight=700,
        extra="",
        stroke=None,
        sw=0,
        family=FONT,
    ):
        st = (
            f' stroke="{self.c(stroke)}" stroke-width="{fmt(sw)}" paint-order="stroke"'
            if stroke
            else ""
        )
        return (
            f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-size="{fmt(size)}" '
            f'font-weight="{weight}" text-anchor="{anchor}" fill="{self.c(fill)}"{st}'
            + (" " + extra if extra else "")
            + f">{escape(s)}</text>"
        )

    @staticmethod
    def group(body, transform=None, op=None, clip=None, gid=None):
        a = ""
        if gid:
            a += f' id="{gid}"'
        if transform:
            a += f' transform="{transform}"'
        if op is not None:
            a += f' opacity="{fmt(op)}"'
        if clip:
            a += f' clip-path="{clip}"'
        return f"<g{a}>" + "".join(body) + "</g>"

    def doc(self, body, w=720, h=720, background=None):
        bg = self.rect(0, 0, w, h, background, stroke=False) if background else ""
        defs = f'<defs>{"".join(self.defs)}</defs>' if self.defs else ""
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">' + defs + bg + "".join(body) + "</svg>\n"
        )

    # --- shadows and light --------------------------------------------------------------
    def shadow_rect(self, x, y, w, h, r=6, dx=8, dy=10, op=0.15):
        return self.rect(x + dx, y + dy, w, h, "line", r=r, stroke=False, op=op)

    def shadow_ellipse(self, cx, cy, rx, ry, op=0.15):
        return self.ellipse(cx, cy, rx, ry, "line", stroke=False, op=op)

    def glow(self, cx, cy, r, op=0.45, colour="glow"):
        """Lamp light: only in the evening (a warm radial halo)."""
        if not self.evening:
            return ""
        g = self.radial([(0, PALETTE[colour], op), (1, PALETTE[colour], 0)], raw=True)
        return self.circle(cx, cy, r, g, stroke=False)

    def vignette(self, w=720, h=720, op=0.35):
        g = self.radial([(0.55, "#000000", 0), (1, "#1b0f1f", op)], raw=True, r=0.75)
        return self.rect(0, 0, w, h, g, stroke=False)

    # --- the room shell -----------------------------------------------------------------
    def wall(self, x=0, y=0, w=720, h=560, colour="wall"):
        base = PALETTE.get(colour, colour)
        g = self.grad([(0, light_of(base, 0.25)), (0.6, base), (1, shade(base, 0.9))], 0, 0, 1, 0)
        return self.rect(x, y, w, h, g, stroke=False)

    def floor(self, y=560, h=160, w=720, x=0):
        out = [self.rect(x, y, w, h, self.grad([(0, "floor"), (1, "floor_dark")]), stroke=False)]
        # boards run toward the viewer: lines fanning from the eye point
        cx = x + w / 2
        for i in range(-6, 7):
            bx = cx + i * 60
            out.append(self.line(bx, y, cx + i * 95, y + h, "floor_dark", 2, 0.6))
        out.append(self.line(x, y + h * 0.45, x + w, y + h * 0.45, "floor_dark", 2, 0.35))
        return "".join(out)

    def skirting(self, y=560, w=720, x=0):
        return self.rect(x - 4, y - 22, w + 8, 22, "wood_dark", stroke=True, sw=3)

    def wainscot_band(self, y=420, h=140, w=720, x=0):
        return self.rect(x - 4, y, w + 8, h, "wainscot", stroke=False) + self.line(
            x, y, x + w, y, "line", 3
        )

    def ceiling_light(self, cx, y=0, w=160):
        out = [self.rect(cx - w / 2, y - 10, w, 26, "linen", r=10)]
        out.append(self.glow(cx, y + 20, w * 1.1, 0.35))
        return "".join(out)

    # --- recurring objects --------------------------------------------------------------
    def knob(self, x, y, r=16):
        g = self.radial(
            [(0, "#fff2c0"), (0.45, "brass"), (1, shade(PALETTE["brass"], 0.7))],
            cx=0.35,
            cy=0.35,
            r=0.7,
        )
        return (
            self.circle(x + 3, y + 4, r, "line", stroke=False, op=0.2)
            + self.circle(x, y, r * 0.7, "brass")
            + self.circle(x, y, r, g)
        )

    def knob_hole(self, x, y, r=16):
        return (
            self.circle(x, y, r * 1.5, "metal")
            + self.circle(x, y, r * 0.75, "dark", sw=2)
            + self.circle(x - r * 0.2, y - r * 0.2, r * 0.2, "metal_dark", stroke=False)
        )

    def keyhole(self, x, y, s=20, fill="dark"):
        return self.circle(x, y, s * 0.38, fill, stroke=False) + self.poly(
            [
                (x - s * 0.2, y),
                (x + s * 0.2, y),
                (x + s * 0.32, y + s * 0.85),
                (x - s * 0.32, y + s * 0.85),
            ],
            fill,
            stroke=False,
        )

    def door(self, x, y, w, h, knob=None, colour="wood", panels=True, glass=False):
        """A hotel door, frame included. knob: None, 'hole', 'knob', 'lock'."""
        out = [self.shadow_rect(x - 14, y - 14, w + 28, h + 14, r=4)]
        out.append(self.rect(x - 14, y - 14, w + 28, h + 14, "wood_dark", r=4))
        out.append(self.rect(x, y, w, h, self.side(colour)))
        if panels:
            m = w * 0.14
            ph = (h - 3 * m) / 2
            for i in range(2):
                out.append(
                    self.rect(
                        x + m,
                        y + m + i * (ph + m),
                        w - 2 * m,
                        ph,
                        light_of(PALETTE[colour], 0.08),
                        r=4,
                        sw=2,
                        op=0.9,
                    )
                )
        kx, ky = x + w * 0.83, y + h * 0.53
        out.append(self.door_fitting(kx, ky, knob, s=max(14, w * 0.07)))
        return "".join(out)

    def door_fitting(self, kx, ky, knob, s=16):
        if knob == "hole":
            return self.knob_hole(kx, ky, s)
        if knob == "knob":
            return self.knob_hole(kx, ky, s) + self.knob(kx, ky, s * 1.35)
        if knob == "lock":
            return self.rect(kx - s * 1.4, ky - s * 2.6, s * 2.8, s * 5.2, "metal", r=6) + "".join(
                self.rect(kx - s * 0.9, ky - s * 2.1 + i * s * 1.2, s * 1.8, s, "dark", r=2, sw=1.5)
                for i in range(4)
            )
        return ""

    def sky(self, x, y, w, h, evening=None):
        ev = self.evening if evening is None else evening
        if ev:
            g = self.grad(
                [(0, PALETTE["dusk_top"]), (0.55, PALETTE["dusk_mid"]), (1, PALETTE["dusk_low"])],
                raw=True,
            )
        else:  # a day sky; in an evening picture (a painting, a screen) it takes the grade
            g = self.grad([(0, PALETTE["sky_top"]), (1, PALETTE["sky_low"])])
        return self.rect(x, y, w, h, g, stroke=False)

    def sea(self, x, y, w, h, evening=None):
        ev = self.evening if evening is None else evening
        if ev:
            g = self.grad([(0, "#c56a8a"), (0.3, "#7a5a9a"), (1, "#3c3f78")], raw=True)
        else:
            g = self.grad([(0, PALETTE["sea"]), (1, PALETTE["sea_deep"])])
        out = [self.rect(x, y, w, h, g, stroke=False)]
        for i in range(4):
            yy = y + h * (0.2 + i * 0.2)
            for j in range(3):
                xx = x + w * (0.12 + j * 0.3 + (i % 2) * 0.12)
                out.append(self.line(xx, yy, xx + w * 0.12, yy, "#ffffff", 2, 0.45))
        return "".join(out)

    def sun(self, cx, cy, r, evening=None):
        ev = self.evening if evening is None else evening
        if ev:
            return self.circle(
                cx,
                cy,
                r * 2.2,
                self.radial([(0, "#ffd27a", 0.8), (1, "#ff9a5a", 0)], raw=True),
                stroke=False,
            ) + self.circle(cx, cy, r, "#ffb347", stroke=False, extra="")
        halo = self.radial([(0, "#fffbe0", 1), (0.4, "#fff3a8", 0.7), (1, "#fff3a8", 0)], raw=True)
        return self.circle(cx, cy, r * 2.6, halo, stroke=False) + self.circle(
            cx, cy, r, "#fff6c8", stroke=False
        )

    def cloud(self, cx, cy, s=1.0, op=0.9):
        c = "#fff4ea" if self.evening else "#ffffff"
        return self.group(
            [
                self.ellipse(cx, cy, 48 * s, 16 * s, c, stroke=False),
                self.circle(cx - 16 * s, cy - 10 * s, 18 * s, c, stroke=False),
                self.circle(cx + 12 * s, cy - 14 * s, 22 * s, c, stroke=False),
            ],
            op=op,
        )

    # The cruise ship, in its own units: bow to the left, waterline at 0, about 222 long and
    # 125 high to the mast top. Every picture of it -- a speck in a window, the binoculars' view,
    # its close-up -- is this one drawing scaled, so they show the same portholes, funnel, mast,
    # flag and hull marks.
    SHIP_PORTHOLES = [(-60 + i * 20, -49) for i in range(7)]
    SHIP_MAST = (-24, -82, -124)  # x, foot, top
    SHIP_MARK_X = [-84 + i * 38 for i in range(5)]  # each hull mark's shape centre
    SHIP_MARK_Y = -21

    def ship_point(self, x, y, s, px, py):
        """Where the ship's own point (px, py) lands when it is drawn at (x, y), scale s."""
        return x + px * s, y + py * s

    def ship(self, x, y, s=1.0):
        """The cruise ship with its waterline centre at (x, y), s times its own size. Its hull
        carries the lid lock's cipher (clues.ship_row): its numbers are written where they can
        be read (through the binoculars and closer, s >= 1.25), a stroke further off. Drawn in
        its own units under one transform; line widths are divided by s to stay in pixels."""
        import clues  # the cipher is drawn from the lock targets, which clues.py reads

        px = 1 / s  # one pixel in the ship's units
        sw = 3 * min(1, s * 0.8 + 0.2) * px
        out = [self.poly([(-110, -36), (112, -36), (100, 0), (-78, 0)], "white", sw=sw)]
        out.append(self.poly([(-86, -9), (103, -9), (100, 0), (-78, 0)], "navy", stroke=False))
        for k, (shape, number) in enumerate(clues.ship_row()):
            mx, my = self.SHIP_MARK_X[k], self.SHIP_MARK_Y
            mark = clues.outline_shape(self, shape, mx, my, 15, "navy", max(0.8 * px, 1.5))
            if s >= 1.25:
                mark += self.text(
                    mx + 10,
                    my + 5.5,
                    number,
                    15,
                    "navy",
                    anchor="start",
                    extra='class="clue-number"',
                )
            else:  # too far off to read: the writing shows as a stroke
                mark += self.line(mx + 11, my, mx + 26, my, "navy", max(0.8 * px, 5), 0.8)
            out.append(f'<g class="clue-mark" data-shape="{shape}">{mark}</g>')
        out.append(self.rect(-72, -62, 150, 26, "white", sw=sw))
        lit = "glow" if self.evening else "sky_top"
        for hx, hy in self.SHIP_PORTHOLES:
            out.append(
                self.circle(hx, hy, 4, lit, stroke=s >= 0.8, sw=sw * 0.6, extra='class="porthole"')
            )
        out.append(self.rect(-44, -82, 88, 20, "white", sw=sw))
        for i in range(4):
            out.append(self.rect(-36 + i * 20, -77, 12, 8, "navy", r=2, stroke=False, op=0.85))
        # the funnel: coral, a navy band at its top, the cruise line's fish in white
        out.append(self.rect(18, -108, 26, 26, "coral", sw=sw, extra='class="ship-funnel"'))
        out.append(self.rect(18, -108, 26, 6, "navy", stroke=False))
        if s >= 0.8:
            out.append(clues.fish_logo(self, 31, -94, 0.22, "white"))
        # the mast on the bridge, a navy flag with the same fish at its top
        mx, foot, top = self.SHIP_MAST
        out.append(
            '<g class="ship-mast">'
            + self.line(mx, foot, mx, top, "line", max(px, 2))
            + self.line(mx - 8, top + 12, mx + 8, top + 12, "line", max(px, 1.4))
            + "</g>"
        )
        out.append(self.rect(mx, top, 20, 12, "navy", sw=sw * 0.6, extra='class="ship-flag"'))
        if s >= 0.8:
            out.append(clues.fish_logo(self, mx + 10, top + 6, 0.16, "white"))
        return (
            f'<g class="ship" transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            + "".join(out)
            + "</g>"
        )

    def window(self, x, y, w, h, sun=None, ship=False, frame="white", bars=True):
        """A window onto sky and sea; the horizon sits at 55 % of its height."""
        inner = self.rect(x, y, w, h, "none", stroke=False)
        clip = self.clip(inner)
        hz = y + h * 0.55
        view = [self.sky(x, y, w, hz - y + 1), self.sea(x, hz, w, y + h - hz)]
        if sun:
            view.append(self.sun(*sun))
        view.append(self.cloud(x + w * 0.3, y + h * 0.18, 0.8))
        if ship:
            view.append(self.ship(x + w * 0.7, hz + 14, 0.35))
        out = [self.group(view, clip=clip)]
        # glass shine
        out.append(self.line(x + w * 0.12, y + h * 0.2, x + w * 0.3, y + h * 0.05, "white", 6, 0.4))
        out.append(self.rect(x, y, w, h, "none", sw=10, stroke=frame))
        out.append(self.rect(x - 5, y - 5, w + 10, h + 10, "none", sw=3))
        if bars:
            out.append(self.line(x + w / 2, y, x + w / 2, y + h, frame, 8))
        return "".join(out)

    def lamp(self, x, y, s=1.0):
        """Table lamp standing at (x, y); lit with a halo in the evening."""
        shade_c = "glow" if self.evening else "linen"
        out = [self.glow(x, y - 90 * s, 170 * s, 0.55)]
        out.append(self.rect(x - 6 * s, y - 60 * s, 12 * s, 60 * s, "brass", sw=2))
        out.append(self.ellipse(x, y, 34 * s, 9 * s, "wood_dark"))
        out.append(
            self.poly(
                [
                    (x - 30 * s, y - 58 * s),
                    (x + 30 * s, y - 58 * s),
                    (x + 46 * s, y - 120 * s) if False else (x + 20 * s, y - 118 * s),
                    (x - 20 * s, y - 118 * s),
                ],
                shade_c,
            )
        )
        return "".join(out)

    def plant(self, x, y, s=1.0):
        out = []
        for i, (dx, dy, rot) in enumerate(
            [(-22, -70, -30), (0, -88, 0), (22, -70, 30), (-12, -50, -55), (12, -50, 55)]
        ):
            out.append(
                self.ellipse(
                    x + dx * s,
                    y + dy * s,
                    12 * s,
                    30 * s,
                    "green" if i % 2 else "green_dark",
                    sw=2,
                    extra=f'transform="rotate({rot} {fmt(x + dx * s)} ' f'{fmt(y + dy * s)})"',
                )
            )
        out.append(
            self.poly(
                [
                    (x - 26 * s, y - 40 * s),
                    (x + 26 * s, y - 40 * s),
                    (x + 18 * s, y),
                    (x - 18 * s, y),
                ],
                "coral",
            )
        )
        return "".join(out)

    def snowflake(self, cx, cy, r, colour="navy", sw=None):
        """Three crossed strokes with small forks: "cold" without words."""
        sw = sw or max(2, r * 0.18)
        out = []
        for k in range(3):
            t = math.pi / 3 * k + math.pi / 2
            dx, dy = r * math.cos(t), r * math.sin(t)
            out.append(self.line(cx - dx, cy - dy, cx + dx, cy + dy, colour, sw))
            for end in (1, -1):
                ex, ey = cx + end * dx * 0.62, cy + end * dy * 0.62
                for turn in (0.6, -0.6):
                    u = t + (0 if end == 1 else math.pi) + math.pi + turn
                    out.append(
                        self.line(
                            ex,
                            ey,
                            ex + r * 0.32 * math.cos(u),
                            ey + r * 0.32 * math.sin(u),
                            colour,
                            sw * 0.8,
                        )
                    )
        return "".join(out)

    def turn_back_mark(self, cx, cy, r, colour="line", sw=6):
        """A circular arrow turning anticlockwise: "back to the start"."""
        a0, a1 = math.radians(-60), math.radians(210)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        head = [
            (x0 + r * 0.5, y0 - r * 0.05),
            (x0 - r * 0.05, y0 - r * 0.55),
            (x0 - r * 0.15, y0 + r * 0.2),
        ]
        return self.path(
            f"M{fmt(x1)},{fmt(y1)} A{fmt(r)},{fmt(r)} 0 1 1 {fmt(x0)},{fmt(y0)}",
            "none",
            stroke=colour,
            sw=sw,
        ) + self.poly(head, colour, stroke=False)

    def frame(self, x, y, w, h, inner=(), mat="linen"):
        out = [
            self.shadow_rect(x, y, w, h, 2, 6, 8),
            self.rect(x, y, w, h, "wood_dark", r=2),
            self.rect(x + 10, y + 10, w - 20, h - 20, mat, sw=2),
        ]
        out.extend(inner)
        return "".join(out)

    def box(self, x, y, w, h, colour="wood", lid_open=False, depth=24):
        base = PALETTE.get(colour, colour)
        out = [self.shadow_rect(x, y, w, h, 4)]
        if lid_open:
            out.append(
                self.poly(
                    [(x, y), (x + w, y), (x + w - 14, y - depth * 3.2), (x + 14, y - depth * 3.2)],
                    shade(base, 0.7),
                )
            )
            out.append(
                self.poly(
                    [
                        (x + 6, y + 2),
                        (x + w - 6, y + 2),
                        (x + w - 18, y + depth),
                        (x + 18, y + depth),
                    ],
                    "dark",
                    sw=2,
                )
            )
        else:
            out.append(
                self.poly(
                    [(x, y), (x + w, y), (x + w - 18, y - depth), (x + 18, y - depth)],
                    light_of(base, 0.2),
                )
            )
        out.append(self.rect(x, y, w, h, self.side(colour), r=4))
        return "".join(out)

    def tiles(self, x, y, w, h, size=60, colour="tile"):
        out = [self.rect(x, y, w, h, colour, stroke=False)]
        i = 0
        while i * size <= w:
            out.append(self.line(x + i * size, y, x + i * size, y + h, "tile_line", 2))
            i += 1
        j = 0
        while j * size <= h:
            out.append(self.line(x, y + j * size, x + w, y + j * size, "tile_line", 2))
            j += 1
        return "".join(out)

    def water(self, x, y, w, h, op=0.85, foam=False):
        g = self.grad([(0, "water"), (1, "water_deep")])
        out = [self.rect(x, y, w, h, g, stroke=False, op=op)]
        out.append(self.line(x, y, x + w, y, "white", 3, 0.7))
        for i in range(3):
            yy = y + 14 + i * 18
            if yy < y + h - 4:
                out.append(self.line(x + 30 + i * 50, yy, x + 110 + i * 50, yy, "white", 2, 0.5))
        if foam:
            for i in range(9):
                out.append(
                    self.circle(
                        x + 20 + i * (w - 40) / 8,
                        y + 2 - (i % 3) * 8,
                        16 + (i % 2) * 10,
                        "linen",
                        sw=2,
                    )
                )
        return "".join(out)

    def panel(self, x, y, w, h, colour="metal", r=14, extra=""):
        return (
            self.shadow_rect(x, y, w, h, r)
            + self.rect(x, y, w, h, self.side(colour), r=r, extra=extra)
            + self.rect(x + 10, y + 10, w - 20, h - 20, "none", r=max(2, r - 6), sw=2)
        )

    def screw(self, x, y, r=6):
        return self.circle(x, y, r, "metal", sw=2) + self.line(
            x - r * 0.6, y, x + r * 0.6, y, "line", 2
        )

    def digit_window(self, x, y, w=90, h=110):
        return self.rect(x, y, w, h, "linen", r=10, sw=3) + self.rect(
            x + 6, y + 6, w - 12, h * 0.35, "white", r=6, stroke=False, op=0.6
        )

    def up_button(self, x, y, w=90, h=70, colour="teal"):
        cx = x + w / 2
        return (
            self.rect(x, y + 5, w, h, shade(PALETTE[colour], 0.7), r=14)
            + self.rect(x, y, w, h, colour, r=14)
            + self.poly(
                [(cx - 18, y + h * 0.66), (cx + 18, y + h * 0.66), (cx, y + h * 0.3)],
                "white",
                stroke=False,
            )
        )

    def symbol(self, name, x, y, s=60, colour="ink"):
        """One of the lock symbols, centred at (x, y), about s wide."""
        r = s / 2
        if name == "★":
            pts = []
            for i in range(10):
                rr = r if i % 2 == 0 else r * 0.42
                a = -math.pi / 2 + i * math.pi / 5
                pts.append((x + rr * math.cos(a), y + rr * math.sin(a) + r * 0.06))
            return self.poly(pts, colour, stroke=False)
        if name == "●":
            return self.circle(x, y, r * 0.82, colour, stroke=False)
        if name == "×":
            return self.line(
                x - r * 0.7, y - r * 0.7, x + r * 0.7, y + r * 0.7, colour, s * 0.2
            ) + self.line(x + r * 0.7, y - r * 0.7, x - r * 0.7, y + r * 0.7, colour, s * 0.2)
        if name == "▲":
            return self.poly(
                [(x, y - r * 0.85), (x + r * 0.95, y + r * 0.75), (x - r * 0.95, y + r * 0.75)],
                colour,
                stroke=False,
            )
        if name == "＊":
            return "".join(
                self.line(
                    x - r * 0.8 * math.cos(a),
                    y - r * 0.8 * math.sin(a),
                    x + r * 0.8 * math.cos(a),
                    y + r * 0.8 * math.sin(a),
                    colour,
                    s * 0.14,
                )
                for a in (math.pi / 2, math.pi / 6, -math.pi / 6)
            )
        if name == "♦︎":
            return self.poly(
                [(x, y - r), (x + r * 0.7, y), (x, y + r), (x - r * 0.7, y)], colour, stroke=False
            )
        if name == "■":
            return self.rect(x - r * 0.75, y - r * 0.75, r * 1.5, r * 1.5, colour, stroke=False)
        if name == "-":
            return self.line(x - r * 0.6, y, x + r * 0.6, y, colour, s * 0.14)
        raise ValueError(f"unknown symbol {name!r}")

    def fish(self, x, y, s=1.0, colour="coral", facing=1):
        """A fish centred at (x, y), about 120*s long, facing right (1) or left (-1)."""
        f = facing
        body = self.ellipse(x, y, 45 * s, 26 * s, colour)
        tail = self.poly(
            [(x - f * 40 * s, y), (x - f * 70 * s, y - 24 * s), (x - f * 70 * s, y + 24 * s)],
            colour,
        )
        eye = self.circle(x + f * 24 * s, y - 6 * s, 5 * s, "line", stroke=False)
        fin = self.path(
            f"M{fmt(x - f * 5 * s)},{fmt(y - 24 * s)} Q{fmt(x + f * 5 * s)},"
            f"{fmt(y - 42 * s)} {fmt(x + f * 18 * s)},{fmt(y - 22 * s)}",
            colour,
            sw=2,
        )
        return tail + fin + body + eye

    def bird(self, x, y, s=1.0, pose="sit", key=None):
        """The rooftop bird: a round gull-like bird. pose 'sit' or 'fly'. key: colour of a key
        held in its beak, or None."""
        out = []
        if pose == "sit":
            out.append(self.line(x - 8 * s, y + 30 * s, x - 8 * s, y + 48 * s, "coral", 4 * s))
            out.append(self.line(x + 10 * s, y + 30 * s, x + 10 * s, y + 48 * s, "coral", 4 * s))
            out.append(self.ellipse(x, y, 44 * s, 36 * s, "white"))
            out.append(
                self.path(
                    f"M{fmt(x - 34 * s)},{fmt(y - 4 * s)} Q{fmt(x - 10 * s)},"
                    f"{fmt(y + 34 * s)} {fmt(x + 26 * s)},{fmt(y + 8 * s)}",
                    "metal",
                    sw=3,
                )
            )
        else:
            out.append(
                self.path(
                    f"M{fmt(x - 70 * s)},{fmt(y - 30 * s)} Q{fmt(x - 30 * s)},"
                    f"{fmt(y - 40 * s)} {fmt(x)},{fmt(y)} Q{fmt(x + 30 * s)},"
                    f"{fmt(y - 40 * s)} {fmt(x + 70 * s)},{fmt(y - 30 * s)} "
                    f"Q{fmt(x + 30 * s)},{fmt(y + 4 * s)} {fmt(x)},{fmt(y + 14 * s)} "
                    f"Q{fmt(x - 30 * s)},{fmt(y + 4 * s)} {fmt(x - 70 * s)},"
                    f"{fmt(y - 30 * s)} Z",
                    "white",
                )
            )
            out.append(self.ellipse(x, y + 4 * s, 30 * s, 20 * s, "white"))
        hx, hy = x + 30 * s, y - 30 * s
        out.append(self.circle(hx, hy, 22 * s, "white"))
        out.append(
            self.poly(
                [(hx + 16 * s, hy - 4 * s), (hx + 42 * s, hy + 2 * s), (hx + 16 * s, hy + 8 * s)],
                "mustard",
                sw=2,
            )
        )
        out.append(self.circle(hx + 6 * s, hy - 6 * s, 4 * s, "line", stroke=False))
        if key:
            out.append(self.key(hx + 40 * s, hy + 14 * s, 0.5 * s, key))
        return "".join(out)

    def key(self, x, y, s=1.0, colour="brass"):
        """A key with its bow at (x, y), pointing right, about 130*s long."""
        return (
            self.circle(x, y, 22 * s, colour, sw=3)
            + self.circle(x, y, 9 * s, "none", sw=3)
            + self.rect(x + 20 * s, y - 6 * s, 100 * s, 12 * s, colour, r=4 * s, sw=3)
            + self.rect(x + 90 * s, y + 4 * s, 10 * s, 18 * s, colour, sw=3)
            + self.rect(x + 106 * s, y + 4 * s, 10 * s, 12 * s, colour, sw=3)
        )

    def paper(self, x, y, w, h, angle=0, fill="paper", body=()):
        cx, cy = x + w / 2, y + h / 2
        inner = [
            self.shadow_rect(x, y, w, h, 2, 6, 8, 0.18),
            self.path(
                f"M{fmt(x)},{fmt(y)} L{fmt(x + w - 26)},{fmt(y)} L{fmt(x + w)},"
                f"{fmt(y + 26)} L{fmt(x + w)},{fmt(y + h)} L{fmt(x)},{fmt(y + h)} Z",
                fill,
            ),
            self.path(
                f"M{fmt(x + w - 26)},{fmt(y)} L{fmt(x + w - 26)},{fmt(y + 26)} "
                f"L{fmt(x + w)},{fmt(y + 26)}",
                shade(PALETTE["paper"], 0.9),
                sw=2,
            ),
        ]
        inner.extend(body)
        return self.group(
            inner, transform=f"rotate({fmt(angle)} {fmt(cx)} {fmt(cy)})" if angle else None
        )

    def button(self, x, y, w, h, label, colour="teal", size=None, text_colour="white"):
        base = PALETTE.get(colour, colour)
        size = size or h * 0.45
        return (
            self.rect(x, y + 4, w, h, shade(base, 0.7), r=18)
            + self.rect(x, y, w, h, colour, r=18)
            + self.text(x + w / 2, y + h / 2 + size * 0.36, label, size, text_colour)
        )


def box_lock_grid(a, x, y, cell, gap, pattern, frame=True):
    """The box lock's eight cells as a 2 x 4 grid read like text (cells 1-4 on top, 5-8
    below), filled with `pattern` ("white"/"black" per cell) -- shared by the lock panel and by
    every clue that reveals it."""
    out = []
    if frame:
        w = 4 * cell + 3 * gap + 2 * gap
        h = 2 * cell + gap + 2 * gap
        out.append(a.rect(x - gap, y - gap, w, h, "metal_dark", r=10))
    for k in range(8):
        col, row = k % 4, k // 4
        fill = "#ffffff" if pattern[k] == "white" else "#1e1410"
        out.append(
            a.rect(
                x + col * (cell + gap),
                y + row * (cell + gap),
                cell,
                cell,
                fill,
                r=4,
                extra="" if True else "",
            )
        )
    return "".join(out)
