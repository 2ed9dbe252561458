#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Turns the level sources levels/lNN.txt into the game's level files Data/lNN.dat.

A source is a text map, one character per cell, rows from top to bottom; lines starting
with ';' are comments (title and idea). Every map row must have the same length.

    #  wall (10)              =  wall, second look (11)
    .  sand (1)               (blank)  empty (0)
    O  stone (20..25, the look varies with the position)
    0..5  stone of that look (20..25)
    D  dynamite (26)
    a  apple (30)   b  bananas (31)   +  extra life (32)   F  sand face (33)
    P  the player's start (empty cell)
    M  a monster's start (empty cell); monsters are numbered row by row, left to right

Output: the five header items, then one line per column with its cells from top to bottom,
comma-separated, then one "x,y" line per monster; CR LF line ends.

Usage: tools/make_levels.py [--check] [levels dir] [Data dir]
  --check  write nothing; exit 1 if a level file differs from what its source gives
"""
import os
import sys

CODES = {'#': 10, '=': 11, '.': 1, ' ': 0, 'D': 26, 'a': 30, 'b': 31, '+': 32, 'F': 33,
         'P': 0, 'M': 0}
STONE_LOOKS = [20, 21, 22, 23, 25]


def cell_code(ch, x, y):
    if ch == 'O':
        return STONE_LOOKS[(x * 7 + y * 3) % len(STONE_LOOKS)]
    if '0' <= ch <= '5':
        return 20 + int(ch)
    if ch in CODES:
        return CODES[ch]
    raise ValueError('unknown map character %r at (%d,%d)' % (ch, x, y))


def convert(source_text, name):
    rows = [line.rstrip('\r\n') for line in source_text.split('\n')]
    rows = [r for r in rows if not r.startswith(';')]
    while rows and rows[-1] == '':
        rows.pop()
    while rows and rows[0] == '':
        rows.pop(0)
    if not rows:
        raise ValueError(name + ': empty map')
    width = len(rows[0])
    for i, r in enumerate(rows):
        if len(r) != width:
            raise ValueError('%s: row %d has %d cells, the first has %d' % (name, i + 1, len(r), width))
    height = len(rows)
    player = None
    monsters = []
    for y, r in enumerate(rows, 1):
        for x, ch in enumerate(r, 1):
            if ch == 'P':
                if player:
                    raise ValueError(name + ': two player starts')
                player = (x, y)
            elif ch == 'M':
                monsters.append((x, y))
    if not player:
        raise ValueError(name + ': no player start')
    lines = [str(player[0]), str(player[1]), str(width), str(height), str(len(monsters))]
    for x in range(1, width + 1):
        lines.append(','.join(str(cell_code(rows[y - 1][x - 1], x, y)) for y in range(1, height + 1)))
    for (mx, my) in monsters:
        lines.append('%d,%d' % (mx, my))
    return '\r\n'.join(lines) + '\r\n'


def main():
    args = sys.argv[1:]
    check = '--check' in args
    args = [a for a in args if a != '--check']
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src = args[0] if len(args) > 0 else os.path.join(root, 'levels')
    dst = args[1] if len(args) > 1 else os.path.join(root, 'Data')
    names = sorted(f for f in os.listdir(src) if f.startswith('l') and f.endswith('.txt'))
    stale = 0
    for f in names:
        with open(os.path.join(src, f), encoding='ascii') as fh:
            data = convert(fh.read(), f)
        out = os.path.join(dst, f[:-4] + '.dat')
        if check:
            try:
                with open(out, newline='') as fh:
                    same = fh.read() == data
            except OSError:
                same = False
            if not same:
                print('%s is not what %s gives: run tools/make_levels.py' % (out, f))
                stale += 1
            continue
        with open(out, 'w', newline='') as fh:
            fh.write(data)
        print('%s -> %s' % (f, out))
    return 1 if stale else 0


if __name__ == '__main__':
    sys.exit(main())
