# Composes pictures into one SVG page and rasterises it with rsvg-convert: the building block
# of the contact sheet and of quick looks at a few pictures while drawing them.
"""sheet.py NAME ... [-o out.png] [--cols N] [--size PX]   a grid of pictures by name."""
import os
import re
import shutil
import subprocess
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PICTURES = os.path.join(ROOT, "assets", "pictures")

_SVG_OPEN = re.compile(r"<svg\b[^>]*>")
_VIEWBOX = re.compile(r'viewBox="([^"]+)"')


def picture_svg(name, x, y, w, h):
    """The picture file NAME as a nested <svg> filling the box (x, y, w, h)."""
    path = os.path.join(PICTURES, name + ".svg")
    if not os.path.exists(path):
        return (
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#ff00ff" opacity="0.5"/>'
            f'<text x="{x + 8}" y="{y + 30}" font-size="24" fill="#000">missing {escape(name)}'
            "</text>"
        )
    with open(path, encoding="utf-8") as f:
        text = f.read()
    head = _SVG_OPEN.search(text)
    vb = _VIEWBOX.search(head.group(0))
    viewbox = vb.group(1) if vb else f"0 0 {w} {h}"
    inner = text[head.end() : text.rindex("</svg>")]
    return (
        f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{viewbox}" '
        f'preserveAspectRatio="none">{inner}</svg>'
    )


def page(width, height, body, background="#ffffff"):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}"><rect width="{width}" height="{height}" '
        f'fill="{background}"/>' + "".join(body) + "</svg>\n"
    )


def rasterise(svg_text, out_png, width=None):
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("sheet: rsvg-convert is missing (Debian package librsvg2-bin; scripts/setup.sh)")
    os.makedirs(os.path.dirname(os.path.abspath(out_png)), exist_ok=True)
    cmd = [tool, "-o", out_png]
    if width:
        cmd += ["-w", str(width)]
    subprocess.run(cmd, input=svg_text.encode("utf-8"), check=True)


def grid(names, cols=4, size=360, captions=True):
    gap, cap = 8, 28 if captions else 0
    rows = (len(names) + cols - 1) // cols
    W = cols * (size + gap) + gap
    H = rows * (size + gap + cap) + gap
    body = []
    for i, name in enumerate(names):
        x = gap + (i % cols) * (size + gap)
        y = gap + (i // cols) * (size + gap + cap)
        body.append(f'<rect x="{x}" y="{y}" width="{size}" height="{size}" fill="#808080"/>')
        for layer in name.split("+"):
            body.append(picture_svg(layer, x, y, size, size))
        if captions:
            body.append(
                f'<text x="{x + 4}" y="{y + size + 21}" font-family="sans-serif" '
                f'font-size="18">{escape(name)}</text>'
            )
    return page(W, H, body)


def main(argv):
    out, cols, size, names = "/tmp/knobless-sheet.png", 4, 360, []
    it = iter(argv[1:])
    for arg in it:
        if arg == "-o":
            out = next(it)
        elif arg == "--cols":
            cols = int(next(it))
        elif arg == "--size":
            size = int(next(it))
        else:
            names.append(arg)
    rasterise(grid(names, cols, size), out)
    print(out)


if __name__ == "__main__":
    main(sys.argv)
