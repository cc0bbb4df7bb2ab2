#!/usr/bin/env python3
"""Draws the program's icon, icon 100: a grey stone tile with a green ribbon
loop and a yellow Z, 32 x 32 pixels with transparency, as a PNG.

    tools/make_icon.py [resources/zeltor-icon.png]

Standard library only; the output is the same on every run.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_png  # noqa: E402

SIZE = 32
SAMPLES = 4  # per pixel and axis


def tile(x, y):
    """Rounded square, its grey lighter toward the upper left."""
    r, lo, hi = 6.0, 1.0, SIZE - 1.0
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    g = int(150 - 50 * (x + y) / (2 * SIZE))
    if (x - cx) ** 2 + (y - cy) ** 2 > (r - 1.2) ** 2 or not (lo + 1.2 < x < hi - 1.2 and
                                                                lo + 1.2 < y < hi - 1.2):
        g -= 55  # rim
    return (g, g, g + 4, 255)


def ribbon(x, y):
    """An elliptic loop, tilted, lit from the upper left."""
    ang = math.radians(-25)
    dx, dy = x - 16.5, y - 15.5
    u = dx * math.cos(ang) - dy * math.sin(ang)
    v = dx * math.sin(ang) + dy * math.cos(ang)
    d = math.hypot(u / 12.5, v / 9.0)
    if abs(d - 1.0) > 0.22:
        return None
    light = 0.55 + 0.45 * math.cos(math.atan2(v, u) + math.radians(135))
    t = (d - 0.78) / 0.44  # across the band
    light *= 0.8 + 0.3 * (1 - abs(t - 0.4))
    return (int(20 + 70 * light), int(90 + 130 * light), int(35 + 70 * light), 255)


def letter_z(x, y):
    """A bold Z with a black outline."""
    left, right, top, bottom, bar = 9.0, 24.0, 8.0, 24.0, 3.6

    def inside(px, py, grow):
        if not (left - grow <= px <= right + grow and top - grow <= py <= bottom + grow):
            return False
        if py <= top + bar + grow or py >= bottom - bar - grow:
            return True
        # The diagonal from the upper right to the lower left.
        t = (py - top) / (bottom - top)
        mid = right - t * (right - left)
        return abs(px - mid) <= bar * 0.75 + grow

    if inside(x, y, 0):
        return (255, 214, 40, 255) if y < 17 else (236, 180, 20, 255)
    if inside(x, y, 1.3):
        return (0, 0, 0, 255)
    return None


def pixel(x, y):
    for layer in (letter_z, ribbon, tile):
        c = layer(x, y)
        if c is not None:
            return c
    return (0, 0, 0, 0)


def draw():
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = pixel(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    a = c[3]
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if acc[3]:
                rgb = [round(acc[i] / acc[3]) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append((rgb[0], rgb[1], rgb[2], round(alpha)))
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources",
                                                              "zeltor-icon.png")
    write_png(path, SIZE, SIZE, draw(), alpha=True)
    print(path)


if __name__ == "__main__":
    main()
