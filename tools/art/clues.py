# The clue pictures, drawn from the lock targets in assets/puzzles.json so a picture can never
# disagree with its lock; elements that carry a clue are tagged for tests/picture_clue_test.cpp.
"""Clue drawings. Each lock's target is read and checked here once; the room modules call the
drawing helpers (`fish_decoration`, `shelf_jars`, ...) so a clue looks the same in every view
that shows it. Tags: class="clue-…" on the elements a player reads."""
import json
import math
import os

from lib import Art, PALETTE, fmt, light_of, shade

HERE = os.path.dirname(os.path.abspath(__file__))
PUZZLES = os.path.join(HERE, '..', '..', 'assets', 'puzzles.json')


def load_puzzles():
    with open(PUZZLES, encoding='utf-8') as f:
        return json.load(f)


P = load_puzzles()

# Meter k's fish colour, left to right; the meter panel uses the same colours.
FISH_COLOURS = ['red', 'blue', 'yellow', 'green', 'purple']


def meter_targets():
    t = P['meter_lock']
    if len(t) != 5 or any(v not in range(1, 6) for v in t):
        raise SystemExit(f'clues: meter_lock must be five values 1-5, not {t}')
    return t


def safe_turns():
    """The fourteen turns of the safe in their four groups, 'R'/'L', decoded from the file's
    checkpoints and tokens (which must agree with each other)."""
    d = P['safe_dial']

    def dirs(s, n, what):
        if len(s) != n or any(ch not in '12' for ch in s):
            raise SystemExit(f'clues: safe_dial {what} must be {n} turns of 1/2, not {s!r}')
        return ['R' if ch == '1' else 'L' for ch in s]

    first = dirs(str(d['first_checkpoint']), 6, 'first_checkpoint')
    second_s, token1 = str(d['second_checkpoint']), str(d['first_token'])
    final_s, token2 = str(d['final_value']), str(d['second_token'])
    if len(token1) != 1 or not second_s.startswith(token1):
        raise SystemExit('clues: second_checkpoint must start with first_token')
    if len(token2) != 1 or not final_s.startswith(token2):
        raise SystemExit('clues: final_value must start with second_token')
    second = dirs(second_s[1:], 3, 'second_checkpoint')
    third = dirs(final_s[1:], 4, 'final_value')
    last = dirs(str(d['last_direction']), 1, 'last_direction')
    return [first, second, third, last]


def door_digits():
    t = P['door_lock']
    if len(t) != 4 or any(v not in range(10) for v in t):
        raise SystemExit(f'clues: door_lock must be four digits, not {t}')
    return t


FENCE_SYMBOLS = ['★', '●', '×', '▲', '＊', '♦︎', '■']


def fence_targets():
    t = P['fence_lock']
    if len(t) != 6 or any(s not in FENCE_SYMBOLS for s in t):
        raise SystemExit(f'clues: fence_lock must be six of {FENCE_SYMBOLS}, not {t}')
    return t


# Letters with closed areas; every other capital has none.
HOLES = {'A': 1, 'B': 2, 'D': 1, 'O': 1, 'P': 1, 'Q': 1, 'R': 1}
# Seaside words, preferred first for each count of holes.
WORDS = ['PORT', 'SAIL', 'RADAR', 'SUN', 'BOAT', 'SHORE', 'ROPE', 'SEA', 'SAND', 'SKY', 'MAST',
         'DOCK', 'PADDLE', 'SHELL', 'BOARD', 'SEABOARD', 'PARABOLA']
BOX_POSITIONS = ['A1', 'A2', 'B1', 'B2', 'C1', 'C2']


def holes(word):
    return sum(HOLES.get(ch, 0) for ch in word)


# The letter panel's key: a letter with its closed areas filled, and their count. B and P are
# not their place in the alphabet and E has none, so the key reads only one way.
KEY_LETTERS = ['B', 'P', 'E']


