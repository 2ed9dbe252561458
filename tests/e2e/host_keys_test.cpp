// The SDL host's pure tables: key codes, typed text in code page 437, page placement.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/sdl/host_sdl.h"

// Codes the game reads are named by its own constants, so that the host's table and the
// game cannot drift apart.
TEST(HostKeys, Set1CodesTheGameAsksFor) {
    const struct {
        SDL_Scancode key;
        int code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, SC_ESCAPE},
        {SDL_SCANCODE_RETURN, SC_ENTER},
        {SDL_SCANCODE_KP_ENTER, SC_ENTER},
        {SDL_SCANCODE_S, SC_S},
        {SDL_SCANCODE_LSHIFT, SC_LSHIFT},
        {SDL_SCANCODE_RSHIFT, SC_LSHIFT},
        {SDL_SCANCODE_SPACE, SC_SPACE},
        {SDL_SCANCODE_UP, SC_UP},
        {SDL_SCANCODE_KP_8, SC_UP},
        {SDL_SCANCODE_LEFT, SC_LEFT},
        {SDL_SCANCODE_KP_4, SC_LEFT},
        {SDL_SCANCODE_RIGHT, SC_RIGHT},
        {SDL_SCANCODE_KP_6, SC_RIGHT},
        {SDL_SCANCODE_DOWN, SC_DOWN},
        {SDL_SCANCODE_KP_2, SC_DOWN},
        // Keys the game does not ask for by name.
        {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_F1, 59},
        {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_RALT, 56},
        {SDL_SCANCODE_TAB, 15},
        {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_DELETE, 83},
        {SDL_SCANCODE_HOME, 71},
        {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_AUDIOPLAY, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(set1_code(c.key), c.code) << "scancode " << int(c.key);
}

TEST(HostKeys, ExtendedAndControlKeys) {
    EXPECT_EQ(extended_code(SDL_SCANCODE_RIGHT, true), EXT_RIGHT);
    EXPECT_EQ(extended_code(SDL_SCANCODE_PAGEDOWN, false), EXT_PAGE_DOWN);
    EXPECT_EQ(extended_code(SDL_SCANCODE_F10, false), EXT_F10);
    EXPECT_EQ(extended_code(SDL_SCANCODE_F11, false), 0);
    EXPECT_EQ(extended_code(SDL_SCANCODE_A, false), 0);
    // The keypad is a cursor block only without NumLock; with it, it types digits.
    EXPECT_EQ(extended_code(SDL_SCANCODE_KP_8, false), EXT_UP);
    EXPECT_EQ(extended_code(SDL_SCANCODE_KP_PERIOD, false), EXT_DELETE);
    EXPECT_EQ(extended_code(SDL_SCANCODE_KP_8, true), 0);
    EXPECT_EQ(control_char(SDL_SCANCODE_BACKSPACE), 8);
    EXPECT_EQ(control_char(SDL_SCANCODE_TAB), 9);
    EXPECT_EQ(control_char(SDL_SCANCODE_KP_ENTER), 13);
    EXPECT_EQ(control_char(SDL_SCANCODE_ESCAPE), 27);
    EXPECT_EQ(control_char(SDL_SCANCODE_SPACE), -1);  // comes as typed text
}

TEST(HostKeys, TypedTextToCodePage437) {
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

TEST(HostScreen, PagePlacement) {
    const struct {
        int out_w, out_h;
        PageRect want;
    } cases[] = {
        {800, 600, {0, 0, 800, 600, 1.0}},
        {1600, 1200, {0, 0, 1600, 1200, 2.0}},      // HiDPI window: twice the pixels
        {2560, 1440, {480, 120, 1600, 1200, 2.0}},  // whole multiple, letterboxed
        {1920, 1080, {240, 0, 1440, 1080, 1.8}},    // 1x would waste half the screen
        {1024, 600, {112, 0, 800, 600, 1.0}},       // pillarbox
        {640, 480, {0, 0, 640, 480, 0.8}},          // smaller than the page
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
