// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What every host shares: the one key table (the same physical key named by an SDL
// scancode, by the set-1 code Windows hands out, or by a browser's KeyboardEvent.code),
// typed text in code page 437, and the page's placement on a screen.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/page_layout.h"

// Each row is one physical key in every host's terms; the game's codes are named by its own
// constants, so that the table and the game cannot drift apart.
TEST(HostTables, OneKeyInEveryHostsTermsGivesTheGamesCode) {
    const struct {
        int hid;  // SDL scancode
        int scan;
        bool e0;
        const char* dom;
        int game;
    } cases[] = {
        {41, 0x01, false, "Escape", SC_ESCAPE},
        {40, 0x1C, false, "Enter", SC_ENTER},
        {88, 0x1C, true, "NumpadEnter", SC_ENTER},
        {22, 0x1F, false, "KeyS", SC_S},
        {225, 0x2A, false, "ShiftLeft", SC_LSHIFT},
        {229, 0x36, false, "ShiftRight", SC_LSHIFT},
        {44, 0x39, false, "Space", SC_SPACE},
        {82, 0x48, true, "ArrowUp", SC_UP},
        {96, 0x48, false, "Numpad8", SC_UP},
        {80, 0x4B, true, "ArrowLeft", SC_LEFT},
        {92, 0x4B, false, "Numpad4", SC_LEFT},
        {79, 0x4D, true, "ArrowRight", SC_RIGHT},
        {94, 0x4D, false, "Numpad6", SC_RIGHT},
        {81, 0x50, true, "ArrowDown", SC_DOWN},
        {90, 0x50, false, "Numpad2", SC_DOWN},
        // Keys the game does not ask for by name.
        {4, 0x1E, false, "KeyA", 30},
        {29, 0x2C, false, "KeyZ", 44},
        {30, 0x02, false, "Digit1", 2},
        {39, 0x0B, false, "Digit0", 11},
        {58, 0x3B, false, "F1", 59},
        {67, 0x44, false, "F10", 68},
        {224, 0x1D, false, "ControlLeft", 29},
        {230, 0x38, true, "AltRight", 56},
        {43, 0x0F, false, "Tab", 15},
        {42, 0x0E, false, "Backspace", 14},
        {76, 0x53, true, "Delete", 83},
        {74, 0x47, true, "Home", 71},
    };
    for (const auto& c : cases) {
        const int key = key_from_hid(c.hid);
        EXPECT_EQ(key_game_code(key), c.game) << c.dom;
        EXPECT_EQ(key_from_set1(c.scan, c.e0), key) << c.dom;
        EXPECT_EQ(key_from_dom_code(c.dom), key) << c.dom;
    }
    // Keys the game has no code for, in each host's terms.
    EXPECT_EQ(key_game_code(key_from_hid(0)), 0);
    EXPECT_EQ(key_game_code(key_from_hid(0xE8)), 0);         // a media key
    EXPECT_EQ(key_game_code(key_from_set1(0x5B, true)), 0);  // the Windows key
    EXPECT_EQ(key_game_code(key_from_set1(0x200, false)), 0);
    EXPECT_EQ(key_game_code(key_from_dom_code("MetaLeft")), 0);
    EXPECT_EQ(key_game_code(key_from_dom_code("")), 0);
    EXPECT_TRUE(key_is_alt(key_from_dom_code("AltLeft")));
    EXPECT_FALSE(key_is_alt(key_from_dom_code("ControlLeft")));
}

TEST(HostTables, ExtendedAndControlKeys) {
    const struct {
        const char* dom;
        bool num_lock;
        int extended, control;
    } cases[] = {
        {"ArrowRight", true, EXT_RIGHT, -1},
        {"PageDown", false, EXT_PAGE_DOWN, -1},
        {"F10", false, EXT_F10, -1},
        {"F11", false, 0, -1},
        {"KeyA", false, 0, -1},
        // The keypad is a cursor block only without NumLock; with it, it types digits.
        {"Numpad8", false, EXT_UP, -1},
        {"NumpadDecimal", false, EXT_DELETE, -1},
        {"Numpad8", true, 0, -1},
        {"Numpad5", false, 0, -1},
        {"Backspace", false, 0, 8},
        {"Tab", false, 0, 9},
        {"NumpadEnter", false, 0, 13},
        {"Escape", false, 0, 27},
        {"Space", false, 0, -1},  // comes as typed text
    };
    for (const auto& c : cases) {
        const int key = key_from_dom_code(c.dom);
        EXPECT_EQ(key_extended_code(key, c.num_lock), c.extended) << c.dom << c.num_lock;
        EXPECT_EQ(key_control_char(key), c.control) << c.dom;
    }
}