def _key_glyph(a, letter, x, y, h, colour):
    """A sign-painted capital, top-left (x, y), h tall: its closed areas are filled shapes
    (class clue-area) so the key shows what is counted."""
    w, sw = h * 0.66, h * 0.13
    area = 'class="clue-area"'
    if letter == 'B':
        m, r1, r2 = y + h * 0.48, h * 0.24, h * 0.26
        top = (f'M{fmt(x)},{fmt(y)} L{fmt(x + w - r1)},{fmt(y)} A{fmt(r1)},{fmt(r1)} 0 0 1 '
               f'{fmt(x + w - r1)},{fmt(m)} L{fmt(x)},{fmt(m)} Z')
        low = (f'M{fmt(x)},{fmt(m)} L{fmt(x + w + 4 - r2)},{fmt(m)} A{fmt(r2)},{fmt(r2)} 0 0 1 '
               f'{fmt(x + w + 4 - r2)},{fmt(y + h)} L{fmt(x)},{fmt(y + h)} Z')
        return (a.path(top, colour, stroke='ink', sw=sw, extra=area)
                + a.path(low, colour, stroke='ink', sw=sw, extra=area))
    if letter == 'P':
        m, r = y + h * 0.56, h * 0.28
        bowl = (f'M{fmt(x)},{fmt(y)} L{fmt(x + w - r)},{fmt(y)} A{fmt(r)},{fmt(r)} 0 0 1 '
                f'{fmt(x + w - r)},{fmt(m)} L{fmt(x)},{fmt(m)} Z')
        return (a.path(bowl, colour, stroke='ink', sw=sw, extra=area)
                + a.line(x, y, x, y + h, 'ink', sw))
    if letter == 'E':
        return a.path(f'M{fmt(x + w)},{fmt(y)} L{fmt(x)},{fmt(y)} L{fmt(x)},{fmt(y + h)} '
                      f'L{fmt(x + w)},{fmt(y + h)} M{fmt(x)},{fmt(y + h / 2)} '
                      f'L{fmt(x + w * 0.85)},{fmt(y + h / 2)}', 'none', stroke='ink', sw=sw)
    raise ValueError(letter)


def letter_key(a, x, y, w, row):
    """The worked key: each key letter, its closed areas filled in coral, "=" and their count."""
    out = [a.rect(x, y, w, row * len(KEY_LETTERS) + 20, 'linen', r=12, stroke='coral', sw=4)]
    for i, letter in enumerate(KEY_LETTERS):
        top = y + 20 + i * row
        h = row - 34
        count = holes(letter)
        body = [_key_glyph(a, letter, x + 22, top + 4, h, 'coral'),
                a.text(x + w * 0.59, top + h * 0.8, '=', h * 0.8, 'line'),
                a.text(x + w * 0.83, top + h * 0.92, str(count), h * 1.1, 'coral',
                       extra='class="clue-key-count"', family='DejaVu Sans, sans-serif')]
        out.append(f'<g class="clue-key" data-letter="{letter}">' + ''.join(body) + '</g>')
    return ''.join(out)


def box_words():
    t = P['rooftop_box_lock']
    if len(t) != 6 or any(v not in range(10) for v in t):
        raise SystemExit(f'clues: rooftop_box_lock must be six digits, not {t}')
    used, out = set(), []
    for pos, v in zip(BOX_POSITIONS, t):
        word = next((w for w in WORDS if holes(w) == v and w not in used), None)
        if word is None:
            raise SystemExit(f'clues: no word with {v} closed letter areas for {pos}')
        used.add(word)
        out.append((pos, word))
    return out


# The ship's hull row, left to right; the lid shows three of these shapes.
SHIP_SHAPES = ['circle', 'triangle', 'diamond', 'square', 'hexagon']
LID_SHAPES = ['triangle', 'square', 'circle']
DECOYS = {'diamond': '30', 'hexagon': '68'}


def ship_row():
    t = P['lid_lock']
    if len(t) != 6 or any(v not in range(10) for v in t):
        raise SystemExit(f'clues: lid_lock must be six digits, not {t}')
    numbers = dict(DECOYS)
    for i, shape in enumerate(LID_SHAPES):
        numbers[shape] = f'{t[2 * i]}{t[2 * i + 1]}'
    return [(s, numbers[s]) for s in SHIP_SHAPES]


