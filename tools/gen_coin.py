#!/usr/bin/env python3
"""Draws the gold coin icon (assets/Atlas/UI/coin.png): a rim, a raised face with a soft highlight and an
embossed star, anti-aliased by 4 x 4 supersampling. Plain Python, no imaging library."""
import math
import os
import struct
import sys
import zlib

SIZE = 128
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Atlas", "UI",
                                                            "coin.png")


def star_inside(x, y, r_out, r_in, points=5):
    ang = math.atan2(x, y) % (2 * math.pi / points)
    half = math.pi / points
    t = abs(ang - half) / half  # 1 at a tip, 0 between tips
    r = r_in + (r_out - r_in) * t ** 1.6
    return math.hypot(x, y) <= r


def colour_at(x, y):
    """RGBA of the point (x, y) in -1..1 coordinates."""
    d = math.hypot(x, y)
    if d > 0.98:
        return None
    if d > 0.86:
        return (214, 150, 20)  # rim
    if d > 0.80:
        return (255, 214, 92)  # bevel
    base = (255, 196, 46)
    light = max(0.0, 1.0 - math.hypot(x + 0.35, y - 0.4) / 0.9)
    c = tuple(min(255, int(v + (255 - v) * 0.45 * light)) for v in base)
    if star_inside(x, y + 0.03, 0.52, 0.23):
        return tuple(min(255, v + 30) for v in (255, 214, 92))
    if star_inside(x, y - 0.01, 0.58, 0.27):
        return (222, 160, 26)
    return c


def main():
    rows = []
    ss = 4
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    x = ((px + (sx + 0.5) / ss) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / ss) / SIZE) * 2
                    c = colour_at(x, y)
                    if c:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            n = acc[3] // 255
            if n:
                row += bytes([acc[0] // n, acc[1] // n, acc[2] // n, acc[3] // (ss * ss)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(png)


main()
