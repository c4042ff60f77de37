#!/usr/bin/env python3
# The contact sheet: plays the game through the headless harness along its solution and
# renders every screen it passes to PNG with the hotspots outlined, for review by eye.
"""contact_sheet.py [--views] [--cli PATH] [--solution PATH] [--out DIR] [--script FILE] [--keep]

Default: play the whole game's solution (tests/playthrough/solution.cpp, printed by the newest
build/*/tests/knobless_solution --sections, one "## goal" line before each goal's commands;
--script FILE plays a script of harness commands instead) through knobless-cli; after every
command that changed
the screen, draw the whole 720 x 1280 canvas from the scene model (pictures, colours, labels)
with each tappable object outlined in red and named. Writes OUT/play/NNN-label.png and
OUT/play-sheet-K.png pages of 12. A failing command stops the run with its answer; room
hotspots that overlap on a screen the game really shows are reported on standard error.
--views: draw every view state of tools/art/views.json instead (the room picture with its
overlays and the hotspots the table says are shown), as OUT/views/*.png and sheet pages.
--keep: copy a handful of screens to docs/screens/.
Needs rsvg-convert (librsvg2-bin) and a debug build with its tests (knobless-cli and
knobless_solution).
"""
import base64
import glob
import json
import os
import re
import shutil
import subprocess
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import sheet  # noqa: E402

