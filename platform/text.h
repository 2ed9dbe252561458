// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The text layer: 100 x 37 cells of 8 x 16 pixels over the page, a cursor, code page 437.
#pragma once
#include <cstdint>
#include <string>

constexpr int TEXT_COLUMNS = 100;
constexpr int TEXT_ROWS = 37;
extern const char FIELD_OVERFLOW_MARK[];  // "%e+"

extern int text_row;     // 1..37
extern int text_column;  // 1..100
// A line break or wrap below row 37 happened; the page scrolls when more is printed.
extern bool text_scroll_pending;

void text_locate(int row, int column);
// Prints the bytes of `text` (code page 437) at the cursor; then a line break if asked.
void text_print(const std::string& text, bool line_break);
void text_print_int(int32_t value, bool line_break);
// Prints `value` in a field of as many places as `pattern` has '#', then a line break.
void text_print_field(const std::string& pattern, double value);
// The characters text_print_field prints for n places (without the line break). Pure.
std::string format_field(int places, double value);

// The 8 x 16 glyph of a code page 437 character: 16 rows, bit 7 is the leftmost pixel.
const uint8_t* font_glyph(uint8_t code);

void text_reset();
