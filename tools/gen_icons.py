#!/usr/bin/env python3
"""Draws the game's desktop icon: a small factory tower and a gold coin on the sky of the game.

    python3 tools/gen_icons.py [output-folder]    (default: packaging/icons)

Writes hicolor/<N>x<N>/apps/stackworks.png for every size the desktop asks for and the same drawing as
hicolor/scalable/apps/stackworks.svg. The shapes are the game's own: the world's cream walls with orange
trims, the blue windows of the upgrade colour, the gold of the coin and the sky gradient (ART.md palette).
Pure Python (no imaging library); the output is the same on every run and is checked in.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

SKY_TOP = "#6EC6F5"
SKY_BOTTOM = "#D9F1FF"
WALL = "#FFF1D6"
TRIM = "#FF9F43"
WINDOW = "#58C3FF"
INK = "#1F2A44"
GOLD = "#FFC93C"
GOLD_RIM = "#E9A825"
GOLD_SHINE = "#FFE28A"


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class RoundRect:
    def __init__(self, x, y, w, h, r, colour, alpha=1.0, colour_bottom=None):
        self.x0, self.y0, self.x1, self.y1 = x, y, x + w, y + h
        self.r = min(r, w / 2, h / 2)
        self.colour, self.alpha, self.colour_bottom = colour, alpha, colour_bottom

    def bbox(self):
        return self.x0, self.y0, self.x1, self.y1

    def inside(self, px, py):
        if px < self.x0 or px > self.x1 or py < self.y0 or py > self.y1:
            return False
        r = self.r
        cx = min(max(px, self.x0 + r), self.x1 - r)
        cy = min(max(py, self.y0 + r), self.y1 - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r

    def colour_at(self, py):
        if self.colour_bottom is None:
            return rgb(self.colour)
        t = min(max((py - self.y0) / (self.y1 - self.y0), 0.0), 1.0)
        a, b = rgb(self.colour), rgb(self.colour_bottom)
        return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))

    def svg(self, scale):
        fill = self.colour
        extra = ""
        if self.colour_bottom is not None:
            fill = "url(#sky)"
        if self.alpha < 1.0:
            extra = f' fill-opacity="{self.alpha:g}"'
        return (f'<rect x="{self.x0 * scale:g}" y="{self.y0 * scale:g}" width="{(self.x1 - self.x0) * scale:g}" '
                f'height="{(self.y1 - self.y0) * scale:g}" rx="{self.r * scale:g}" fill="{fill}"{extra}/>')


class Ellipse:
    def __init__(self, cx, cy, rx, ry, colour, alpha=1.0):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.colour, self.alpha = colour, alpha

    def bbox(self):
        return self.cx - self.rx, self.cy - self.ry, self.cx + self.rx, self.cy + self.ry

    def inside(self, px, py):
        return ((px - self.cx) / self.rx) ** 2 + ((py - self.cy) / self.ry) ** 2 <= 1.0

    def colour_at(self, py):
        return rgb(self.colour)

    def svg(self, scale):
        extra = f' fill-opacity="{self.alpha:g}"' if self.alpha < 1.0 else ""
        return (f'<ellipse cx="{self.cx * scale:g}" cy="{self.cy * scale:g}" rx="{self.rx * scale:g}" '
                f'ry="{self.ry * scale:g}" fill="{self.colour}"{extra}/>')


def drawing(size):
    """The icon in unit coordinates (y down), back to front. Small sizes leave out the finest details."""
    detailed = size >= 32
    shapes = [RoundRect(0.04, 0.04, 0.92, 0.92, 0.20, SKY_TOP, colour_bottom=SKY_BOTTOM)]
    # The tower's shadow on the ground, then the tower: three floors under a roof with a chimney.
    shapes.append(Ellipse(0.44, 0.86, 0.30, 0.045, INK, 0.15))
    left, width = 0.18, 0.50
    floor_h = 0.175
    base = 0.85
    shapes.append(RoundRect(0.52, 0.12, 0.09, 0.20, 0.02, TRIM))
    shapes.append(RoundRect(0.50, 0.10, 0.13, 0.05, 0.02, INK, 0.85))
    shapes.append(RoundRect(left - 0.03, base - 3 * floor_h - 0.07, width + 0.06, 0.08, 0.03, TRIM))
    for i in range(3):
        top = base - (i + 1) * floor_h
        shapes.append(RoundRect(left, top, width, floor_h, 0.02, WALL))
        shapes.append(RoundRect(left, top, width, 0.035, 0.01, TRIM))
        if detailed:
            for w in range(2):
                shapes.append(RoundRect(left + 0.07 + w * 0.21, top + 0.065, 0.15, 0.08, 0.02, WINDOW))
        else:
            shapes.append(RoundRect(left + 0.07, top + 0.07, width - 0.14, 0.07, 0.01, WINDOW))
    # The coin in front, lower right: a rim, its face and a shine.
    cx, cy, r = 0.72, 0.70, 0.20
    shapes.append(Ellipse(cx + 0.01, cy + 0.02, r, r, INK, 0.18))
    shapes.append(Ellipse(cx, cy, r, r, GOLD_RIM))
    shapes.append(Ellipse(cx, cy, r * 0.80, r * 0.80, GOLD))
    if detailed:
        shapes.append(RoundRect(cx - 0.03, cy - 0.10, 0.06, 0.20, 0.03, GOLD_RIM))
        shapes.append(Ellipse(cx - 0.075, cy - 0.085, 0.035, 0.025, GOLD_SHINE))
    return shapes


def render(size):
    """RGBA rows, straight alpha. Each shape is laid over the pixels it covers by its area, found by
    sampling 4 x 4 points wherever a pixel's corners disagree (every shape is convex)."""
    buf = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    n = 4
    offsets = [(i + 0.5) / n for i in range(n)]
    for shape in drawing(size):
        x0, y0, x1, y1 = shape.bbox()
        for py in range(max(0, int(y0 * size)), min(size, int(math.ceil(y1 * size)))):
            colour = shape.colour_at((py + 0.5) / size)
            for px in range(max(0, int(x0 * size)), min(size, int(math.ceil(x1 * size)))):
                corners = sum(shape.inside((px + dx) / size, (py + dy) / size) for dx in (0, 1) for dy in (0, 1))
                if corners == 4:
                    cover = 1.0
                else:
                    hits = sum(shape.inside((px + ox) / size, (py + oy) / size) for ox in offsets for oy in offsets)
                    cover = hits / (n * n)
                if cover == 0.0:
                    continue
                a = cover * shape.alpha
                p = buf[py * size + px]
                out_a = a + p[3] * (1 - a)
                for c in range(3):
                    p[c] = (colour[c] * a + p[c] * p[3] * (1 - a)) / out_a
                p[3] = out_a
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            p = buf[py * size + px]
            row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def write_svg(path):
    scale = 256
    body = "\n  ".join(shape.svg(scale) for shape in drawing(512))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{scale}" height="{scale}" viewBox="0 0 {scale} {scale}">\n'
           f'  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_BOTTOM}"/>'
           f'</linearGradient></defs>\n  {body}\n</svg>\n')
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(svg)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "packaging" / "icons"
    for size in SIZES:
        write_png(out / "hicolor" / f"{size}x{size}" / "apps" / "stackworks.png", size, render(size))
    write_svg(out / "hicolor" / "scalable" / "apps" / "stackworks.svg")


if __name__ == "__main__":
    main()
