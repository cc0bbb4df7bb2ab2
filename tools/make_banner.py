#!/usr/bin/env python3
"""Draws the banner picture, bitmap 1100: a green ribbon curling over
speckled grey stone, with "ZELTOR" and "beta version" in yellow in the lower
right corner. Writes it as a 240 x 180, 16-colour OS/2 2.0 bitmap file with
RLE4 data, and a PNG of the decoded data for review.

    tools/make_banner.py [resources/banner.bmp] [/tmp/banner.png]

Standard library only; the output is the same on every run.
"""

import math
import os
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_png  # noqa: E402

WIDTH, HEIGHT = 240, 180

# Index: colour. 1-7 stone from dark to light, 8-13 ribbon from dark to light.
PALETTE = [
    (0, 0, 0),
    (44, 44, 48), (66, 66, 70), (90, 90, 94), (116, 116, 120),
    (142, 142, 146), (170, 170, 174), (204, 204, 206),
    (0, 50, 18), (6, 82, 30), (20, 116, 46), (42, 150, 64), (92, 190, 96), (176, 232, 156),
    (255, 214, 40),  # yellow
    (150, 96, 0),    # amber, the lower edge of the letters
]
BLACK, STONE, GREEN, YELLOW, AMBER = 0, range(1, 8), range(8, 14), 14, 15

TILT, TURN, S0, S1, RADIUS, LOOSEN, MID, PITCH, BAND, CX, CY = 50, -14, -3.4, 4.2, 30, 3.0, 0.4, 13.0, 22.0, 118, 70
STRETCH = 0.9

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]

