// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/screen.h"
#include "platform/text.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"

namespace {

bool glyph_blank(uint8_t code) {
    for (int y = 0; y < 16; ++y)
        if (font_glyph(code)[y] != 0) return false;
    return true;
}

}  // namespace

// The font must be a real code page 437 font: every visible character has its own shape.
TEST(Font, VisibleCharactersHaveDistinctGlyphs) {
    std::set<std::string> shapes;
    for (int code = 1; code < 255; ++code) {
        if (code == 32) continue;
        EXPECT_FALSE(glyph_blank(uint8_t(code))) << code;
        shapes.insert(std::string(reinterpret_cast<const char*>(font_glyph(uint8_t(code))), 16));
    }
    EXPECT_EQ(shapes.size(), 253u);
    EXPECT_TRUE(glyph_blank(0));
    EXPECT_TRUE(glyph_blank(32));
    EXPECT_TRUE(glyph_blank(255));  // no-break space
    for (int y = 0; y < 16; ++y) EXPECT_EQ(font_glyph(0xDB)[y], 0xFF) << "full block";
    // The box-drawing line ─ (0xC4) crosses the whole cell.
    bool has_full_row = false;
    for (int y = 0; y < 16; ++y) has_full_row |= font_glyph(0xC4)[y] == 0xFF;
    EXPECT_TRUE(has_full_row);
}

TEST(Text, CharacterIsDrawnOpaquelyInItsCell) {
    reset_all();
    fill_screen(0xFF00FF00u);
    screen_dirty = false;
    text_locate(2, 3);
    text_print("A", false);
    EXPECT_TRUE(screen_dirty);
    const uint8_t* glyph = font_glyph('A');
    for (int y = 14; y < 34; ++y)
        for (int x = 14; x < 26; ++x) {
            uint32_t want = 0xFF00FF00u;
            if (x >= 16 && x < 24 && y >= 16 && y < 32)
                want = (glyph[y - 16] & (0x80 >> (x - 16))) ? COLOR_FOREGROUND : COLOR_BACKGROUND;
            ASSERT_EQ(screen_pixel(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(text_row, 2);
    EXPECT_EQ(text_column, 4);
}

TEST(Text, CursorMovesWrapsAndBreaksLines) {
    struct Case {
        int row, column;
        std::string text;
        bool line_break;
        int end_row, end_column;
        bool pending;
    } cases[] = {
        {36, 2, "PUNKTE:", true, 37, 1, false},
        {1, 99, "abc", false, 2, 2, false},
        {1, 1, std::string(100, 'x'), false, 2, 1, false},
        {1, 1, std::string(100, 'x'), true, 3, 1, false},
        {5, 7, "", true, 6, 1, false},
        {37, 100, "x", false, 37, 100, true},
        {37, 5, "ab", true, 37, 7, true},
    };
    for (const Case& c : cases) {
        reset_all();
        text_locate(c.row, c.column);
        text_print(c.text, c.line_break);
        EXPECT_EQ(text_row, c.end_row) << c.row << "," << c.column << " " << c.text;
        EXPECT_EQ(text_column, c.end_column) << c.row << "," << c.column << " " << c.text;
        EXPECT_EQ(text_scroll_pending, c.pending) << c.row << "," << c.column << " " << c.text;
    }
    reset_all();
    text_locate(1, 99);
    text_print("abc", false);
    EXPECT_EQ(screen_text(1, 99, 2), "ab");
    EXPECT_EQ(screen_char(2, 1), 'c');
}

TEST(Text, LocateOutOfRangeKeepsTheCursor) {
    reset_all();
    text_locate(4, 9);
    for (const auto& rc : {std::pair{0, 1}, {38, 1}, {1, 0}, {1, 101}, {-5, -5}}) {
        text_locate(rc.first, rc.second);
        EXPECT_EQ(text_row, 4);
        EXPECT_EQ(text_column, 9);
    }
}

TEST(Text, ScrollWaitsForMoreTextAndMovesThePageOneRow) {
    reset_all();
    text_locate(2, 1);
    text_print("Z", false);
    text_locate(37, 50);
    text_print("Q", false);
    screen_pixels[595 * SCREEN_WIDTH + 3] = 0xFF123456u;  // below the text rows
    text_locate(37, 1);
    text_print("ab", true);
    // Nothing has moved yet.
    EXPECT_EQ(screen_char(2, 1), 'Z');
    EXPECT_EQ(screen_text(37, 1, 2), "ab");

    text_print("c", false);
    EXPECT_EQ(screen_char(1, 1), 'Z');
    EXPECT_EQ(screen_text(36, 1, 2), "ab");
    EXPECT_EQ(screen_char(36, 50), 'Q');
    EXPECT_EQ(screen_char(37, 1), 'c');
    EXPECT_EQ(screen_text(37, 2, 99), std::string(99, ' '));
    EXPECT_EQ(screen_pixel(3, 595), 0xFF123456u);
    EXPECT_EQ(text_row, 37);
    EXPECT_EQ(text_column, 2);
    EXPECT_FALSE(text_scroll_pending);
}

TEST(Text, LocateDropsAPendingScroll) {
    reset_all();
    text_locate(1, 1);
    text_print("Z", false);
    text_locate(37, 1);
    text_print("", true);
    ASSERT_TRUE(text_scroll_pending);
    text_locate(10, 1);
    text_print("k", false);
    EXPECT_EQ(screen_char(1, 1), 'Z');
    EXPECT_EQ(screen_char(10, 1), 'k');
}

TEST(Text, FormatFieldRightAlignsOrMarksOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int places;
        double value;
        const char* shown;
    } cases[] = {
        {8, 0, "       0"},
        {8, 1234, "    1234"},
        {8, -100, "    -100"},
        {2, 3, " 3"},
        {2, -5, "-5"},
        {3, 20, " 20"},
        {6, 999999, "999999"},
        {6, 1000000, "100000%e+1"},
        {2, 1234, "12%e+2"},
        {2, -15, "-1%e+1"},
        {3, -1234, "-12%e+2"},
        {1, -5, "-0%e+1"},
        {8, 1e20, "10000000%e+13"},
        {8, 2147483648.0 * 4, "85899345%e+2"},
        {8, nan, "       0"},
        {8, -0.0, "       0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format_field(c.places, c.value), c.shown) << c.places << " " << c.value;
}

TEST(Text, PrintFieldAndPrintInt) {
    reset_all();
    text_locate(36, 10);
    text_print_field("########", 1234);
    EXPECT_EQ(screen_text(36, 10, 8), "    1234");
    EXPECT_EQ(text_row, 37);
    EXPECT_EQ(text_column, 1);

    struct Case {
        int32_t value;
        const char* shown;
    } cases[] = {{7, " 7"}, {-7, "-7"}, {0, " 0"}, {INT32_MIN, "-2147483648"}};
    for (const Case& c : cases) {
        text_locate(5, 1);
        text_print_int(c.value, false);
        const int n = int(std::string(c.shown).size());
        EXPECT_EQ(screen_text(5, 1, n), c.shown);
        EXPECT_EQ(text_column, 1 + n);
        text_locate(5, 1);
        text_print(std::string(20, ' '), false);
    }
}