def box_pattern():
    t = P['box_lock']
    if len(t) != 8 or any(c not in ('white', 'black') for c in t):
        raise SystemExit(f'clues: box_lock must be eight of white/black, not {t}')
    return t


# --- drawing helpers used by the room modules ---------------------------------------------

def fish_decoration(a, x, y, w, h, big=False):
    """The wall decoration of wall 3: five fish in a row and, above fish k, as many bubbles as
    meter k's target."""
    out = [a.shadow_rect(x, y, w, h, 8)]
    out.append(a.rect(x, y, w, h, 'wood_dark', r=8))
    sea = a.grad([(0, '#bfe6f2'), (1, '#5fb4d4')], raw=True)
    out.append(a.rect(x + w * 0.04, y + h * 0.06, w * 0.92, h * 0.88, sea, r=6, sw=2))
    for i in range(3):
        yy = y + h * (0.88 - i * 0.05)
        out.append(a.path(f'M{fmt(x + w * 0.05)},{fmt(yy)} ' + ' '.join(
            f'q{fmt(w * 0.0375)},{fmt(-h * 0.04)} {fmt(w * 0.075)},0' for _ in range(12)),
            'none', stroke='white', sw=max(1.5, w * 0.004), op=0.5))
    s = w / 720 * 0.95
    for k, (colour, count) in enumerate(zip(FISH_COLOURS, meter_targets())):
        fx = x + w * (0.16 + k * 0.17)  # tails and heads well inside the frame
        fy = y + h * 0.76
        parts = [a.fish(fx, fy, s, colour, facing=1)]
        br = max(3.5, 11 * s)
        step = min(br * 2.5, (h * 0.6) / 5.2)
        for b in range(count):
            parts.append(a.circle(fx + 22 * s + (b % 2) * br * 0.5, fy - 40 * s - br - b * step,
                                  br, '#ffffff', sw=max(1.5, 2.2 * s), op=0.95,
                                  extra='class="bubble"'))
        out.append(f'<g class="clue-fish" data-colour="{colour}">' + ''.join(parts) + '</g>')
    return ''.join(out)


def mirror_doodle(a, cx, cy, s=1.0):
    """Lipstick on the mirror: a fish, an arrow, a needle gauge -- the fish lead to meters."""
    lw = 9 * s
    out = [a.path(f'M{fmt(cx - 250 * s)},{fmt(cy)} q{fmt(60 * s)},{fmt(-70 * s)} {fmt(130 * s)},0 '
                  f'q{fmt(-70 * s)},{fmt(70 * s)} {fmt(-130 * s)},0 Z M{fmt(cx - 120 * s)},'
                  f'{fmt(cy)} l{fmt(40 * s)},{fmt(-40 * s)} l0,{fmt(80 * s)} Z',
                  'none', stroke='lipstick', sw=lw),
           a.circle(cx - 210 * s, cy - 12 * s, 7 * s, 'lipstick', stroke=False),
           a.path(f'M{fmt(cx - 50 * s)},{fmt(cy)} L{fmt(cx + 50 * s)},{fmt(cy)} '
                  f'M{fmt(cx + 22 * s)},{fmt(cy - 28 * s)} L{fmt(cx + 52 * s)},{fmt(cy)} '
                  f'L{fmt(cx + 22 * s)},{fmt(cy + 28 * s)}', 'none', stroke='lipstick', sw=lw),
           a.path(f'M{fmt(cx + 100 * s)},{fmt(cy + 60 * s)} L{fmt(cx + 100 * s)},'
                  f'{fmt(cy - 110 * s)} L{fmt(cx + 180 * s)},{fmt(cy - 110 * s)} '
                  f'L{fmt(cx + 180 * s)},{fmt(cy + 60 * s)} Z', 'none', stroke='lipstick', sw=lw)]
    for i in range(5):
        yy = cy + 40 * s - i * 32 * s
        out.append(a.line(cx + 100 * s, yy, cx + 122 * s, yy, 'lipstick', lw * 0.6))
    out.append(a.line(cx + 112 * s, cy - 24 * s, cx + 196 * s, cy - 24 * s, 'lipstick', lw))
    out.append(a.path(f'M{fmt(cx - 240 * s)},{fmt(cy + 150 * s)} q{fmt(240 * s)},{fmt(40 * s)} '
                      f'{fmt(480 * s)},0', 'none', stroke='lipstick', sw=lw * 0.5, op=0.6))
    return ''.join(out)


