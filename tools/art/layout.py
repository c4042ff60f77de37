#!/usr/bin/env python3
# Lays the room hotspots, lock buttons, lock labels and meter marks over their pictures: writes
# the boxes of room_geometry.py into assets/scene.json through tools/scene_edit.py.
"""layout.py [--check]   --check lists the objects whose rect differs and exits 1."""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import room_geometry as geo  # noqa: E402

# A meter's mark is a bar drawn by the scene in the needle's colour.
METER_MARK = {"colour": "#d8432fff"}
# The screen after the ad break: the room seen in a faint dusk veil.
DUSK_VEIL = ("gaWWW", [0, 120, 720, 720], {"colour": "#3a205026"})


# Lock digits and symbols: large dark print filling most of their window.
LABEL_STYLE = {"P4la": 96, "HP6la": 84, "SB6la": 80, "S6la": 80}
INK = "#3b2a20ff"


def label_style(name, current):
    for prefix, size in LABEL_STYLE.items():
        if name.startswith(prefix):
            return dict(current, size=size, colour=INK)
    return None


def wanted():
    out = {}
    for name, box in list(geo.HOTSPOTS.items()) + list(geo.LABELS.items()):
        out[name] = ("rect", geo.canvas(box))
    out["CM2"] = ("rect", geo.canvas(geo.HOTSPOTS["CMtana2"]))
    return out


def edit(name, key, value):
    subprocess.run(
        [
            sys.executable,
            os.path.join(ROOT, "tools", "scene_edit.py"),
            "set",
            name,
            key,
            json.dumps(value, ensure_ascii=False),
        ],
        check=True,
    )


def main(argv):
    check = "--check" in argv
    with open(os.path.join(ROOT, "assets", "scene.json"), encoding="utf-8") as f:
        objects = {o["name"]: o for o in json.load(f)["objects"]}
    changes = []
    for name, (key, value) in sorted(wanted().items()):
        if objects[name].get(key) != value:
            changes.append((name, key, value))
    for k in range(1, 6):
        for v in range(1, 6):
            name = f"m{k}m{v}"
            if objects[name].get("image") != METER_MARK:
                changes.append((name, "image", METER_MARK))
    for name, o in objects.items():
        style = label_style(name, o.get("label", {})) if "label" in o else None
        if style is not None and o["label"] != style:
            changes.append((name, "label", style))
    veil, rect, image = DUSK_VEIL
    if objects[veil].get("rect") != rect:
        changes.append((veil, "rect", rect))
    if objects[veil].get("image") != image:
        changes.append((veil, "image", image))
    if check:
        for name, key, value in changes:
            print(f"layout: {name} {key} is {objects[name].get(key)}, wants {value}")
        return 1 if changes else 0
    for name, key, value in changes:
        edit(name, key, value)
    print(f"layout: {len(changes)} edits")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
