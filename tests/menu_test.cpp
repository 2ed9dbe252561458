// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/high_scores.h"
#include "frontend/menu.h"
#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"
#include "world/world_state.h"

namespace {

// Runs the menu until it returns, ends the program or the virtual clock passes `limit`.
std::string run_menu(double limit) {
    fake_host::set_time_limit(limit);
    try {
        main_menu();
        return "returned";
    } catch (const fake_host::ProgramEnded& e) {
        return "ended " + std::to_string(e.code);
    } catch (const fake_host::TimeLimitReached&) {
        return "still in the menu";
    }
}

// Which entry the marker stands at, 0 for none or more than one.
int marker_entry() {
    const uint32_t block = test_sprite_colour(SPR_BLOCK);
    int found = 0;
    for (int e = 1; e <= 4; ++e) {
        if (!area_is(300, MENU_MARKER_Y[e], 309, MENU_MARKER_Y[e] + 9, block)) continue;
        if (found) return 0;
        found = e;
    }
    return found;
}

int pings() {
    int n = 0;
    for (const std::string& s : fake_host::sound_names())
        n += s.find("ping.wav") != std::string::npos;
    return n;
}

// The menu ticks at about 0.1, 0.2, 0.3 ... s; script keys and pointer around them.
void tap(double tick, int scan_code) {
    fake_host::hold_key(tick - 0.05, tick + 0.05, scan_code);
}

}  // namespace

TEST(Menu, ScreenShowsLabelEntriesTitleListAndMarker) {
    reset_all();
    level = 3;
    high_score_name[1] = "Ute";
    high_score_points[1] = 420;
    EXPECT_EQ(run_menu(0.05), "still in the menu");
    EXPECT_EQ(screen_text(1, 1, 13), "test version ");
    EXPECT_EQ(screen_text(27, 40, 23), "SPIEL STARTEN STUFE: 3 ");
    EXPECT_EQ(screen_text(30, 40, 14), "SPIEL BEENDEN ");
    EXPECT_EQ(screen_text(33, 40, 18), "PASSWORT EINGEBEN ");
    EXPECT_EQ(screen_text(36, 40, 10), "SOUND EIN ");
    EXPECT_EQ(screen_text(12, 43, 11), "BESTENLISTE");
    EXPECT_EQ(screen_text(14, 37, 3), "Ute");
    EXPECT_EQ(screen_pixel(260, 160), 0x0000006Eu);
    EXPECT_TRUE(area_is(335, 110, 434, 149, test_sprite_colour(SPR_ZK)));
    EXPECT_EQ(screen_pixel(80, 90), test_sprite_colour(SPR_BLOCK));
    EXPECT_EQ(marker_entry(), 1);
    // Shown in one piece, the pointer centred.
    EXPECT_EQ(fake_host::last_mouse_x(), 400);
    EXPECT_EQ(fake_host::last_mouse_y(), 300);
    EXPECT_EQ(screen_lock_count, 0u);
}

TEST(Menu, HeldKeyMovesOneEntryPerTick) {
    struct Case {
        double until;
        int selection;
    } cases[] = {{0.08, 1}, {0.15, 2}, {0.25, 3}, {0.35, 4}, {0.68, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.until);
        reset_all();
        fake_host::hold_key(0.05, 0.65, SC_DOWN);
        EXPECT_EQ(run_menu(c.until), "still in the menu");
        EXPECT_EQ(menu_selection, c.selection);
        EXPECT_EQ(marker_entry(), c.selection);
        // A ping per move, as far as the 0.1 s limit of the frequent sounds lets it through.
        EXPECT_LE(pings(), c.selection - 1);
        EXPECT_GE(pings(), c.selection > 1 ? 1 : 0);
    }
}

TEST(Menu, MoveRingsAPingAndAStepPastTheEndRingsNothing) {
    reset_all();
    tap(0.1, SC_UP);                                        // already at the top
    for (double t : {0.3, 0.5, 0.7, 0.9}) tap(t, SC_DOWN);  // the last one finds the bottom
    tap(1.1, SC_UP);
    EXPECT_EQ(run_menu(1.18), "still in the menu");
    EXPECT_EQ(menu_selection, 3);
    EXPECT_EQ(marker_entry(), 3);
    EXPECT_EQ(pings(), 4);
}

