#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Converts an XWD screenshot (xwd -root -out FILE; 24 or 32 bits per pixel) to an RGB PNG,
optionally cut to a rectangle.

Usage: tools/xwd_to_png.py IN.xwd OUT.png [X Y W H]
"""
import struct
import sys
import zlib


def read_xwd(path):
    with open(path, "rb") as f:
        d = f.read()
    header_size, version, pixmap_format = struct.unpack_from(">III", d, 0)
    if version != 7 or pixmap_format != 2:
        raise SystemExit(f"{path}: not an XWD ZPixmap of version 7")
    width, height = struct.unpack_from(">II", d, 16)
    msb_first = struct.unpack_from(">I", d, 28)[0] != 0
    bits, bytes_per_line = struct.unpack_from(">II", d, 44)
    masks = struct.unpack_from(">III", d, 56)
    colours = struct.unpack_from(">I", d, 76)[0]
    if bits not in (24, 32):
        raise SystemExit(f"{path}: {bits} bits per pixel, want 24 or 32")
    start = header_size + 12 * colours
    size = bits // 8
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    order = "big" if msb_first else "little"
    rows = []
    for y in range(height):
        line = d[start + y * bytes_per_line:start + y * bytes_per_line + width * size]
        row = []
        for x in range(width):
            v = int.from_bytes(line[x * size:(x + 1) * size], order)
            row.append(tuple(((v & m) >> s) & 0xFF for m, s in zip(masks, shifts)))
        rows.append(row)
    return rows


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) not in (3, 7):
        raise SystemExit(__doc__.strip())
    rows = read_xwd(sys.argv[1])
    if len(sys.argv) == 7:
        x, y, w, h = (int(v) for v in sys.argv[3:7])
        if x < 0 or y < 0 or w < 1 or h < 1 or y + h > len(rows) or x + w > len(rows[0]):
            raise SystemExit("the rectangle is not inside the picture")
        rows = [row[x:x + w] for row in rows[y:y + h]]
    write_png(sys.argv[2], rows)


if __name__ == "__main__":
    main()
