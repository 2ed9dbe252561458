// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"

namespace {

// Key scripts: a byte 0 followed by a code is an extended key, any other byte a character.
std::string ext(int code) {
    return std::string{char(0), char(code)};
}
const std::string HOME = ext(EXT_HOME), END = ext(EXT_END), LEFT = ext(EXT_LEFT);
const std::string RIGHT = ext(EXT_RIGHT), UP = ext(EXT_UP), DOWN = ext(EXT_DOWN);
const std::string DEL = ext(EXT_DELETE);

// Types the keys 30 ms apart from t = 0.01 on.
void type_keys(const std::string& keys) {
    double t = 0.01;
    for (size_t i = 0; i < keys.size(); ++i, t += 0.03) {
        if (keys[i] == 0 && i + 1 < keys.size())
            fake_host::type_extended(t, uint8_t(keys[++i]));
        else
            fake_host::type_char(t, uint8_t(keys[i]));
    }
}

std::string typed_line(const std::string& keys) {
    reset_all();
    fake_host::set_time_limit(1000.0);
    type_keys(keys);
    return read_line("PASSWORT");
}

}  // namespace

TEST(LineInput, EditingKeys) {
    struct Case {
        std::string keys;
        std::string want;
    } cases[] = {
        {"ab,cd\r", "ab"},
        {" ab \r", "ab "},
        {"\"a, b\" c\r", "a, b"},
        {"abc\n", "abc"},
        {"abc\bd\r", "abd"},
        {"\b\bx\r", "x"},  // nothing before the start to delete
        {"abc\x1bxy\r", "xy"},
        {"ab\tc\r", "ab      c"},
        {"abcdefghij\tk\r", "abcdefghij      k"},
        {"abc" + HOME + "X" + END + "Y\r", "XabcY"},
        {"abc" + LEFT + LEFT + DEL + "\r", "ac"},
        {"abc" + HOME + LEFT + "X" + END + RIGHT + "Y\r", "XabcY"},
        {"ab" + LEFT + "X\r", "aXb"},
        {std::string("a\x01\x7f\xff") + "b\r",
         "a\x7f\xff"
         "b"},                                // control codes ignored
        {"ab" + UP + DOWN + "c\r", "abc"},    // less than a row: up and down stay
        {"ab" + ext(EXT_F1) + "c\r", "abc"},  // ignored
        {"\r", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(typed_line(c.keys), c.want) << c.keys;
}

TEST(LineInput, UpAndDownMoveByARow) {
    reset_all();
    fake_host::set_time_limit(1000.0);
    const std::string row(100, 'a');
    type_keys(row + "bcd" + UP + "X" + DOWN + "Y\r");
    // Up from 103 to 3; X makes the text 104 long, so down from 4 reaches 104, the end.
    EXPECT_EQ(read_line(""), "aaaX" + std::string(97, 'a') + "bcdY");
}

TEST(LineInput, DeleteAtTheEndSoundsTheAlert) {
    reset_all();
    fake_host::set_time_limit(1000.0);
    type_keys("ab" + DEL + LEFT + DEL + "\r");
    EXPECT_EQ(read_line("PASSWORT"), "a");
    EXPECT_EQ(fake_host::alerts(), 1);
}

// The prompt and "? " come first; the mark inverts the cell under the insertion point.
TEST(LineInput, MarkStandsOnTheInsertionPoint) {
    reset_all();
    fake_host::set_time_limit(1000.0);
    type_keys("ab" + LEFT);
    fake_host::close_window(0.2);
    // Cells: P at column 1, "? " at 2 and 3, a at 4, b at 5; the mark on b.
    EXPECT_THROW(read_line("P"), fake_host::ProgramEnded);
    EXPECT_EQ(screen_pixel(4 * 8, 0), 0xFFFFFFFFu);
    EXPECT_EQ(screen_pixel(5 * 8, 0), COLOR_BACKGROUND);
    EXPECT_EQ(screen_pixel(3 * 8, 0), COLOR_BACKGROUND);
}

TEST(LineInput, EnterLeavesTheCursorOnTheNextRowAndNoMark) {
    reset_all();
    fake_host::set_time_limit(1000.0);
    text_locate(20, 35);
    type_keys("abc" + HOME + "\r");
    EXPECT_EQ(read_line("Namen bitte eingeben"), "abc");
    EXPECT_EQ(text_row, 21);
    EXPECT_EQ(text_column, 1);
    // No inverted cell is left behind: the top pixel row of the line is all background.
    for (int x = (35 + 22 - 1) * 8; x < 800; ++x)
        ASSERT_EQ(screen_pixel(x, 19 * 16), COLOR_BACKGROUND) << x;
}

TEST(LineInput, EchoWrapsAtColumn100AndScrollsAtTheBottom) {
    reset_all();
    fake_host::set_time_limit(1000.0);
    text_locate(37, 90);
    type_keys("abcdefghijklmnopqrst" + HOME + DEL + "\r");
    // "? " at columns 90 and 91, the text from column 92: it runs past column 100, goes on
    // in the next row, and the page moves up a row to make room.
    EXPECT_EQ(read_line(""), "bcdefghijklmnopqrst");
    EXPECT_EQ(screen_char(36, 90), '?');
    EXPECT_EQ(screen_char(36, 92), 'b');  // shifted left by the deletion
    EXPECT_EQ(screen_char(36, 100), 'j');
    EXPECT_EQ(screen_char(37, 1), 'k');
    EXPECT_EQ(screen_char(37, 10), 't');
    EXPECT_EQ(screen_char(37, 11), ' ');  // the deleted character's old cell wiped
    EXPECT_EQ(screen_char(37, 12), ' ');
    EXPECT_EQ(text_row, 37);  // the line break waits at the bottom
    EXPECT_EQ(text_column, 11);
}

TEST(LineInput, FirstFieldIsCutAt4096) {
    EXPECT_EQ(first_field(std::string(5000, 'x')), std::string(4096, 'x'));
    EXPECT_EQ(first_field("\t \"" + std::string(5000, 'y')), std::string(4096, 'y'));
    EXPECT_EQ(first_field("  \"ab"), "ab");  // an unclosed quote runs to the end
}

TEST(Pause, KeyEndsItWithin50msAndStaysQueued) {
    reset_all();
    fake_host::set_time_limit(100.0);
    const double start = fake_host::now();
    fake_host::type_char(start + 0.2, 'q');
    wait_ms_or_key(500);
    const double took = fake_host::now() - start;
    EXPECT_GE(took, 0.2);
    EXPECT_LE(took, 0.25 + 0.001);
    EXPECT_FALSE(input_key_arrived());
    EXPECT_EQ(key_read(), "q");
}

TEST(Pause, RunsItsTimeWithoutKeysOrBelow100ms) {
    struct Case {
        int ms;
        double key_at;  // negative: no key
    } cases[] = {{500, -1}, {80, 0.01}, {120, -1}};
    for (const Case& c : cases) {
        reset_all();
        fake_host::set_time_limit(100.0);
        if (c.key_at >= 0) fake_host::type_char(c.key_at, 'k');
        const double start = fake_host::now();
        wait_ms_or_key(c.ms);
        EXPECT_NEAR(fake_host::now() - start, c.ms / 1000.0, 0.001) << c.ms;
    }
}

// The Enter that ends the input is not seen again as a held key by the next screen, whether
// it was a quick tap or is still held (the input then waits for it to be let go).
TEST(LineInput, EnterThatEndsTheInputDoesNotCarryOver) {
    for (const double release : {0.06, 0.5}) {
        reset_all();
        fake_host::set_time_limit(1000.0);
        fake_host::type_text(0.01, "ab");
        fake_host::key_press(0.05, SC_ENTER);
        fake_host::type_char(0.05, 13);
        fake_host::key_release(release, SC_ENTER);
        EXPECT_EQ(read_line("PASSWORT"), "ab");
        EXPECT_GE(fake_host::now(), release) << release;
        EXPECT_FALSE(key_down(SC_ENTER)) << release;
    }
}

// Text that does not come from key presses (a browser's input methods) is gathered by the
// host only while a line is read: asked for when the prompt stands, let go at Enter.
TEST(LineInput, AsksTheHostForTypedTextOnlyWhileReading) {
    reset_all();
    fake_host::set_time_limit(1000.0);
    bool on_while_reading = false;
    fake_host::at(0.02, [&] { on_while_reading = fake_host::text_input_on(); });
    fake_host::type_text(0.05, "ab\r");
    EXPECT_EQ(read_line("Namen bitte eingeben"), "ab");
    EXPECT_TRUE(on_while_reading);
    EXPECT_EQ(fake_host::text_input_changes(), (std::vector<bool>{true, false}));
}