TEST(Menu, PointerPushIsAppliedBeforeTheCursorKeysOfTheSameTick) {
    struct Case {
        int dy, key, selection;
    } cases[] = {
        {20, SC_UP, 1},     // down to 2 by the pointer, back to 1 by the key
        {-20, SC_DOWN, 2},  // the pointer finds 1 at the top; the key then moves down
        {10, 0, 1},         // 10 pixels or less is no push
        {11, 0, 2},        {-11, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        reset_all();
        fake_host::mouse_move(0.05, 0, c.dy);
        if (c.key) tap(0.1, c.key);
        EXPECT_EQ(run_menu(0.18), "still in the menu");
        EXPECT_EQ(menu_selection, c.selection);
        EXPECT_EQ(marker_entry(), c.selection);
    }
}

TEST(Menu, PointerPushIsRecentredAndWithoutAPositionDoesNothing) {
    reset_all();
    fake_host::mouse_move(0.05, 300, 30);  // x is never looked at
    EXPECT_EQ(run_menu(0.48), "still in the menu");
    EXPECT_EQ(menu_selection, 2);  // one push moves one entry only
    EXPECT_EQ(mouse_y, 300);

    reset_all();
    tap(0.1, SC_DOWN);
    fake_host::focus(0.2, false);  // the pointer has no position from now on
    EXPECT_EQ(run_menu(0.68), "still in the menu");
    EXPECT_EQ(mouse_y, -1);
    EXPECT_EQ(menu_selection, 2);
}

TEST(Menu, EscEndsAtOnceWithoutWritingTheList) {
    reset_all();
    const std::string root = make_game_folder();
    high_score_points[1] = 500;
    tap(0.1, SC_ESCAPE);
    EXPECT_EQ(run_menu(5.0), "ended 0");
    EXPECT_LT(fake_host::now(), 0.2);  // no wipe
    EXPECT_FALSE(std::filesystem::exists(root + "/Data/High.dat"));
}

// Entries are saved as they are made: quitting has nothing to write, and a list written
// back here could hold no entry that another copy of the game saved meanwhile.
TEST(Menu, QuitEntryEndsAfterTheWipeWithoutWritingAnUnchangedList) {
    reset_all();
    const std::string root = make_game_folder();
    high_score_points[1] = 500;
    tap(0.1, SC_DOWN);
    tap(0.2, SC_SPACE);
    EXPECT_EQ(run_menu(10.0), "ended 0");
    EXPECT_GT(fake_host::now(), 1.0);  // the wipe
    EXPECT_FALSE(std::filesystem::exists(root + "/Data/High.dat"));
    EXPECT_TRUE(fake_host::files_written().empty());
}

TEST(Menu, ButtonActivatesOnlyWhenItIsTheLeftOneAlone) {
    for (int mask : {3, 2, 1}) {
        reset_all();
        fake_host::mouse_buttons(0.05, mask);
        EXPECT_EQ(run_menu(5.0), mask == 1 ? "returned" : "still in the menu") << mask;
    }
}

TEST(Menu, PasswordEntryThenStartPlaysTheChosenLevel) {
    // Entry 3, the password of level 7, then entry 1.
    const auto script = [] {
        reset_all();
        tap(0.1, SC_DOWN);
        tap(0.2, SC_DOWN);
        tap(0.3, SC_ENTER);
        fake_host::type_text(0.5, "ja92\r");
    };
    script();
    EXPECT_EQ(run_menu(4.0), "still in the menu");
    EXPECT_EQ(level, 7);
    EXPECT_EQ(menu_selection, 1);
    EXPECT_EQ(marker_entry(), 1);
    EXPECT_EQ(screen_text(1, 1, 12), std::string(12, ' '));  // no label the second time
    EXPECT_EQ(screen_text(27, 40, 23), "SPIEL STARTEN STUFE: 7 ");
    EXPECT_EQ(screen_text(36, 40, 9), "SOUND EIN");
    EXPECT_EQ(screen_text(12, 43, 11), "BESTENLISTE");
    EXPECT_EQ(screen_text(30, 30, 10), std::string(10, ' '));  // the entry screen is gone

    script();
    tap(4.5, SC_ENTER);
    EXPECT_EQ(run_menu(10.0), "returned");
    EXPECT_EQ(level, 7);
    EXPECT_GT(fake_host::now(), 4.5);
}

// Taps of two of click, Space and Enter between the same two ticks act once: the tick
// looks at all three, so no tap stays latched to act again at the next tick.
TEST(Menu, TwoTapsInOneTickActOnce) {
    struct Case {
        bool click;
        int key1, key2;  // 0: none
    } cases[] = {{true, SC_SPACE, 0}, {true, SC_ENTER, 0}, {false, SC_SPACE, SC_ENTER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.click << " " << c.key1 << " " << c.key2);
        reset_all();
        fake_host::hold_key(0.05, 0.35, SC_DOWN);  // to "SOUND"
        if (c.click) {
            fake_host::mouse_buttons(0.44, 1);
            fake_host::mouse_buttons(0.46, 0);
        }
        for (int key : {c.key1, c.key2})
            if (key) fake_host::hold_key(0.44, 0.46, key);
        EXPECT_EQ(run_menu(0.98), "still in the menu");
        EXPECT_EQ(menu_selection, 4);
        EXPECT_EQ(sound_on, 0);
        EXPECT_EQ(screen_text(36, 40, 9), "SOUND AUS");
    }
}

TEST(Menu, SoundEntryTogglesInPlaceOncePerTickWhileHeld) {
    struct Case {
        double space_until;
        int32_t sound;
        const char* text;
    } cases[] = {{0.55, 0, "SOUND AUS"}, {0.65, 1, "SOUND EIN"}, {0.75, 0, "SOUND AUS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space_until);
        reset_all();
        fake_host::hold_key(0.05, 0.35, SC_DOWN);
        fake_host::hold_key(0.45, c.space_until, SC_SPACE);
        EXPECT_EQ(run_menu(0.98), "still in the menu");
        EXPECT_EQ(sound_on, c.sound);
        EXPECT_EQ(screen_text(36, 40, 10), std::string(c.text) + " ");
        EXPECT_EQ(screen_text(1, 1, 12), "test version");  // not rebuilt
        EXPECT_EQ(menu_selection, 4);
    }
}