SCENE = os.path.join(ROOT, "assets", "scene.json")
# The screens docs/screens/ keeps: (goal, command) of the solution, first match each.
KEEP = [
    ("title and opening", "tap RheBO", "wall-1"),
    ("box lock", "tap pass2", "box-lock"),
    ("paper 1 in the sun", "tap sun1", "paper-in-the-sun"),
    ("the tap", "tap toileH5", "meter-lock"),
    ("safe", "tap kinkoT5", "safe-dial"),
    ("second confinement", "tap tZEN", "confinement"),
    ("fence lock", "tap sakuP6", "fence-lock"),
    ("harpoon", "tap ueL6", "pool-side"),
    ("the ship", "tap ship6", "the-ship"),
    ("final escape", "tap RheNO", "end-screen"),
]


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class Harness:
    def __init__(self, cli):
        self.proc = subprocess.Popen(
            [cli], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8"
        )
        self.where = "start"

    def run(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            sys.exit(f"contact_sheet: the harness ended at {command!r}")
        return json.loads(line)

    def ok(self, command):
        answer = self.run(command)
        if not answer.get("ok"):
            sys.exit(f'contact_sheet: {self.where}: {command!r} failed: {answer.get("error")}')
        return answer

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def find_cli(explicit):
    if explicit:
        return explicit
    found = sorted(
        glob.glob(os.path.join(ROOT, "build", "*", "knobless-cli")),
        key=os.path.getmtime,
        reverse=True,
    )
    if not found:
        sys.exit("contact_sheet: no build/*/knobless-cli; build the project first or pass --cli")
    return found[0]


# --- the playthrough script -----------------------------------------------------------------


def newest(pattern, what):
    found = sorted(glob.glob(os.path.join(ROOT, pattern)), key=os.path.getmtime, reverse=True)
    if not found:
        sys.exit(f"contact_sheet: no {pattern}; {what}")
    return found[0]


def script_lines(script, solution):
    """The commands to play: a script file's, or the solution's with its goals as sections."""
    if script:
        with open(script, encoding="utf-8") as f:
            return [ln.strip() for ln in f]
    out = subprocess.run([solution, "--sections"], check=True, capture_output=True, text=True)
    return [ln.strip() for ln in out.stdout.splitlines()]


# --- drawing the canvas ---------------------------------------------------------------------


def colour_of(hexa):
    """#rrggbbaa to an SVG fill and opacity."""
    return "#" + hexa[1:7], int(hexa[7:9], 16) / 255 if len(hexa) == 9 else 1.0


def label_svg(rect, text, label):
    x, y, w, h = rect
    size = label.get("size", 36)
    fill, op = colour_of(label.get("colour", "#3b2a20ff"))
    return (
        f'<text x="{x + w / 2}" y="{y + h / 2 + size * 0.36}" font-family="Noto Sans CJK JP, '
        f'sans-serif" font-size="{size}" font-weight="700" text-anchor="middle" '
        f'fill="{fill}" opacity="{op:.2f}">{escape(text)}</text>'
    )


def outline(rect, name, interactable=True):
    x, y, w, h = rect
    colour = "#e83c3c" if interactable else "#808080"
    return (
        f'<rect x="{x + 1.5}" y="{y + 1.5}" width="{max(0, w - 3)}" height="{max(0, h - 3)}" '
        f'fill="none" stroke="{colour}" stroke-width="3" stroke-dasharray="10 6"/>'
        f'<text x="{x + 6}" y="{y + 20}" font-family="sans-serif" font-size="17" '
        f'fill="{colour}" stroke="#ffffff" stroke-width="3" paint-order="stroke">'
        f"{escape(name)}</text>"
    )


def overlaps(screen, scene_objects):
    """Pairs of visible room hotspots that overlap on this screen (the room layer is drawn
    at orders 200-399)."""
    rects = [
        (o["name"], scene_objects[o["name"]]["rect"])
        for o in screen
        if o["name"] in scene_objects
        and "button" in scene_objects[o["name"]]
        and 200 <= scene_objects[o["name"]].get("order", 0) < 400
    ]
    out = []
    for i, (a, ra) in enumerate(rects):
        for b, rb in rects[i + 1 :]:
            if (
                ra[0] < rb[0] + rb[2]
                and rb[0] < ra[0] + ra[2]
                and ra[1] < rb[1] + rb[3]
                and rb[1] < ra[1] + ra[3]
            ):
                out.append(f"{a} overlaps {b}")
    return out


def draw_screen(h, scene_objects, caption):
    body = []
    screen = h.ok("screen")["objects"]
    for o in screen:
        so = scene_objects.get(o["name"])
        if so is None:
            continue
        rect = so["rect"]
        if rect[2] <= 0 or rect[3] <= 0:
            continue
        # a button that cannot be pressed now is drawn dimmed, as the front ends draw it
        dimmed = "button" in so and o.get("interactable") is False
        if dimmed:
            body.append('<g opacity="0.5">')
        if "image" in so:
            if o.get("picture"):
                body.append(sheet.picture_svg(o["picture"], *rect))
            else:
                colour = h.ok(f'object {o["name"]}').get("colour") or "#ffffffff"
                if "colour" in so["image"] or colour != "#ffffffff":
                    fill, op = colour_of(colour)
                    body.append(
                        f'<rect x="{rect[0]}" y="{rect[1]}" width="{rect[2]}" '
                        f'height="{rect[3]}" fill="{fill}" opacity="{op:.2f}"/>'
                    )
        if o.get("text"):
            body.append(label_svg(rect, o["text"], so.get("label", {})))
        if dimmed:
            body.append("</g>")
    for o in screen:
        so = scene_objects.get(o["name"])
        if so and "button" in so and o.get("interactable") is not None and so["rect"][2] > 0:
            body.append(outline(so["rect"], o["name"], o["interactable"]))
    body.append(
        f'<text x="8" y="1270" font-family="sans-serif" font-size="22" fill="#000" '
        f'stroke="#fff" stroke-width="4" paint-order="stroke">{escape(caption)}</text>'
    )
    signature = json.dumps(screen, ensure_ascii=False)
    for problem in overlaps(screen, scene_objects):
        print(f"contact_sheet: {caption}: {problem}", file=sys.stderr)
    return sheet.page(720, 1280, body, "#000000"), signature


def play(cli, lines, out):
    scene_objects = {o["name"]: o for o in load(SCENE)["objects"]}
    h = Harness(cli)
    shots, last, section = [], None, "start"
    folder = os.path.join(out, "play")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for raw in lines:
        if not raw:
            continue
        if raw.startswith("##"):
            section = raw.lstrip("#").strip()
            continue
        if raw.startswith("#"):
            continue
        command = raw
        h.where = f"{section}: {command}"
        h.ok(command)
        svg, signature = draw_screen(h, scene_objects, f"{section}: {command}")
        if signature == last:
            continue
        last = signature
        slug = re.sub(r"[^A-Za-z0-9]+", "-", section).strip("-")[:40]
        path = os.path.join(folder, f"{len(shots) + 1:03d}-{slug}.png")
        sheet.rasterise(svg, path, 360)
        shots.append((path, f"{section}: {command}"))
    h.close()
    pages(shots, out, "play-sheet")
    print(f"contact_sheet: {len(shots)} screens in {folder}")
    return shots


def embedded(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def pages(shots, out, stem, per_page=12, cols=6):
    for p in range(0, len(shots), per_page):
        chunk = shots[p : p + per_page]
        body = []
        for i, (path, caption) in enumerate(chunk):
            x, y = 8 + (i % cols) * 368, 8 + (i // cols) * 676
            body.append(
                f'<image x="{x}" y="{y}" width="360" height="640" ' f'href="{embedded(path)}"/>'
            )
            body.append(
                f'<text x="{x}" y="{y + 660}" font-family="sans-serif" font-size="15">'
                f"{escape(caption[:48])}</text>"
            )
        rows = (len(chunk) + cols - 1) // cols
        sheet.rasterise(
            sheet.page(cols * 368 + 8, rows * 676 + 8, body),
            os.path.join(out, f"{stem}-{p // per_page + 1}.png"),
        )


def views(out):
    scene_objects = {o["name"]: o for o in load(SCENE)["objects"]}
    folder = os.path.join(out, "views")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shots = []
    for v in load(os.path.join(HERE, "views.json")):
        body = [sheet.picture_svg(v["picture"], 0, 0, 720, 720)]
        body += [sheet.picture_svg(o, 0, 0, 720, 720) for o in v["overlays"]]
        shift = '<g transform="translate(0,-120)">'
        marks = []
        for name in v["labels"]:
            so = scene_objects[name]
            if "label" in so:
                marks.append(label_svg(so["rect"], "8", so["label"]))
            elif "colour" in so.get("image", {}):
                x, y, w, hh = so["rect"]
                fill, op = colour_of(so["image"]["colour"])
                marks.append(
                    f'<rect x="{x}" y="{y}" width="{w}" height="{hh}" fill="{fill}" '
                    f'opacity="{op:.2f}"/>'
                )
        marks += [outline(scene_objects[n]["rect"], n) for n in v["hotspots"]]
        body.append(shift + "".join(marks) + "</g>")
        slug = re.sub(r"[^A-Za-z0-9]+", "-", v["view"]).strip("-")
        path = os.path.join(folder, f"{len(shots) + 1:03d}-{slug}.png")
        sheet.rasterise(sheet.page(720, 720, body), path, 360)
        shots.append((path, v["view"]))
    for p in range(0, len(shots), 24):
        chunk = shots[p : p + 24]
        body = []
        for i, (path, caption) in enumerate(chunk):
            x, y = 8 + (i % 6) * 368, 8 + (i // 6) * 392
            body.append(
                f'<image x="{x}" y="{y}" width="360" height="360" ' f'href="{embedded(path)}"/>'
            )
            body.append(
                f'<text x="{x}" y="{y + 380}" font-family="sans-serif" font-size="16">'
                f"{escape(caption)}</text>"
            )
        rows = (len(chunk) + 5) // 6
        sheet.rasterise(
            sheet.page(6 * 368 + 8, rows * 392 + 8, body),
            os.path.join(out, f"views-sheet-{p // 24 + 1}.png"),
        )
    print(f"contact_sheet: {len(shots)} views in {folder}")
    return shots


def keep(shots):
    target = os.path.join(ROOT, "docs", "screens")
    os.makedirs(target, exist_ok=True)
    for section, command, name in KEEP:
        path = next((p for p, c in shots if c == f"{section}: {command}"), None)
        if path is None:
            sys.exit(f"contact_sheet: no screen after {section}: {command} to keep")
        shutil.copy(path, os.path.join(target, name + ".png"))


def main(argv):
    args = argv[1:]

    def option(flag, default):
        if flag in args:
            i = args.index(flag)
            return args[i + 1]
        return default

    out = option("--out", os.path.join(ROOT, "build", "contact"))
    os.makedirs(out, exist_ok=True)
    if "--views" in args:
        shots = views(out)
    else:
        solution = option("--solution", None) or newest(
            "build/*/tests/knobless_solution", "build the tests first or pass --solution"
        )
        shots = play(
            find_cli(option("--cli", None)), script_lines(option("--script", None), solution), out
        )
    if "--keep" in args:
        keep(shots)


if __name__ == "__main__":
    main(sys.argv)
