// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/screen.h"

#include "platform/font_cp437.inc"

const char FIELD_OVERFLOW_MARK[] = "%e+";
int text_row = 1;
int text_column = 1;
bool text_scroll_pending = false;

void text_locate(int row, int column) {
    if (row < 1 || row > TEXT_ROWS || column < 1 || column > TEXT_COLUMNS) return;
    text_row = row;
    text_column = column;
    text_scroll_pending = false;
}

const uint8_t* font_glyph(uint8_t code) {
    return FONT_CP437[code];
}

// Draws the glyph opaquely into the cell (row, column), both from 1.
static void draw_glyph(int row, int column, uint8_t code) {
    const uint8_t* glyph = FONT_CP437[code];
    uint32_t* cell = screen_pixels + (row - 1) * 16 * SCREEN_WIDTH + (column - 1) * 8;
    for (int y = 0; y < 16; ++y) {
        uint32_t* dst = cell + y * SCREEN_WIDTH;
        const uint8_t bits = glyph[y];
        for (int x = 0; x < 8; ++x)
            dst[x] = (bits & (0x80 >> x)) ? COLOR_FOREGROUND : COLOR_BACKGROUND;
    }
    screen_mark_drawn((row - 1) * 16, row * 16 - 1);
}

// The page moves up one text row; the bottom text row becomes background. The 8 pixel rows
// below the text rows are left as they are.
static void scroll_page() {
    constexpr int row_pixels = 16 * SCREEN_WIDTH;
    std::memmove(screen_pixels, screen_pixels + row_pixels,
                 sizeof(uint32_t) * size_t(SCREEN_WIDTH * SCREEN_HEIGHT - row_pixels));
    uint32_t* bottom = screen_pixels + (TEXT_ROWS - 1) * row_pixels;
    for (int i = 0; i < row_pixels; ++i) bottom[i] = COLOR_BACKGROUND;
    screen_mark_drawn(0, TEXT_ROWS * 16 - 1);
    text_row = TEXT_ROWS;
    text_column = 1;
    text_scroll_pending = false;
}

// Below the last row nothing scrolls yet: the cursor stays where it is until more is printed.
static void next_row() {
    if (text_row < TEXT_ROWS) {
        ++text_row;
        text_column = 1;
    } else {
        text_scroll_pending = true;
    }
}

static void print_char(uint8_t code) {
    if (text_scroll_pending) scroll_page();
    draw_glyph(text_row, text_column, code);
    if (text_column < TEXT_COLUMNS)
        ++text_column;
    else
        next_row();
}

static void print_line_break() {
    if (text_scroll_pending) scroll_page();
    next_row();
}

void text_print(const std::string& text, bool line_break) {
    for (const char c : text) print_char(uint8_t(c));
    if (line_break) print_line_break();
    screen_dirty = true;
}

void text_print_int(int32_t value, bool line_break) {
    char digits[16];
    std::snprintf(digits, sizeof digits, value >= 0 ? " %d" : "%d", int(value));
    text_print(digits, line_break);
}

std::string format_field(int places, double value) {
    // A field holds integers; a fraction is rounded as the field shows it, and a value that
    // is no number at all shows as 0.
    if (!std::isfinite(value)) value = 0;
    value = std::round(value);
    const bool negative = value < 0;
    // Every finite double has an exact integer representation of at most 309 digits.
    char buffer[320];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
    const std::string digits = buffer;
    const int room = places < 1 ? 0 : (negative ? places - 1 : places);
    const int length = int(digits.size());
    if (length <= room) {
        std::string out(size_t(places - length - (negative ? 1 : 0)), ' ');
        if (negative) out += '-';
        return out + digits;
    }
    // Too many digits: drop the k lowest (the integer part of value / 10^k) and append the mark.
    const int k = length - room;
    std::string out = negative ? "-" : "";
    out += room > 0 ? digits.substr(0, size_t(room)) : "0";
    return out + FIELD_OVERFLOW_MARK + std::to_string(k);
}

void text_print_field(const std::string& pattern, double value) {
    int places = 0;
    for (const char c : pattern)
        if (c == '#') ++places;
    text_print(format_field(places, value), true);
}

void text_reset() {
    text_row = 1;
    text_column = 1;
    text_scroll_pending = false;
}