def outline_shape(a, shape, x, y, s, colour='navy', sw=5):
    r = s / 2
    if shape == 'circle':
        return a.circle(x, y, r * 0.9, 'none', stroke=colour, sw=sw)
    if shape == 'triangle':
        return a.poly([(x, y - r), (x + r, y + r * 0.75), (x - r, y + r * 0.75)], 'none',
                      stroke=colour, sw=sw)
    if shape == 'diamond':
        return a.poly([(x, y - r), (x + r * 0.75, y), (x, y + r), (x - r * 0.75, y)], 'none',
                      stroke=colour, sw=sw)
    if shape == 'square':
        return a.rect(x - r * 0.8, y - r * 0.8, r * 1.6, r * 1.6, 'none', stroke=colour, sw=sw)
    if shape == 'hexagon':
        return a.poly([(x + r * math.cos(math.pi / 3 * i), y + r * math.sin(math.pi / 3 * i))
                       for i in range(6)], 'none', stroke=colour, sw=sw)
    raise ValueError(shape)


def fish_logo(a, x, y, s=1.0, colour='navy'):
    """The cruise line's logo: an oval body and a triangular tail."""
    return (a.ellipse(x + 10 * s, y, 34 * s, 20 * s, colour, stroke=False)
            + a.poly([(x - 18 * s, y), (x - 44 * s, y - 20 * s), (x - 44 * s, y + 20 * s)], colour,
                     stroke=False)
            + a.circle(x + 28 * s, y - 5 * s, 4 * s, 'white', stroke=False))


def jar(a, x, y, w, h, symbol, colour):
    """A bath-salt jar with one large symbol on its label."""
    out = [a.shadow_rect(x, y, w, h, 12)]
    out.append(a.rect(x, y, w, h, a.grad([(0, light_of(PALETTE[colour], 0.45)),
                                          (1, PALETTE[colour])], 0, 0, 1, 0, raw=True), r=14))
    out.append(a.rect(x + 6, y - 22, w - 12, 26, 'wood_light', r=6))
    out.append(a.rect(x + 10, y + h * 0.25, w - 20, h * 0.55, 'paper', r=6, sw=2))
    out.append(a.symbol(symbol, x + w / 2, y + h * 0.525, min(w, h) * 0.42, 'black'))
    return f'<g class="clue-jar" data-symbol="{symbol}">' + ''.join(out) + '</g>'


JAR_COLOURS = ['pink', 'ice', 'sand', 'green', 'water', 'mustard']


def shelf_jars(a, x, y, w, board_gap, jar_w, jar_h):
    """Three jars on the upper board and three on the lower, left to right: the fence lock's
    upper and lower rows."""
    out = []
    t = fence_targets()
    for row in range(2):
        for i in range(3):
            k = row * 3 + i
            jx = x + i * (w / 3) + (w / 3 - jar_w) / 2
            jy = y + row * board_gap - jar_h
            out.append(jar(a, jx, jy, jar_w, jar_h, t[k], JAR_COLOURS[k]))
    return ''.join(out)


# --- clue pictures of the window ------------------------------------------------------------

