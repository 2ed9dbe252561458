#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Paints the game's 29 sprites into Sprites/*.bmp (24-bit, uncompressed, bottom-up).

Every sprite is painted on a half-size canvas of "big pixels" and doubled, so the whole
set shares one pixel grid. Characters come from the text maps in tools/sprites/ (one
character per pixel, colours in tools/sprites/palette.txt); round and textured things
are painted by code below. Everything is deterministic: running it again gives the
same files byte for byte.

Usage: tools/make_sprites.py [output folder]   (default: Sprites/ of the repository)
"""
import math
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MAPS = os.path.join(HERE, "sprites")

BLACK = (0, 0, 0)

# 4 x 4 ordered dither, values 0..15
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def hexrgb(text):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


def load_palette():
    pal = {"_": None}
    with open(os.path.join(MAPS, "palette.txt")) as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            ch, rgb = line.split()[:2]
            pal[ch] = hexrgb(rgb)
    return pal


PALETTE = load_palette()


def load_map(name):
    """Rows of a text map, without its comment lines."""
    with open(os.path.join(MAPS, name)) as f:
        rows = [l.rstrip("\n") for l in f if not l.startswith("#") and l.strip()]
    width = len(rows[0])
    for r in rows:
        if len(r) != width:
            raise SystemExit(f"{name}: rows of different length")
        for ch in r:
            if ch not in PALETTE:
                raise SystemExit(f"{name}: '{ch}' is not in the palette")
    return rows


class Canvas:
    def __init__(self, w, h, fill=BLACK):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if c is not None and 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def blit_map(self, rows, ox=0, oy=0, mirror=False):
        for y, row in enumerate(rows):
            if mirror:
                row = row[::-1]
            for x, ch in enumerate(row):
                self.put(ox + x, oy + y, PALETTE[ch])

    def blit(self, other, ox, oy, skip_black=False):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if skip_black and c == BLACK:
                    continue
                self.put(ox + x, oy + y, c)

    def mirrored(self):
        out = Canvas(self.w, self.h)
        out.px = [row[::-1] for row in self.px]
        return out

    def scaled(self, f):
        out = Canvas(self.w * f, self.h * f)
        out.px = [[c for c in row for _ in range(f)] for row in self.px for _ in range(f)]
        return out

    def crop(self, x0, y0, w, h):
        out = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                if 0 <= x0 + x < self.w and 0 <= y0 + y < self.h:
                    out.px[y][x] = self.px[y0 + y][x0 + x]
        return out

    def bbox(self):
        xs = [x for y in range(self.h) for x in range(self.w) if self.px[y][x] != BLACK]
        ys = [y for y in range(self.h) for x in range(self.w) if self.px[y][x] != BLACK]
        return min(xs), min(ys), max(xs), max(ys)


def ramp_pick(ramp, level, x, y):
    """level in 0..1 picks a ramp colour, dithered between neighbours."""
    v = max(0.0, min(1.0, level)) * (len(ramp) - 1)
    i = int(v)
    if i < len(ramp) - 1 and (v - i) * 16 > BAYER[y % 4][x % 4] + 0.5:
        i += 1
    return ramp[i]


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def tint(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


def shade_ball(cv, cx, cy, rx, ry, ramp, light=(-0.55, -0.65, 0.52), specular=None):
    """A lit ellipsoid; returns the set of pixels it covered."""
    covered = set()
    ln = math.sqrt(sum(v * v for v in light))
    light = tuple(v / ln for v in light)
    for y in range(cv.h):
        for x in range(cv.w):
            nx = (x + 0.5 - cx) / rx
            ny = (y + 0.5 - cy) / ry
            d = nx * nx + ny * ny
            if d > 1.0:
                continue
            nz = math.sqrt(1.0 - d)
            lam = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
            level = 0.08 + 0.92 * lam
            if d > 0.78:  # darker rim so the shape reads against anything
                level *= 0.7
            c = ramp_pick(ramp, level, x, y)
            if specular and lam > 0.985:
                c = specular
            cv.put(x, y, c)
            covered.add((x, y))
    return covered


def _line_pts(points):
    out = set()
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(n + 1):
            out.add((round(x0 + (x1 - x0) * i / max(n, 1)), round(y0 + (y1 - y0) * i / max(n, 1))))
    return out


def draw_line(cv, points, c, mask=None):
    for x, y in _line_pts(points):
        if mask is None or (x, y) in mask:
            cv.put(x, y, c)


# ---------------------------------------------------------------- tiles (20 x 20 big pixels)

SAND_RAMP = [(0x5C, 0x3A, 0x1A), (0x8A, 0x5A, 0x2A), (0xB0, 0x7A, 0x3C), (0xCC, 0x96, 0x52),
             (0xE6, 0xB8, 0x72)]


def sand():
    cv = Canvas(20, 20)
    rnd = random.Random(7)
    for y in range(20):
        for x in range(20):
            r = rnd.random()
            i = 2 if r < 0.62 else 3 if r < 0.82 else 1 if r < 0.95 else 4
            cv.put(x, y, SAND_RAMP[i])
    # a few pebbles: light top, dark underside
    for px, py in [(3, 4), (14, 2), (9, 11), (16, 15), (4, 16)]:
        cv.put(px, py, SAND_RAMP[4])
        cv.put(px + 1, py, SAND_RAMP[3])
        cv.put(px, py + 1, SAND_RAMP[0])
        cv.put(px + 1, py + 1, SAND_RAMP[0])
    return cv


def sand_face():
    cv = sand()
    cv.blit_map(load_map("sandface.txt"))
    return cv


def wall(brick_ramp, mortar, seed, cracks=(), moss=None):
    cv = Canvas(20, 20, mortar)
    rnd = random.Random(seed)
    for row in range(4):
        y0 = row * 5
        shift = 0 if row % 2 == 0 else 5
        for b in range(-1, 2):
            x0 = b * 10 + shift
            f = 0.9 + 0.2 * rnd.random()
            for y in range(y0, y0 + 4):
                for x in range(x0, x0 + 9):
                    xx = x % 20
                    if y == y0:
                        c = brick_ramp[3]
                    elif y == y0 + 3:
                        c = brick_ramp[0]
                    elif x == x0:
                        c = brick_ramp[2]
                    elif x == x0 + 8:
                        c = brick_ramp[0]
                    else:
                        c = brick_ramp[1] if rnd.random() > 0.2 else brick_ramp[2]
                    cv.put(xx, y, tint(c, f))
    for pts in cracks:
        draw_line(cv, pts, mortar)
    if moss:
        for (x, y) in moss:
            cv.put(x, y, (0x4E, 0x8A, 0x2E) if (x + y) % 3 else (0x72, 0xB0, 0x3C))
    return cv


STONE_GREY = [(0x2A, 0x2A, 0x30), (0x4C, 0x4C, 0x54), (0x6E, 0x6E, 0x78), (0x92, 0x92, 0x9C),
              (0xB8, 0xB8, 0xC2), (0xDC, 0xDC, 0xE4)]


def stone(ramp, cracks=(), spots=(), squash=False, strata=False, moss=False, seed=1):
    cv = Canvas(20, 20)
    if squash:
        mask = shade_ball(cv, 10, 12.2, 10.0, 7.8, ramp)
    else:
        mask = shade_ball(cv, 10, 10.2, 9.6, 9.6, ramp)
    dark = ramp[0]
    if strata:
        for y0 in (6, 11, 15):
            for x in range(20):
                y = y0 + (1 if (x // 4) % 2 else 0)
                if (x, y) in mask:
                    cv.put(x, y, ramp[1] if cv.get(x, y) != ramp[0] else ramp[0])
    for (x, y) in spots:
        if (x, y) in mask:
            cv.put(x, y, ramp[1])
        if (x + 1, y + 1) in mask:
            cv.put(x + 1, y + 1, ramp[3])
    for pts in cracks:
        draw_line(cv, pts, dark, mask)
        # light edge under the crack gives it depth
        draw_line(cv, [(x + 1, y) for x, y in pts], ramp[4], mask - {p for p in _line_pts(pts)})
    if moss:
        rnd = random.Random(seed)
        for (x, y) in sorted(mask):
            top = min(yy for (xx, yy) in mask if xx == x)
            if y - top < 2 + rnd.randint(0, 1) and rnd.random() < 0.85:
                cv.put(x, y, (0x5A, 0x9A, 0x34) if rnd.random() < 0.6 else (0x3A, 0x6E, 0x24))
    return cv


APPLE_RAMP = [(0x5A, 0x08, 0x10), (0x98, 0x12, 0x18), (0xD0, 0x20, 0x22), (0xF0, 0x3C, 0x30),
              (0xFF, 0x70, 0x58)]
APPLE_SHINE = (0xFF, 0xD8, 0xC8)


def apple():
    cv = Canvas(20, 20)
    mask = shade_ball(cv, 10, 11.6, 8.4, 7.6, APPLE_RAMP, specular=APPLE_SHINE)
    # the dimple at the top
    for x, y in [(9, 4), (10, 4), (10, 5)]:
        if (x, y) in mask:
            cv.put(x, y, APPLE_RAMP[1])
    stem = (0x6B, 0x3F, 0x1E)
    for x, y in [(10, 2), (10, 3), (10, 4), (11, 1)]:
        cv.put(x, y, stem)
    leaf = [(0x2E, 0x7A, 0x1C), (0x5A, 0xC0, 0x34), (0x9C, 0xE8, 0x5C)]
    for x, y, i in [(12, 2, 1), (13, 1, 1), (14, 1, 2), (15, 1, 1), (12, 3, 0), (13, 2, 2),
                    (14, 2, 1), (15, 2, 1), (16, 1, 0), (13, 3, 0), (14, 3, 0)]:
        cv.put(x, y, leaf[i])
    return cv


def bananas():
    """Three curved fingers hanging from one stalk, drawn back to front."""
    cv = Canvas(20, 20)
    ramp = [(0x9A, 0x6A, 0x08), (0xD8, 0xA4, 0x14), (0xF4, 0xCC, 0x24), (0xFF, 0xE8, 0x58),
            (0xFF, 0xF8, 0xB0)]
    edge, tip = (0x6A, 0x44, 0x08), (0x4A, 0x30, 0x10)
    stalk = (12.5, 4.5)
    fingers = [  # control point, tip; the last drawn is in front
        ((19.5, 10.0), (14.5, 18.0)),
        ((3.0, 5.0), (1.5, 13.5)),
        ((10.5, 14.0), (5.0, 18.0)),
    ]
    for (c1, p2) in fingers:
        samples = []
        for i in range(61):
            t = i / 60
            x = (1 - t) ** 2 * stalk[0] + 2 * (1 - t) * t * c1[0] + t * t * p2[0]
            y = (1 - t) ** 2 * stalk[1] + 2 * (1 - t) * t * c1[1] + t * t * p2[1]
            samples.append((x, y, t, 0.6 + 1.8 * math.sin(math.pi * min(t, 0.97)) ** 0.6))
        member = {}
        for y in range(20):
            for x in range(20):
                best = None
                for (sx, sy, t, r) in samples:
                    d = math.hypot(x + 0.5 - sx, y + 0.5 - sy)
                    if d <= r and (best is None or d / r < best[0]):
                        best = (d / r, sx, sy, t)
                if best:
                    member[(x, y)] = best
        for (x, y), (d, sx, sy, t) in member.items():
            border = any((x + dx, y + dy) not in member for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if t > 0.93 or t < 0.06:
                c = tip
            elif border:
                c = edge
            else:
                # lit from the upper left
                side = ((sx - (x + 0.5)) * -0.6 + (sy - (y + 0.5)) * -0.8)
                c = ramp_pick(ramp, 0.62 - 0.35 * side - 0.25 * d, x, y)
            cv.put(x, y, c)
    for x, y in [(12, 3), (13, 3), (13, 2), (14, 2), (14, 1)]:
        cv.put(x, y, (0x6A, 0x80, 0x20))
    return cv


def extra_life():
    cv = Canvas(20, 20)
    ramp = [(0x70, 0x06, 0x3A), (0xB0, 0x10, 0x5A), (0xE8, 0x2A, 0x80), (0xFF, 0x5C, 0xA8),
            (0xFF, 0x9C, 0xCC)]
    gold = (0xFF, 0xD2, 0x3C)
    inside = set()
    for y in range(20):
        for x in range(20):
            u = (x + 0.5 - 10) / 8.2
            v = -(y + 0.5 - 9.6) / 8.2 + 0.12
            if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                inside.add((x, y))
    for (x, y) in inside:
        edge = any((x + dx, y + dy) not in inside for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            cv.put(x, y, gold)
        else:
            level = 0.9 - 0.045 * (x - 3) - 0.02 * (y - 4)
            cv.put(x, y, ramp_pick(ramp, level, x, y))
    for x, y in [(5, 5), (6, 5), (5, 6), (5, 7), (7, 5)]:
        cv.put(x, y, (0xFF, 0xFF, 0xFF))
    # sparkles say "bonus"
    for sx, sy in [(17, 2), (2, 16)]:
        cv.put(sx, sy, (0xFF, 0xFF, 0xFF))
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cv.put(sx + dx, sy + dy, gold)
    return cv


def dynamite():
    cv = Canvas(20, 20)
    stick = [(0xFF, 0x8C, 0x78), (0xE8, 0x28, 0x20), (0xC0, 0x18, 0x14), (0x80, 0x0C, 0x0C)]
    for sx in (4, 8, 12):
        for y in range(8, 19):
            for i, c in enumerate([stick[0], stick[1], stick[2], stick[3]]):
                cv.put(sx + i, y, c)
        for i in range(4):  # lighter ends of the sticks
            cv.put(sx + i, 8, (0xF4, 0xD0, 0xA0) if i in (1, 2) else (0xC8, 0x98, 0x70))
    for y in (11, 15):  # black tape around the bundle
        for x in range(4, 16):
            cv.put(x, y, (0x2A, 0x2A, 0x2A))
            cv.put(x, y + 1, (0x14, 0x14, 0x14))
        cv.put(4, y, (0x60, 0x60, 0x60))
    fuse = [(10, 7), (10, 6), (11, 5), (12, 5), (13, 4), (13, 3), (14, 2)]
    for x, y in fuse:
        cv.put(x, y, (0xB0, 0xA0, 0x80))
    # the spark
    cv.put(15, 1, (0xFF, 0xFF, 0xFF))
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        cv.put(15 + dx, 1 + dy, (0xFF, 0xE0, 0x40))
    for dx, dy in ((2, -1), (2, 1), (1, 2), (-1, -1), (3, 0), (1, -1)):
        cv.put(15 + dx, 1 + dy, (0xFF, 0x80, 0x10))
    return cv


def explosion():
    cv = Canvas(20, 20)
    ramp = [(0x30, 0x0C, 0x06), (0x80, 0x14, 0x08), (0xD0, 0x30, 0x08), (0xFF, 0x78, 0x10),
            (0xFF, 0xC0, 0x30), (0xFF, 0xF0, 0x90), (0xFF, 0xFF, 0xFF)]
    rnd = random.Random(3)
    spikes = [rnd.uniform(0.75, 1.25) for _ in range(11)]
    for y in range(20):
        for x in range(20):
            dx, dy = x + 0.5 - 10, y + 0.5 - 10
            r = math.hypot(dx, dy)
            a = (math.atan2(dy, dx) / (2 * math.pi)) % 1.0
            k = a * len(spikes)
            i0 = int(k)
            t = k - i0
            reach = 13.5 * (spikes[i0] * (1 - t) + spikes[(i0 + 1) % len(spikes)] * t)
            level = 1.0 - r / reach + rnd.uniform(-0.08, 0.08)
            cv.put(x, y, ramp_pick(ramp, 0.12 + level, x, y))
    return cv


def block():
    # 5 x 5 big pixels: a bevelled gold block for the title letters and the menu marker
    light, face, dark, shine = (0xFF, 0xEC, 0x90), (0xE0, 0xA8, 0x20), (0x8A, 0x58, 0x08), \
        (0xFF, 0xFF, 0xE0)
    cv = Canvas(5, 5, face)
    for i in range(5):
        cv.put(i, 0, light)
        cv.put(0, i, light)
        cv.put(i, 4, dark)
        cv.put(4, i, dark)
    cv.put(4, 0, face)
    cv.put(0, 4, face)
    cv.put(1, 1, shine)
    return cv


def from_map(name):
    """A 20 x 20 tile straight from a pixel map (the player and the monsters)."""
    cv = Canvas(20, 20)
    cv.blit_map(load_map(name))
    return cv


# ---------------------------------------------------------------- the hit, game over, title

def hit():
    """Tot.bmp, 25 x 30 big pixels, drawn by exclusive or: a burst with a skull in it.

    Over black it shows as drawn; over a tile every bright pixel inverts what is there,
    so the burst stands out whatever the player stood on."""
    cv = Canvas(25, 30)
    cx, cy = 12.5, 15.0
    n = 12
    for y in range(30):
        for x in range(25):
            dx, dy = (x + 0.5 - cx) / 12.5, (y + 0.5 - cy) / 15.0
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            spike = 0.62 + 0.38 * abs(math.cos(a * n / 2)) ** 3
            if r > spike:
                continue
            t = r / spike
            c = (0xFF, 0xFF, 0x40) if t < 0.72 else (0xFF, 0x90, 0x10) if t < 0.9 else \
                (0xE0, 0x20, 0x10)
            cv.put(x, y, c)
    skull = [
        ".....wwwwwww.....",
        "...wwwwwwwwwww...",
        "..wwwwwwwwwwwww..",
        ".wwwwwwwwwwwwwww.",
        ".ww....www....ww.",
        ".ww....www....ww.",
        ".ww....www....ww.",
        ".wwwwwwww.wwwwww.",
        "..wwwwww...wwwww.",
        "...wwwwwwwwwwww..",
        "....w.w.w.w.w....",
        "....wwwwwwwww....",
        ".....w.w.w.w.....",
    ]
    for y, row in enumerate(skull):
        for x, ch in enumerate(row):
            if ch == "w":
                cv.put(4 + x, 8 + y, (0xFF, 0xFF, 0xFF))
            else:
                # keep the burst's glow out of the eye holes and the mouth
                if 0 < x < len(row) - 1 and 3 < y < 12 and ch == ".":
                    cv.put(4 + x, 8 + y, BLACK)
    return cv


FONT3x5 = {
    "E": ["###", "#..", "##.", "#..", "###"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
}


def game_over():
    """Ende.bmp: a tombstone with ENDE on it, 37 x 29 big pixels plus one black column."""
    cv = Canvas(37, 29)
    ramp = [(0x3A, 0x3A, 0x44), (0x5C, 0x5C, 0x68), (0x80, 0x80, 0x8C), (0xA4, 0xA4, 0xB0),
            (0xC8, 0xC8, 0xD2)]
    x0, x1, top, bottom = 6, 30, 1, 25
    rcx, rr = 18.5, 12.5
    inside = set()
    for y in range(top, bottom + 1):
        for x in range(x0, x1 + 1):
            yy = y + 0.5
            if yy < top + rr and math.hypot(x + 0.5 - rcx, yy - (top + rr)) > rr:
                continue
            inside.add((x, y))
    for (x, y) in inside:
        def out(dx, dy):
            return (x + dx, y + dy) not in inside
        if out(-1, 0) or out(0, -1) or out(-1, -1):
            c = ramp[4]
        elif out(1, 0) or out(1, 1):
            c = ramp[0]
        elif out(-2, 0) or out(0, -2):
            c = ramp[3]
        else:
            c = ramp_pick(ramp, 0.55 - 0.012 * (x - x0) - 0.004 * (y - top), x, y)
        cv.put(x, y, c)
    # a small cross above the word
    for y in range(4, 9):
        cv.put(18, y, ramp[0])
    for x in range(16, 21):
        cv.put(x, 5, ramp[0])
    # ENDE, carved: dark strokes with a light edge on their right
    carve, lip = (0x18, 0x18, 0x20), ramp[3]
    word = "ENDE"
    lx = 18 - (sum(len(FONT3x5[ch][0]) + 1 for ch in word) - 1) // 2
    for ch in word:
        glyph = FONT3x5[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "#":
                    cv.put(lx + gx, 12 + gy, carve)
                    if gx + 1 >= len(row) or row[gx + 1] != "#":
                        cv.put(lx + gx + 1, 12 + gy, lip)
        lx += len(glyph[0]) + 1
    # grass at the foot
    rnd = random.Random(5)
    for x in range(2, 35):
        h = 2 + (rnd.random() < 0.4) + (rnd.random() < 0.2)
        for i in range(h):
            cv.put(x, 28 - i, (0x2E, 0x8A, 0x22) if i == 0 else (0x5C, 0xC8, 0x3A) if i == h - 1
                   else (0x40, 0xA8, 0x2C))
    cv.rect(0, 28, 36, 28, (0x2E, 0x6A, 0x1C))
    return cv


def title_picture(man):
    """ZK.bmp, 50 x 20 big pixels: the digger on sand beside a stone and an apple."""
    cv = Canvas(50, 20)
    ground = sand().crop(0, 0, 20, 1)
    for gx in range(0, 50, 20):
        cv.blit(ground, gx, 19)

    def place(sprite, x, bottom):
        bx0, by0, bx1, by1 = sprite.bbox()
        part = sprite.crop(bx0, by0, bx1 - bx0 + 1, by1 - by0 + 1)
        cv.blit(part, x, bottom - part.h + 1, skip_black=True)
        return x + part.w
    rock = Canvas(14, 14)
    mask = shade_ball(rock, 7, 7, 6.8, 6.8, STONE_GREY)
    draw_line(rock, [(4, 4), (6, 6), (5, 8)], STONE_GREY[0], mask)
    fruit = Canvas(12, 12)
    shade_ball(fruit, 6, 7, 5.4, 4.9, APPLE_RAMP, specular=APPLE_SHINE)
    fruit.put(6, 2, (0x6B, 0x3F, 0x1E))
    fruit.put(6, 1, (0x6B, 0x3F, 0x1E))
    fruit.put(7, 1, (0x5A, 0xC0, 0x34))
    fruit.put(8, 1, (0x5A, 0xC0, 0x34))
    fruit.put(8, 0, (0x9C, 0xE8, 0x5C))
    x = place(man, 2, 18)
    x = place(rock, x + 3, 18)
    place(fruit, x + 3, 18)
    return cv


# ---------------------------------------------------------------- output

def write_bmp(path, cv):
    row_bytes = (cv.w * 3 + 3) & ~3
    pad = b"\0" * (row_bytes - cv.w * 3)
    data = bytearray()
    for y in range(cv.h - 1, -1, -1):  # bottom-up
        for (r, g, b) in cv.px[y]:
            data += bytes((b, g, r))
        data += pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def build():
    """File name -> (canvas at final size)."""
    s = {}
    crack = {
        "a": [[(6, 5), (8, 8), (7, 11)], [(13, 12), (15, 15)]],
        "b": [[(12, 4), (11, 7), (13, 9)]],
        "c": [[(4, 10), (8, 11), (10, 14), (9, 17)], [(14, 5), (16, 8)]],
        "d": [[(7, 14), (10, 12), (12, 15)]],
        "e": [[(5, 11), (8, 10), (10, 12), (13, 10), (15, 12)], [(10, 12), (10, 16)],
              [(13, 10), (14, 7)]],
    }
    warm = [(0x32, 0x28, 0x22), (0x58, 0x4A, 0x3E), (0x7E, 0x6C, 0x5C), (0xA2, 0x90, 0x7C),
            (0xC4, 0xB4, 0x9E), (0xE4, 0xD8, 0xC4)]
    blue = [(0x22, 0x2A, 0x3A), (0x3C, 0x4A, 0x62), (0x5A, 0x6C, 0x88), (0x7E, 0x92, 0xAE),
            (0xA6, 0xB8, 0xD0), (0xD0, 0xDC, 0xEC)]
    mossy = [(0x28, 0x2E, 0x28), (0x48, 0x52, 0x48), (0x68, 0x74, 0x68), (0x8C, 0x98, 0x8A),
             (0xB0, 0xBA, 0xAC), (0xD6, 0xDE, 0xD2)]
    dark = [(0x1C, 0x1C, 0x22), (0x34, 0x34, 0x3C), (0x4E, 0x4E, 0x58), (0x6A, 0x6A, 0x76),
            (0x8A, 0x8A, 0x96), (0xAE, 0xAE, 0xBA)]
    red = [(0x3A, 0x1E, 0x16), (0x66, 0x36, 0x26), (0x8E, 0x50, 0x38), (0xB4, 0x6E, 0x4E),
           (0xD2, 0x90, 0x6C), (0xEC, 0xBC, 0x9A)]

    brick = [(0x6A, 0x22, 0x16), (0xA8, 0x3C, 0x24), (0xC0, 0x52, 0x34), (0xE0, 0x7C, 0x58)]
    brick2 = [(0x4A, 0x30, 0x34), (0x7A, 0x52, 0x54), (0x8E, 0x64, 0x64), (0xAE, 0x88, 0x84)]
    mortar = (0x2C, 0x26, 0x24)

    tiles = {
        "mauer01.bmp": wall(brick, mortar, 11),
        "mauer02.bmp": wall(brick2, mortar, 11,
                            cracks=[[(12, 1), (13, 3), (12, 6), (14, 8)], [(4, 12), (6, 13)]],
                            moss=[(x, y) for x in range(20) for y in (4, 9, 14, 19, 0, 5, 10, 15)
                                  if random.Random(x * 31 + y).random() < 0.3]),
        "Stein.bmp": stone(STONE_GREY, cracks=crack["a"]),
        "Stein2.bmp": stone(warm, cracks=crack["b"], spots=[(6, 13), (13, 6), (9, 16)]),
        "Stein3.bmp": stone(blue, cracks=crack["c"]),
        "Stein4.bmp": stone(mossy, cracks=crack["d"], moss=True, seed=4),
        "Stein5.bmp": stone(dark, cracks=crack["e"], squash=True),
        "Stein6.bmp": stone(red, strata=True, spots=[(12, 13), (6, 8)]),
        "apfel.bmp": apple(),
        "Bananen.bmp": bananas(),
        "Sand.bmp": sand(),
        "Schwarz.bmp": Canvas(20, 20),
        "Man01.bmp": from_map("man01.txt"),
        "Man02.bmp": from_map("man02.txt"),
        "Man03.bmp": from_map("man03.txt"),
        "Man04.bmp": from_map("man04.txt"),
        "Monster1.bmp": from_map("monster1.txt"),
        "Monster2.bmp": from_map("monster2.txt"),
        "ExtraL.bmp": extra_life(),
        "SandGesicht.bmp": sand_face(),
        "Dynamit.bmp": dynamite(),
        "Explo.bmp": explosion(),
    }
    tiles["Man01L.bmp"] = tiles["Man01.bmp"].mirrored()
    tiles["Man02L.bmp"] = tiles["Man02.bmp"].mirrored()
    for name, cv in tiles.items():
        s[name] = cv.scaled(2)
    s["Tot.bmp"] = hit().scaled(2)
    ende = Canvas(75, 58)
    ende.blit(game_over().scaled(2), 0, 0)
    s["Ende.bmp"] = ende
    s["Vstein.bmp"] = block().scaled(2)
    s["VLoesch.bmp"] = Canvas(10, 200)
    s["ZK.bmp"] = title_picture(tiles["Man01.bmp"]).scaled(2)
    return s


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Sprites")
    os.makedirs(out, exist_ok=True)
    sprites = build()
    for name, cv in sorted(sprites.items()):
        write_bmp(os.path.join(out, name), cv)
    print(f"wrote {len(sprites)} sprites to {out}")


if __name__ == "__main__":
    main()