TEST(HostTables, TypedTextToCodePage437) {
    const struct {
        const char* utf8;
        std::string cp437;
    } cases[] = {
        {"Abc 1,\"", "Abc 1,\""},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F",
         "\x84\x94\x81\x8E\x99\x9A\xE1"},
        {"\xC3\xA9\xC2\xA3\xC2\xB0\xE2\x96\x91\xC2\xA0", "\x82\x9C\xF8\xB0\xFF"},
        {"a\xE2\x82\xAC"
         "b",
         "ab"},                      // the euro sign has no CP437 character
        {"\xF0\x9F\x98\x80x", "x"},  // nor has an emoji
        {"\xC3", ""},                // cut-off sequence
        {"\x80\xBF"
         "a\xFF",
         "a"},                         // stray continuation and invalid bytes
        {"\xC0\xA4\xE0\x80\xA4", ""},  // overlong forms
        {"\xED\xA0\x80"
         "z",
         "z"},             // a surrogate
        {"\xC3(", "("},    // a lead byte without its continuation
        {"\x7F\x01", ""},  // control characters are not typed text
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

// Every character that can be typed goes out as UTF-8 and comes back (a title in a link,
// printed by the editor's command line).
TEST(HostTables, Cp437ToUtf8AndBack) {
    std::string all;
    for (int c = 32; c < 256; ++c)
        if (c != 127) all.push_back(char(c));
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(all)), all);
    EXPECT_EQ(cp437_to_utf8("Gr\x81\xE1" "e \xB0"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x96\x91");
}

TEST(HostTables, PagePlacement) {
    const struct {
        int out_w, out_h;
        PageRect want;
    } cases[] = {
        {800, 600, {0, 0, 800, 600, 1.0}},
        {1600, 1200, {0, 0, 1600, 1200, 2.0}},    // HiDPI window: twice the pixels
        {1700, 1250, {50, 25, 1600, 1200, 2.0}},  // whole multiple, black borders
        {2560, 1440, {320, 0, 1920, 1440, 2.4}},  // 2x would leave a sixth unused
        {1920, 1080, {240, 0, 1440, 1080, 1.8}},  // 1x would waste half the screen
        {3840, 2160, {480, 0, 2880, 2160, 3.6}},
        {1366, 768, {171, 0, 1024, 768, 1.28}},
        {1024, 600, {112, 0, 800, 600, 1.0}},       // pillarbox
        {640, 480, {0, 0, 640, 480, 0.8}},          // smaller than the page
        {1500, 2000, {0, 437, 1500, 1125, 1.875}},  // width-limited
    };
    for (const auto& c : cases) {
        const PageRect r = place_page(c.out_w, c.out_h, 800, 600);
        EXPECT_EQ(r.x, c.want.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.y, c.want.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.w, c.want.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.h, c.want.h) << c.out_w << "x" << c.out_h;
        EXPECT_DOUBLE_EQ(r.scale, c.want.scale) << c.out_w << "x" << c.out_h;
    }
    const PageRect degenerate = place_page(0, 0, 800, 600);
    EXPECT_GT(degenerate.scale, 0.0);  // motion is divided by it
}

// The pointer where relative mode is refused: a window position read as a page pixel, and
// the position the real pointer is put at for a page pixel reads back as that pixel, on
// whole and fractional scales and on HiDPI displays (window coordinates of two pixels).
TEST(HostTables, WindowPositionsAndPagePixels) {
    const struct {
        int out_w, out_h;
        double per_point;
    } cases[] = {{800, 600, 1.0},   {1600, 1200, 2.0}, {1920, 1080, 1.0}, {1366, 768, 1.0},
                 {2880, 1800, 2.0}, {3840, 2160, 2.0}, {1700, 1250, 1.0}};
    for (const auto& c : cases) {
        const PageRect r = place_page(c.out_w, c.out_h, 800, 600);
        int wrong = 0;
        for (int p = 0; p < 800; ++p) {
            const int w = window_coordinate_at(p, c.per_point, r.x, r.w, 800);
            if (page_pixel_at(w, c.per_point, r.x, r.w, 800) != p) ++wrong;
        }
        for (int p = 0; p < 600; ++p) {
            const int w = window_coordinate_at(p, c.per_point, r.y, r.h, 600);
            if (page_pixel_at(w, c.per_point, r.y, r.h, 600) != p) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.out_w << "x" << c.out_h << " at " << c.per_point;
    }
    // 1.8x on 1920 x 1080: the black borders read as the page's edge.
    const PageRect r = place_page(1920, 1080, 800, 600);
    EXPECT_EQ(page_pixel_at(0, 1.0, r.x, r.w, 800), 0);
    EXPECT_EQ(page_pixel_at(241, 1.0, r.x, r.w, 800), 0);
    EXPECT_EQ(page_pixel_at(242, 1.0, r.x, r.w, 800), 1);
    EXPECT_EQ(page_pixel_at(1679, 1.0, r.x, r.w, 800), 799);
    EXPECT_EQ(page_pixel_at(1919, 1.0, r.x, r.w, 800), 799);
    // HiDPI: 800 x 600 points showing the page at 2x pixels, one page pixel a point.
    EXPECT_EQ(page_pixel_at(400, 2.0, 0, 1600, 800), 400);
    EXPECT_EQ(window_coordinate_at(400, 2.0, 0, 1600, 800), 400);
}

// A window's drawing area on a monitor of any scale setting: the page's size times the scale
// where it fits the room, else as large as fits, never below the page itself.
TEST(HostTables, WindowSizeFollowsTheMonitorsScale) {
    const struct {
        double scale;
        int room_w, room_h;
        WindowSize want;
    } cases[] = {
        {1.0, 1904, 1000, {800, 600}},  {1.25, 1904, 1000, {1000, 750}},
        {1.5, 1904, 1000, {1200, 900}}, {2.0, 3824, 2040, {1600, 1200}},
        {1.75, 1904, 976, {1301, 976}},  // 1400 x 1050 would not fit: the height limits it
        {2.0, 1000, 2000, {1000, 750}},  // the width limits it
        {1.0, 1000, 500, {800, 600}},    // a room smaller than the page: the page's size
        {1.5, 900, 500, {800, 600}},     // ... at any scale
        {0.0, 1904, 1000, {800, 600}},   // no scale known
    };
    for (const auto& c : cases) {
        const WindowSize got = window_client_size(800, 600, c.scale, c.room_w, c.room_h);
        EXPECT_EQ(got.w, c.want.w) << c.scale << " in " << c.room_w << "x" << c.room_h;
        EXPECT_EQ(got.h, c.want.h) << c.scale << " in " << c.room_w << "x" << c.room_h;
    }
}