def glowing_paper(a, x, y, w, h, angle):
    g = a.radial([(0, '#fffef2', 1), (0.7, '#fff4c8', 1), (1, '#ffe7a0', 1)], raw=True)
    halo = a.radial([(0, '#fff8d0', 0.9), (1, '#fff8d0', 0)], raw=True)
    return (a.circle(x + w / 2, y + h / 2, max(w, h) * 0.8, halo, stroke=False),
            a.group([a.rect(x, y, w, h, g, r=4, sw=3)],
                    transform=f'rotate({angle} {fmt(x + w / 2)} {fmt(y + h / 2)})'))


def paper_in_sun(a):
    """Paper 1 held against the sun: the door lock's four digits show through."""
    x, y, w, h = 110, 80, 420, 280
    halo, sheet = glowing_paper(a, x, y, w, h, -4)
    digits = ''.join(a.text(x + 70 + i * 94, y + 190, str(d), 120, '#6b4a2e',
                            extra='class="clue-digit"') for i, d in enumerate(door_digits()))
    faint_sun = (a.circle(x + w - 50, y + 50, 20, 'none', stroke='mustard', sw=3, op=0.6))
    return [halo, sheet, a.group([digits, faint_sun],
                                 transform=f'rotate(-4 {fmt(x + w / 2)} {fmt(y + h / 2)})')]


def arrow(a, x, y, direction, size=54, colour='#4a3a8a'):
    d = 1 if direction == 'R' else -1
    x0, x1 = x - d * size / 2, x + d * size / 2
    return (f'<g class="arrow-{direction}">'
            + a.line(x0, y, x1, y, colour, size * 0.16)
            + a.path(f'M{fmt(x1 - d * size * 0.36)},{fmt(y - size * 0.32)} L{fmt(x1)},{fmt(y)} '
                     f'L{fmt(x1 - d * size * 0.36)},{fmt(y + size * 0.32)}', 'none', stroke=colour,
                     sw=size * 0.16) + '</g>')


def wet_paper_in_sun(a):
    """Paper 2 held against the sun: the safe's fourteen turns as arrows, in four groups."""
    x, y, w, h = 60, 60, 600, 420
    halo, sheet = glowing_paper(a, x, y, w, h, 2)
    groups = safe_turns()
    rows = [[groups[0]], [groups[1], groups[2]], [groups[3]]]
    body = []
    step, size = 68, 52
    for r, row in enumerate(rows):
        cy = y + 90 + r * 120
        total = sum(len(g) for g in row) * step + (len(row) - 1) * 60
        cx = x + 40 + (w - 80 - total) / 2 + step / 2 if r != 2 else x + 110
        for g in row:
            parts = []
            for d in g:
                parts.append(arrow(a, cx, cy, d, size))
                cx += step
            body.append('<g class="arrow-group">' + a.rect(
                cx - step * (len(g) + 0.5) + 4, cy - 40, step * len(g) - 8, 80, 'none', r=16,
                stroke='#4a3a8a', sw=2, op=0.3) + ''.join(parts) + '</g>')
            cx += 60
    # a small safe dial beside the last turn says what the arrows are for
    dx, dy = x + w - 140, y + h - 90
    body.append(a.circle(dx, dy, 52, 'none', stroke='#4a3a8a', sw=5))
    body.append(a.circle(dx, dy, 16, '#4a3a8a', stroke=False))
    for i in range(10):
        t = i * math.pi / 5
        body.append(a.line(dx + 40 * math.sin(t), dy - 40 * math.cos(t), dx + 50 * math.sin(t),
                           dy - 50 * math.cos(t), '#4a3a8a', 4))
    body.append(a.poly([(dx - 10, dy - 70), (dx + 10, dy - 70), (dx, dy - 56)], '#4a3a8a',
                       stroke=False))
    return [halo, sheet, a.group(body, transform=f'rotate(2 {fmt(x + w / 2)} {fmt(y + h / 2)})')]


def pictures():
    out = {}
    for name, fn, light, size in [('kamiX1', paper_in_sun, 'day', 720),
                                  ('kamiX2', wet_paper_in_sun, 'day', 720)]:
        a = Art(light, name)
        out[name] = a.doc(fn(a), size, size)
    return out
