// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "frontend/passwords.h"
#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"
#include "world/world_state.h"

namespace {

const char* const PASSWORDS[21] = {"",     "====", "fo27", "ru84", "ki39", "we61", "bu45",
                                   "ja92", "ne18", "tx73", "lo56", "vi29", "ca88", "my42",
                                   "so07", "ge65", "pu31", "ri94", "na53", "ze26", "ku78"};

// enter_password with `typed` and Enter typed once the line input waits; from `start`.
int32_t level_after_typing(int32_t start, const std::string& typed) {
    reset_all();
    level = start;
    fake_host::type_text(0.2, typed + "\r");
    fake_host::set_time_limit(30.0);
    enter_password();
    return level;
}

}  // namespace

TEST(Passwords, EachLevelShowsItsOwnPasswordInTheStatusLine) {
    for (int32_t n = 1; n <= 20; ++n) {
        reset_all();
        level = n;
        show_level_password();
        EXPECT_EQ(screen_text(36, 74, 16), std::string(" PASSWORT: ") + PASSWORDS[n] + " ") << n;
    }
}

TEST(Passwords, LevelWithoutPasswordShowsTheLabelAlone) {
    for (int32_t n : {0, -3, 21, 1000000}) {
        reset_all();
        level = n;
        show_level_password();
        EXPECT_EQ(screen_text(36, 75, 14), "PASSWORT:     ") << n;
        EXPECT_EQ(level, n);
    }
}

TEST(Passwords, EveryPasswordTypedSelectsItsLevel) {
    for (int32_t n = 1; n <= 20; ++n) EXPECT_EQ(level_after_typing(9, PASSWORDS[n]), n) << n;
}

TEST(Passwords, OnlyAnExactMatchChangesTheLevel) {
    struct Case {
        std::string typed;
        int32_t level;
    } cases[] = {
        {"FO27", 9},      {"fo2", 9},    {"fo27x", 9}, {"", 9},
        {"xyzw", 9},      {"  ja92", 7},  // leading blanks are not part of the line's first field
        {"ja92,fo27", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(level_after_typing(9, c.typed), c.level) << c.typed;
}

TEST(Passwords, KeysTypedBeforeTheEntryAreDropped) {
    reset_all();
    level = 9;
    fake_host::type_text(0.0, "xx");
    clock_seconds();  // delivered before the entry screen opens
    fake_host::type_text(0.2, "fo27\r");
    fake_host::set_time_limit(30.0);
    enter_password();
    EXPECT_EQ(level, 2);
}

TEST(Passwords, EntryScreenShowsTitleAndPromptThenWaitsHalfASecond) {
    reset_all();
    const Image grey = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0xFF808080u);
    draw_image(0, 0, grey);
    fake_host::type_text(0.2, "ne18\r");
    fake_host::set_time_limit(30.0);
    enter_password();
    EXPECT_EQ(level, 8);
    EXPECT_EQ(screen_text(30, 30, 14), "PASSWORT? ne18");
    EXPECT_EQ(screen_pixel(0, 599), COLOR_BACKGROUND);
    EXPECT_EQ(screen_pixel(80, 90), test_sprite_colour(SPR_BLOCK));
    EXPECT_GT(fake_host::now(), 0.2 + 0.5);
    EXPECT_LT(fake_host::now(), 0.2 + 0.5 + 0.1);
}
