#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Makes the desktop icons (PNG, hicolor sizes) from the game's own digger sprite.

The digger of Sprites/Man01.bmp stands on a rounded tile of the game's sand with a strip of
tunnel behind him. The sprites are painted on a grid of 2 x 2 "big pixels", so a size that
holds a whole multiple of the 20 big pixels gets them as sharp squares, centred; smaller
sizes (16, 32) are averaged down from the 40 x 40 picture. Everything is deterministic:
running it again gives the same files byte for byte.

Usage: tools/make_icons.py [output folder] [sprites folder] [Windows icon file]
  writes OUTPUT/NxN/graboglumps.png for every size, and the Windows program's icon (the
  same pictures in one .ico file, PNG inside)
  (default: packaging/linux/icons/, Sprites/ and packaging/windows/graboglumps.ico of the
  repository)
       tools/make_icons.py --web OUTPUT [sprites folder]
  writes the web folder's icons, OUTPUT/icon-192.png and OUTPUT/icon-512.png (the sizes a
  web app manifest names; the web build makes them so)
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
NAME = "graboglumps.png"
WEB_SIZES = [192, 512]


def read_bmp(path):
    """24-bit uncompressed BMP -> rows of (r, g, b), top row first."""
    with open(path, "rb") as f:
        d = f.read()
    if d[:2] != b"BM":
        raise SystemExit(f"{path}: not a BMP file")
    off = struct.unpack_from("<I", d, 10)[0]
    w, h = struct.unpack_from("<ii", d, 18)
    bpp, compression = struct.unpack_from("<HI", d, 28)
    if bpp != 24 or compression != 0:
        raise SystemExit(f"{path}: want 24-bit uncompressed, found {bpp} bits, compression {compression}")
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(abs(h)):
        base = off + ((abs(h) - 1 - y) if h > 0 else y) * stride
        rows.append([(d[base + 3 * x + 2], d[base + 3 * x + 1], d[base + 3 * x]) for x in range(w)])
    return rows


def write_png(path, rows):
    """Rows of (r, g, b, a) -> an 8-bit RGBA PNG."""
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def compose(sprites):
    """The 40 x 40 icon picture in RGBA: a rounded sand tile, a dark tunnel through its
    lower part, the digger standing in it (his black, background and eyes, becomes the
    tunnel's or the sand's)."""
    man = read_bmp(os.path.join(sprites, "Man01.bmp"))
    sand = read_bmp(os.path.join(sprites, "Sand.bmp"))
    tunnel = (28, 22, 18)
    rows = []
    for y in range(40):
        row = []
        for x in range(40):
            # Rounded corners of 4 big pixels (8 pixels) radius, on the big-pixel grid.
            bx, by = x // 2, y // 2
            cx = min(bx, 19 - bx)
            cy = min(by, 19 - by)
            if cx < 4 and cy < 4 and (3 - cx) ** 2 + (3 - cy) ** 2 > 16:
                row.append((0, 0, 0, 0))
                continue
            if man[y][x] != (0, 0, 0):
                row.append(man[y][x] + (255,))
            elif 4 <= by <= 18 and 1 <= bx <= 18:
                row.append(tunnel + (255,))
            else:
                row.append(sand[y][x] + (255,))
        rows.append(row)
    return rows


def scaled(icon, size):
    """The 40 x 40 picture at size x size: big pixels as k x k squares when 20 k fills at
    least four fifths of the size, otherwise averaged over the covered area."""
    k = size // 20
    if k >= 1 and 20 * k * 5 >= size * 4:
        pad = (size - 20 * k) // 2
        out = [[(0, 0, 0, 0)] * size for _ in range(size)]
        for y in range(20 * k):
            for x in range(20 * k):
                out[pad + y][pad + x] = icon[2 * (y // k)][2 * (x // k)]
        return out
    out = []
    step = 40 / size
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0] * 4
            total = 0.0
            y0, y1 = y * step, (y + 1) * step
            x0, x1 = x * step, (x + 1) * step
            for sy in range(int(y0), min(40, int(y1 + 0.999))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(40, int(x1 + 0.999))):
                    wgt = wy * (min(x1, sx + 1) - max(x0, sx))
                    r, g, b, a = icon[sy][sx]
                    # Colours weighted by coverage, so transparent corners do not darken.
                    acc[0] += r * a * wgt
                    acc[1] += g * a * wgt
                    acc[2] += b * a * wgt
                    acc[3] += a * wgt
                    total += wgt
            alpha = acc[3] / total
            if acc[3] > 0:
                px = tuple(int(acc[i] / acc[3] + 0.5) for i in range(3)) + (int(alpha + 0.5),)
            else:
                px = (0, 0, 0, 0)
            row.append(px)
        out.append(row)
    return out


ICO_SIZES = [16, 24, 32, 48, 64, 256]


def write_ico(path, pngs):
    """PNG files by size -> one .ico file holding them all (Windows Vista and later)."""
    count = len(pngs)
    head = struct.pack("<HHH", 0, 1, count)
    offset = 6 + 16 * count
    entries = b""
    for size, data in pngs:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(head + entries + b"".join(data for _, data in pngs))


def main_web(out, sprites):
    icon = compose(sprites)
    os.makedirs(out, exist_ok=True)
    for size in WEB_SIZES:
        write_png(os.path.join(out, f"icon-{size}.png"), scaled(icon, size))


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--web":
        if len(sys.argv) < 3:
            raise SystemExit("usage: tools/make_icons.py --web OUTPUT [sprites folder]")
        main_web(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "Sprites"))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "packaging", "linux", "icons")
    sprites = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "Sprites")
    icon = compose(sprites)
    for size in SIZES:
        folder = os.path.join(out, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, NAME), scaled(icon, size))
    print(f"wrote {len(SIZES)} icons to {out}")
    ico = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "packaging", "windows", "graboglumps.ico")
    pngs = []
    for size in ICO_SIZES:
        with open(os.path.join(out, f"{size}x{size}", NAME), "rb") as f:
            pngs.append((size, f.read()))
    os.makedirs(os.path.dirname(ico), exist_ok=True)
    write_ico(ico, pngs)
    print(f"wrote {ico}")


if __name__ == "__main__":
    main()
