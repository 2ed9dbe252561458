// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Helpers for reading the page back (text cells, areas, pixel counts) and filling it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "platform/screen.h"
#include "platform/text.h"

// The character shown in a text cell, found by comparing the cell's pixels with the font;
// '\1' when the cell shows no character of the font (a sprite, a frame, ...).
inline char screen_char(int row, int column) {
    const int x0 = 8 * (column - 1), y0 = 16 * (row - 1);
    uint8_t rows[16];
    for (int y = 0; y < 16; ++y) {
        rows[y] = 0;
        for (int x = 0; x < 8; ++x) {
            const uint32_t p = screen_pixel(x0 + x, y0 + y);
            if (p == COLOR_FOREGROUND)
                rows[y] |= uint8_t(0x80 >> x);
            else if (p != COLOR_BACKGROUND)
                return '\1';
        }
    }
    // Printable ASCII first, so that a blank reads as ' ' and not as another empty glyph.
    for (int i = 0; i < 256; ++i) {
        const int code = (i + 32) % 256;
        const uint8_t* g = font_glyph(uint8_t(code));
        bool same = true;
        for (int y = 0; y < 16 && same; ++y) same = g[y] == rows[y];
        if (same) return char(code);
    }
    return '\1';
}

inline std::string screen_text(int row, int column, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += screen_char(row, column + i);
    return s;
}

// True when every pixel of the rectangle (inclusive) has the colour.
inline bool area_is(int x1, int y1, int x2, int y2, uint32_t colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (screen_pixel(x, y) != colour) return false;
    return true;
}

// Sets every pixel of the page to the colour.
inline void fill_screen(uint32_t colour) {
    std::fill(std::begin(screen_pixels), std::end(screen_pixels), colour);
}

// How many pixels of the page have the colour.
inline int count_pixels(uint32_t colour) {
    return int(std::count(std::begin(screen_pixels), std::end(screen_pixels), colour));
}