# A 5 x 7 font, just the letters the banner needs.
FONT = {
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "b": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


# ---- Stone ----

def value_noise(rng, spacing):
    """A smooth random field on the picture, from a lattice of the given spacing."""
    gw, gh = WIDTH // spacing + 2, HEIGHT // spacing + 2
    grid = [[rng.random() for _ in range(gw)] for _ in range(gh)]

    def at(x, y):
        fx, fy = x / spacing, y / spacing
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        top = grid[iy][ix] * (1 - tx) + grid[iy][ix + 1] * tx
        bottom = grid[iy + 1][ix] * (1 - tx) + grid[iy + 1][ix + 1] * tx
        return top * (1 - ty) + bottom * ty

    return at


def draw_stone(rng):
    """Granite: a soft mottled ground with fine dark and light grains."""
    octaves = [(value_noise(rng, s), a) for s, a in ((48, 1.0), (22, 0.6), (10, 0.35), (5, 0.2))]
    total = sum(a for _, a in octaves)
    grains = value_noise(rng, 3)
    img = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            v = sum(f(x, y) * a for f, a in octaves) / total
            v = 0.5 + (v - 0.5) * 1.5
            # Light from the upper left.
            v += 0.12 - 0.24 * (x / WIDTH * 0.45 + y / HEIGHT * 0.55)
            v += rng.gauss(0, 0.03)
            g = grains(x, y)
            if g < 0.2:
                v -= 0.20
            elif g > 0.83:
                v += 0.16
            speck = rng.random()
            if speck < 0.02:
                v -= 0.18
            elif speck > 0.985:
                v += 0.18
            level = int(1.2 + v * 5.2)
            row.append(STONE[max(0, min(6, level))])
        img.append(row)
    return img


# ---- Ribbon ----

def ribbon_points():
    """Quads of a band wound on a tilted cylinder, the way a curled gift ribbon
    hangs: yields, per step, the two edge points (x, y, z) and the unit normal
    of the outer surface, in picture coordinates (y down, z toward the eye)."""
    tilt = math.radians(TILT)   # the cylinder's axis leans toward the eye
    turn = math.radians(TURN)  # and rises to the right
    steps = 3600
    s0, s1 = S0 * math.pi, S1 * math.pi
    for i in range(steps + 1):
        s = s0 + (s1 - s0) * i / steps
        radius = RADIUS + LOOSEN * abs(s - MID * math.pi) / math.pi  # loosens toward the ends
        pitch = PITCH
        width = BAND
        out = []
        for edge in (-0.5, 0.5):
            # The ends uncurl into tails that leave the picture.
            d = s - MID * math.pi
            along = pitch * s + STRETCH * d * abs(d)
            local = (along + edge * width, -radius * math.cos(s), radius * math.sin(s))
            out.append(place(local, tilt, turn))
        # On a cylinder the band's normal is the radius.
        normal = place((0.0, -math.cos(s), math.sin(s)), tilt, turn, translate=False)
        yield out[0], out[1], normal


def place(p, tilt, turn, translate=True):
    x, y, z = p
    # Lean the axis toward the viewer, then turn it in the picture plane.
    x, z = x * math.cos(tilt) - z * math.sin(tilt), x * math.sin(tilt) + z * math.cos(tilt)
    x, y = x * math.cos(turn) - y * math.sin(turn), x * math.sin(turn) + y * math.cos(turn)
    if translate:
        x, y = x + CX, y + CY
    return (x, y, z)


def shade(normal):
    """Brightness 0..1 of the ribbon at a surface normal; the inner side is darker."""
    nx, ny, nz = normal
    inner = nz < 0
    if inner:
        nx, ny, nz = -nx, -ny, -nz
    light = (-0.45, -0.60, 0.66)
    lambert = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
    # Highlight: the half vector between light and eye.
    hx, hy, hz = light[0], light[1], light[2] + 1.0
    hl = math.sqrt(hx * hx + hy * hy + hz * hz)
    spec = max(0.0, (nx * hx + ny * hy + nz * hz) / hl) ** 24
    v = 0.12 + 0.70 * lambert + 0.55 * spec
    return v * (0.62 if inner else 1.0)


def draw_ribbon(scale=3):
    """Renders the ribbon at scale x scale samples a pixel. Returns per pixel
    the covered share and the mean brightness, and the share that is edge."""
    sw, sh = WIDTH * scale, HEIGHT * scale
    zbuf = [[-1e9] * sw for _ in range(sh)]
    bright = [[None] * sw for _ in range(sh)]
    edge = [[False] * sw for _ in range(sh)]
    prev = None
    for a, b, n in ribbon_points():
        if prev is not None:
            pa, pb, pn = prev
            quad = [(pa, 0.0), (pb, 1.0), (b, 1.0), (a, 0.0)]
            fill_quad(quad, shade(pn), shade(n), scale, zbuf, bright, edge)
        prev = (a, b, n)
    cover = [[0.0] * WIDTH for _ in range(HEIGHT)]
    mean = [[0.0] * WIDTH for _ in range(HEIGHT)]
    edged = [[0.0] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            hits, total, edges = 0, 0.0, 0
            for sy in range(y * scale, y * scale + scale):
                for sx in range(x * scale, x * scale + scale):
                    if bright[sy][sx] is not None:
                        hits += 1
                        total += bright[sy][sx]
                        edges += edge[sy][sx]
            if hits:
                cover[y][x] = hits / (scale * scale)
                mean[y][x] = total / hits
                edged[y][x] = edges / hits
    return cover, mean, edged


def fill_quad(quad, shade_a, shade_b, scale, zbuf, bright, edge):
    pts = [((p[0] * scale, p[1] * scale, p[2]), across) for p, across in quad]
    for tri in ((0, 1, 2), (0, 2, 3)):
        (p0, u0), (p1, u1), (p2, u2) = (pts[i] for i in tri)
        s_values = [shade_a if i in (0, 1) else shade_b for i in tri]
        fill_triangle(p0, p1, p2, (u0, u1, u2), s_values, scale, zbuf, bright, edge)


def fill_triangle(p0, p1, p2, across, shades, scale, zbuf, bright, edge):
    sh, sw = len(zbuf), len(zbuf[0])
    xmin = max(0, int(math.floor(min(p0[0], p1[0], p2[0]))))
    xmax = min(sw - 1, int(math.ceil(max(p0[0], p1[0], p2[0]))))
    ymin = max(0, int(math.floor(min(p0[1], p1[1], p2[1]))))
    ymax = min(sh - 1, int(math.ceil(max(p0[1], p1[1], p2[1]))))
    area = (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p2[0] - p0[0]) * (p1[1] - p0[1])
    if abs(area) < 1e-9:
        return
    edge_width = 0.09 * 3 / scale
    for y in range(ymin, ymax + 1):
        cy = y + 0.5
        for x in range(xmin, xmax + 1):
            cx = x + 0.5
            w0 = ((p1[0] - cx) * (p2[1] - cy) - (p2[0] - cx) * (p1[1] - cy)) / area
            w1 = ((p2[0] - cx) * (p0[1] - cy) - (p0[0] - cx) * (p2[1] - cy)) / area
            w2 = 1.0 - w0 - w1
            if w0 < -1e-6 or w1 < -1e-6 or w2 < -1e-6:
                continue
            z = w0 * p0[2] + w1 * p1[2] + w2 * p2[2]
            if z <= zbuf[y][x]:
                continue
            zbuf[y][x] = z
            u = w0 * across[0] + w1 * across[1] + w2 * across[2]
            s = w0 * shades[0] + w1 * shades[1] + w2 * shades[2]
            # Light falls across the band, so one edge is lighter than the other.
            bright[y][x] = s * (0.86 + 0.22 * u)
            edge[y][x] = u < edge_width or u > 1.0 - edge_width


def shadow_of(cover, dx, dy):
    out = [[0.0] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            sx, sy = x - dx, y - dy
            if 0 <= sx < WIDTH and 0 <= sy < HEIGHT:
                out[y][x] = cover[sy][sx]
    return out


# ---- Text ----

def text_mask(text, scale, slant):
    """Pixels of text in the font, as (x, y, part): part 0 upper, 1 lower edge."""
    pixels = set()
    glyph_w = 5 * scale
    for n, ch in enumerate(text):
        rows = FONT[ch]
        x0 = n * (glyph_w + scale)
        for gy, line in enumerate(rows):
            for gx, c in enumerate(line):
                if c != "#":
                    continue
                for yy in range(scale):
                    for xx in range(scale):
                        y = gy * scale + yy
                        shift = int((7 * scale - 1 - y) * slant)
                        pixels.add((x0 + gx * scale + xx + shift, y))
    height = 7 * scale
    width = max(x for x, _ in pixels) + 1
    return pixels, width, height


def draw_text(img, text, scale, right, bottom, slant=0.0):
    pixels, width, height = text_mask(text, scale, slant)
    left, top = right - width, bottom - height
    placed = {(left + x, top + y): y for x, y in pixels}
    # Shadow on the stone, then a black outline, then the letters.
    for (x, y) in placed:
        for sx, sy in ((x + 2, y + 2), (x + 1, y + 2), (x + 2, y + 1)):
            if (sx, sy) not in placed and 0 <= sx < WIDTH and 0 <= sy < HEIGHT:
                img[sy][sx] = darker(img[sy][sx], 3)
    for (x, y) in placed:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                ox, oy = x + dx, y + dy
                if (ox, oy) not in placed and 0 <= ox < WIDTH and 0 <= oy < HEIGHT:
                    img[oy][ox] = BLACK
    for (x, y), gy in placed.items():
        lower_edge = scale > 1 and (x, y + 1) not in placed and gy % scale == scale - 1
        img[y][x] = AMBER if lower_edge else YELLOW


def darker(index, steps):
    if index in STONE:
        return max(BLACK, index - steps)
    if index in GREEN:
        return max(GREEN[0], index - steps)
    return index


# ---- Picture ----

def draw():
    rng = random.Random(1100)
    img = draw_stone(rng)
    cover, mean, edged = draw_ribbon()
    shadow = shadow_of(cover, 6, 8)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if shadow[y][x] > 0.5 and cover[y][x] < 0.5:
                img[y][x] = darker(img[y][x], 2)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if cover[y][x] < 0.5:
                continue
            if edged[y][x] > 0.34:
                img[y][x] = GREEN[0]
                continue
            v = max(0.0, min(1.0, mean[y][x])) * (len(GREEN) - 1)
            base = int(v)
            frac = v - base
            step = 1 if frac * 16 > BAYER4[y % 4][x % 4] + 0.5 else 0
            img[y][x] = GREEN[min(len(GREEN) - 1, base + step)]
    draw_text(img, "ZELTOR", 3, WIDTH - 9, HEIGHT - 19, slant=0.2)
    draw_text(img, "beta version", 1, WIDTH - 10, HEIGHT - 7)
    return img


# ---- OS/2 2.0 bitmap file with RLE4 data ----

def encode_rle4(img):
    """Rows bottom-up. A run repeats two alternating colours (count, byte);
    an absolute run is 0, count >= 3, then the pixels, padded to 16 bits."""
    out = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        row = img[y]
        i, n = 0, len(row)
        literal = []

        def flush():
            while literal:
                chunk = literal[:255]
                del literal[:255]
                if len(chunk) >= 3:
                    out.extend((0, len(chunk)))
                    packed = bytearray()
                    for k in range(0, len(chunk), 2):
                        hi = chunk[k]
                        lo = chunk[k + 1] if k + 1 < len(chunk) else 0
                        packed.append(hi << 4 | lo)
                    if len(packed) % 2:
                        packed.append(0)
                    out.extend(packed)
                else:
                    hi = chunk[0]
                    lo = chunk[1] if len(chunk) > 1 else 0
                    out.extend((len(chunk), hi << 4 | lo))

        while i < n:
            a = row[i]
            b = row[i + 1] if i + 1 < n else a
            k = 0
            while i + k < n and k < 255 and row[i + k] == (a if k % 2 == 0 else b):
                k += 1
            if k >= 4 or (k == n - i and k >= 2):
                flush()
                out.extend((k, a << 4 | b))
                i += k
            else:
                literal.append(row[i])
                i += 1
        flush()
        out.extend((0, 0) if y > 0 else (0, 1))  # end of line; end of bitmap
    return bytes(out)


def decode_rle4(data, width, height):
    """The reader's view of the data, so that the review PNG shows what the
    file really holds. Raises on any fault."""
    img = [[None] * width for _ in range(height)]
    x, y, i = 0, 0, 0  # y counts rows from the bottom
    while True:
        if i + 1 >= len(data):
            raise ValueError("RLE4 data ends without end of bitmap")
        count, value = data[i], data[i + 1]
        i += 2
        if count:
            for k in range(count):
                put(img, x, y, value >> 4 if k % 2 == 0 else value & 15)
                x += 1
        elif value == 0:
            if x != width:
                raise ValueError("row %d has %d pixels" % (y, x))
            x, y = 0, y + 1
        elif value == 1:
            if x != width or y != height - 1:
                raise ValueError("end of bitmap at row %d, pixel %d" % (y, x))
            break
        elif value == 2:
            raise ValueError("delta is not used")
        else:
            nbytes = (value + 1) // 2
            for k in range(value):
                byte = data[i + k // 2]
                put(img, x, y, byte >> 4 if k % 2 == 0 else byte & 15)
                x += 1
            i += nbytes + (nbytes % 2)
    if i != len(data):
        raise ValueError("bytes after the end of bitmap")
    return img


def put(img, x, y, v):
    if x >= len(img[0]) or y >= len(img):
        raise ValueError("pixel outside the bitmap")
    img[len(img) - 1 - y][x] = v


def bitmap_file(img):
    rle = encode_rle4(img)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 64 + len(palette)
    info = struct.pack(
        "<IiiHHIIIIIIHHHHIIII",
        64, WIDTH, HEIGHT, 1, 4,
        2,           # compression: RLE4
        len(rle),
        2835, 2835,  # 72 dots an inch, in dots a metre
        16, 16,      # colours used, colours important
        0, 0, 0, 0,  # metric units, reserved, bottom-up rows, no halftoning
        0, 0, 0, 0)  # halftone sizes, RGB encoding, identifier
    assert len(info) == 64
    header = struct.pack("<2sIhhI", b"BM", offset + len(rle), 0, 0, offset)
    return header + info + palette + rle


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    bmp_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources",
                                                                  "banner.bmp")
    png_path = sys.argv[2] if len(sys.argv) > 2 else "/tmp/banner.png"
    img = draw()
    data = bitmap_file(img)
    decoded = decode_rle4(data[14 + 64 + 64:], WIDTH, HEIGHT)
    if decoded != img:
        raise SystemExit("RLE4 round trip differs")
    with open(bmp_path, "wb") as f:
        f.write(data)
    write_png(png_path, WIDTH, HEIGHT, [[PALETTE[v] for v in row] for row in decoded])
    print("%s: %d bytes; review picture %s" % (bmp_path, len(data), png_path))


if __name__ == "__main__":
    main()
