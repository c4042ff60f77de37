#!/usr/bin/env python3
"""Rasterises the picture sources for the desktop: every assets/pictures/NAME.svg becomes
OUT/NAME.png at its own size (the scene's points) and OUT/NAME@2x.png at twice it, through
rsvg-convert, and every picture the scene names that has no SVG yet gets a placeholder card
(its name on a tinted card) so that every view can be looked at. The game loads the level that
fits the window's pixel density.

  rasterise_pictures.py --scene assets/scene.json --svg-dir assets/pictures --out DIR
                        [--scales 1 2] [--rsvg rsvg-convert] [--stamp FILE]

Only what changed is redone: a PNG older than its SVG, a placeholder whose SVG has appeared,
or everything when the scales change.
"""
import argparse
import colorsys
import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys
from xml.sax.saxutils import escape

MANIFEST = '.rasterised.json'

# Sizes of pictures by name, as the art guide gives them, for placeholders of pictures that no
# object of the scene starts with.
SIZE_RULES = [
    (('simage', 'kara', 'iconA', 'iconB', 'iconC'), (180, 180)),
    (('image',), (500, 500)),
    (('ga0', 'FRONT', 'kamiX', 'Khari'), (720, 720)),
]


def initial_sizes(scene):
    sizes = {}
    for obj in scene.get('objects', []):
        picture = (obj.get('image') or {}).get('picture')
        rect = obj.get('rect')
        if picture and rect and rect[2] > 0 and rect[3] > 0:
            sizes.setdefault(picture, (rect[2], rect[3]))
    return sizes


def placeholder_size(name, sizes):
    for prefixes, size in SIZE_RULES:
        if name.startswith(prefixes):
            return size
    return sizes.get(name, (720, 1280))


def placeholder_svg(name, size):
    w, h = size
    hue = int(hashlib.sha1(name.encode()).hexdigest()[:4], 16) / 0xffff
    r, g, b = colorsys.hls_to_rgb(hue, 0.78, 0.45)
    tint = '#%02x%02x%02x' % (int(r * 255), int(g * 255), int(b * 255))
    font = max(10, min(w / (0.62 * max(len(name), 4)), h / 3, 72))
    small = max(8, font * 0.45)
    inset = max(2, min(w, h) // 30)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">'
            f'<rect width="{w}" height="{h}" fill="{tint}"/>'
            f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset}" '
            f'fill="none" stroke="#4a2f23" stroke-width="{max(1, inset // 2)}" '
            f'stroke-dasharray="{inset * 3} {inset * 2}"/>'
            f'<text x="{w / 2}" y="{h / 2}" font-family="Noto Sans CJK JP, sans-serif" '
            f'font-weight="700" font-size="{font:.1f}" fill="#4a2f23" text-anchor="middle" '
            f'dominant-baseline="middle">{escape(name)}</text>'
            f'<text x="{w / 2}" y="{h / 2 + font * 0.9}" font-family="Noto Sans CJK JP, sans-serif" '
            f'font-size="{small:.1f}" fill="#4a2f23" text-anchor="middle" '
            f'dominant-baseline="middle">placeholder</text></svg>')


def level_path(out_dir, name, scale):
    suffix = '' if scale == 1 else f'@{scale:g}x'
    return os.path.join(out_dir, f'{name}{suffix}.png')


def convert(rsvg, scale, out_png, svg_path=None, svg_text=None):
    temp = out_png + '.tmp'
    command = [rsvg, '--zoom', str(scale), '--format', 'png', '--output', temp]
    if svg_path:
        command.append(svg_path)
    done = subprocess.run(command, input=svg_text.encode() if svg_text else None,
                          capture_output=True)
    if done.returncode != 0:
        if os.path.exists(temp):
            os.remove(temp)
        source = svg_path or 'placeholder of ' + os.path.basename(out_png)
        return f'{source}: rsvg-convert failed: {done.stderr.decode(errors="replace").strip()}'
    os.replace(temp, out_png)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--scene', required=True)
    parser.add_argument('--svg-dir', required=True)
    parser.add_argument('--out', required=True)
    parser.add_argument('--scales', type=float, nargs='+', default=[1.0, 2.0])
    parser.add_argument('--rsvg', default='rsvg-convert')
    parser.add_argument('--stamp')
    args = parser.parse_args()

    with open(args.scene, encoding='utf-8') as f:
        scene = json.load(f)
    os.makedirs(args.out, exist_ok=True)
    manifest_path = os.path.join(args.out, MANIFEST)
    try:
        with open(manifest_path, encoding='utf-8') as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        manifest = {}
    scales = sorted(set(args.scales))
    if manifest.get('scales') != scales:
        manifest = {'scales': scales, 'placeholders': []}
        fresh = True
    else:
        fresh = False
    placeholders = set(manifest.get('placeholders', []))

    sources = {}
    if os.path.isdir(args.svg_dir):
        for entry in sorted(os.listdir(args.svg_dir)):
            if entry.endswith('.svg'):
                sources[entry[:-4]] = os.path.join(args.svg_dir, entry)
    sizes = initial_sizes(scene)

    jobs = []
    for name, svg in sources.items():
        for scale in scales:
            png = level_path(args.out, name, scale)
            stale = (fresh or name in placeholders or not os.path.exists(png)
                     or os.path.getmtime(png) < os.path.getmtime(svg))
            if stale:
                jobs.append((name, png, svg, None, scale))
        placeholders.discard(name)
    for name in scene.get('pictures', []):
        if name in sources:
            continue
        for scale in scales:
            png = level_path(args.out, name, scale)
            if fresh or name not in placeholders or not os.path.exists(png):
                jobs.append((name, png, None, placeholder_svg(name, placeholder_size(name, sizes)),
                             scale))
        placeholders.add(name)

    errors = []
    workers = max(1, min(len(jobs), os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for error in pool.map(lambda j: convert(args.rsvg, j[4], j[1], j[2], j[3]), jobs):
            if error:
                errors.append(error)

    manifest['placeholders'] = sorted(placeholders)
    with open(manifest_path + '.tmp', 'w', encoding='utf-8') as f:
        json.dump(manifest, f, indent=1)
    os.replace(manifest_path + '.tmp', manifest_path)
    made = sum(1 for j in jobs if j[2])
    print(f'pictures: {made} rasterised, {len(jobs) - made} placeholders made, '
          f'{len(placeholders)} names still without an SVG')
    if errors:
        for e in errors:
            print(e, file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, 'w', encoding='utf-8') as f:
            f.write('ok\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
