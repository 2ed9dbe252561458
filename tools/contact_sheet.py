#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Renders the sprite set for judging by eye: out/contact_sheet.png.

Top: every sprite at 4x with its file name. Below: a small level scene at 2x, the hit
picture Tot.bmp combined by exclusive or over a few tiles (as the game draws it at
(355, 270) over the player's square), and the title block and picture.

Usage: tools/contact_sheet.py [sprite folder] [output png]
"""
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

FONT = {  # 3 x 5 capitals for the labels
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011",
    "D": "110101101101110", "E": "111100110100111", "F": "111100110100100",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111",
    "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "101111111111101", "O": "010101101101010",
    "P": "110101110100100", "Q": "010101101110011", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111",
    "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111",
    "1": "010110010010111", "2": "110001010100111", "3": "110001010001110",
    "4": "101101111001001", "5": "111100110001110", "6": "011100111101111",
    "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    ".": "000000000000010", " ": "000000000000000",
}


def read_bmp(path):
    """24-bit uncompressed BMP -> (w, h, rows of (r, g, b)), top row first."""
    with open(path, "rb") as f:
        d = f.read()
    off = struct.unpack_from("<I", d, 10)[0]
    w, h = struct.unpack_from("<ii", d, 18)
    bpp = struct.unpack_from("<H", d, 28)[0]
    if bpp != 24:
        raise SystemExit(f"{path}: {bpp} bits per pixel, expected 24")
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(abs(h)):
        src = (abs(h) - 1 - y) if h > 0 else y
        base = off + src * stride
        rows.append([(d[base + 3 * x + 2], d[base + 3 * x + 1], d[base + 3 * x]) for x in range(w)])
    return w, abs(h), rows


class Sheet:
    def __init__(self, w, h, bg=(24, 24, 32)):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def image(self, img, x0, y0, scale):
        w, h, rows = img
        for y in range(h):
            for x in range(w):
                c = rows[y][x]
                for dy in range(scale):
                    for dx in range(scale):
                        self.put(x0 + x * scale + dx, y0 + y * scale + dy, c)

    def text(self, s, x0, y0, scale=2, c=(220, 220, 220)):
        for i, ch in enumerate(s.upper()):
            g = FONT.get(ch, FONT[" "])
            for k, bit in enumerate(g):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            self.put(x0 + (i * 4 + k % 3) * scale + dx, y0 + (k // 3) * scale + dy, c)

    def png(self, path):
        raw = b"".join(b"\0" + bytes(v for c in row for v in c) for row in self.px)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(
                ">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def xor_scene(s, tiles, tot, x0, y0, scale):
    """A 3 x 3 block of tiles with Tot.bmp xor-ed at (-5, -10) from the middle one."""
    w, h = 120, 120
    canvas = [[(0, 0, 0)] * w for _ in range(h)]
    for i, t in enumerate(tiles):
        tx, ty = (i % 3) * 40, (i // 3) * 40
        for y in range(40):
            for x in range(40):
                canvas[ty + y][tx + x] = t[2][y][x]
    tw, th, trows = tot
    for y in range(th):
        for x in range(tw):
            cx, cy = 35 + x, 30 + y
            a, b = canvas[cy][cx], trows[y][x]
            canvas[cy][cx] = (a[0] ^ b[0], a[1] ^ b[1], a[2] ^ b[2])
    s.image((w, h, canvas), x0, y0, scale)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Sprites")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "out", "contact_sheet.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    names = ["ZK", "mauer01", "mauer02", "Stein", "Stein2", "Stein3", "Stein4", "Stein5",
             "Stein6", "apfel", "Bananen", "Sand", "Schwarz", "Man01", "Man02", "Man01L",
             "Man02L", "Man03", "Man04", "Monster1", "Monster2", "Tot", "Ende", "Vstein",
             "VLoesch", "ExtraL", "SandGesicht", "Dynamit", "Explo"]
    img = {n: read_bmp(os.path.join(folder, n + ".bmp")) for n in names}

    scale, cell_w, cell_h = 4, 200, 200
    cols = 8
    rows = (len(names) + cols - 1) // cols
    scene_y = rows * cell_h + 30
    s = Sheet(cols * cell_w + 20, scene_y + 6 * 80 + 560)
    for i, n in enumerate(names):
        x0, y0 = 10 + (i % cols) * cell_w, 10 + (i // cols) * cell_h
        sc = {"ZK": 1, "VLoesch": 1, "Ende": 2, "Tot": 2}.get(n, scale)
        s.image(img[n], x0, y0, sc)
        if n == "ZK":
            s.image(img[n], x0, y0 + 50, 1)  # also at its true size
        s.text(n, x0, y0 + cell_h - 24)

    # two level scenes of 10 x 6 cells at 2x
    code = {".": "Schwarz", "s": "Sand", "1": "mauer01", "2": "mauer02", "a": "Stein",
            "b": "Stein2", "c": "Stein3", "d": "Stein4", "e": "Stein5", "f": "Stein6",
            "A": "apfel", "B": "Bananen", "X": "ExtraL", "F": "SandGesicht", "D": "Dynamit",
            "E": "Explo", "P": "Man01", "Q": "Man02L", "M": "Monster1", "N": "Monster2"}
    level = ["1111111111",
             "1sasAbsDs1",
             "1s.sssFss1",
             "1sP..M.cs1",
             "1BsesXsfA2",
             "2222222222"]
    level2 = ["1111111111",
              "1dsBsssas1",
              "1s.Ns.sEs1",
              "1sss.Q.Xs1",
              "1FsAss..M1",
              "2222222222"]
    for left, scene in ((10, level), (830, level2)):
        for y, row in enumerate(scene):
            for x, ch in enumerate(row):
                s.image(img[code[ch]], left + x * 80, scene_y + y * 80, 2)

    # Tot.bmp xor-ed over what the player may have stood on
    xy = scene_y + 6 * 80 + 20
    sets = [["Schwarz"] * 9,
            ["Sand"] * 9,
            ["Sand", "Stein", "Sand", "Sand", "Stein3", "Sand", "mauer01", "mauer01", "mauer01"],
            ["Schwarz", "apfel", "Schwarz", "Monster1", "Schwarz", "Bananen", "Sand", "Sand", "Sand"]]
    for i, t in enumerate(sets):
        xor_scene(s, [img[n] for n in t], img["Tot"], 10 + i * 260, xy, 2)
    # the title as the menu shows it, at 1x: the word set from blocks along an arch
    # (these 5 x 5 letters are only a mock-up) and the picture beneath
    ty = xy + 270
    letters = {"G": "0111110000101111000101111", "R": "1111010001111101001010001",
               "A": "0111010001111111000110001", "B": "1111010001111101000111110",
               "O": "0111010001100011000101110", "L": "1000010000100001000011111",
               "U": "1000110001100011000101110", "M": "1000111011101011000110001",
               "P": "1111010001111101000010000", "S": "0111110000011100000111110"}
    arch = [80, 70, 60, 55, 50, 50, 50, 55, 60, 70, 80]
    for i, ch in enumerate("GRABOGLUMPS"):
        for k, bit in enumerate(letters[ch]):
            if bit == "1":
                s.image(img["Vstein"], 10 + 55 * i + 10 * (k % 5), ty + arch[i] - 50 + 10 * (k // 5), 1)
    s.image(img["ZK"], 10 + 335 - 80, ty + 110 - 50, 1)
    for k in range(6):
        s.image(img["Ende"], 700 + k * 60, ty + (k % 2) * 40, 1)
    s.png(out)
    print("wrote", out)


if __name__ == "__main__":
    main()
