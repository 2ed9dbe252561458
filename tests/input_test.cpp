// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/test_support.h"

TEST(Input, HeldKeyIsDownUntilReleased) {
    reset_all();
    fake_host::hold_key(0.5, 1.0, SC_RIGHT);
    EXPECT_FALSE(key_down(SC_RIGHT));
    run_until(0.6);
    EXPECT_TRUE(key_down(SC_RIGHT));
    EXPECT_TRUE(key_down(SC_RIGHT));
    run_until(1.1);
    EXPECT_FALSE(key_down(SC_RIGHT));
}

// A tap between two looks counts once, at the next look, if that comes within 0.15 s.
TEST(Input, ShortTapCountsAtTheNextLookOnly) {
    struct Case {
        double look_after_release;
        bool counts;
    } cases[] = {{0.05, true}, {0.14, true}, {0.2, false}};
    for (const Case& c : cases) {
        reset_all();
        fake_host::hold_key(0.50, 0.52, SC_DOWN);
        run_until(0.52 + c.look_after_release);
        EXPECT_EQ(key_down(SC_DOWN), c.counts) << c.look_after_release;
        EXPECT_FALSE(key_down(SC_DOWN));
    }
}

// Two keys with one code (both Shifts): the code is held until the last of them is up. A
// focus change forgets the holders: a key still down then does not keep the code held later.
TEST(Input, CodeHeldWhileAnyKeyHoldsIt) {
    reset_all();
    input_hold_code(SC_LSHIFT, true);
    input_hold_code(SC_LSHIFT, true);
    input_hold_code(SC_LSHIFT, false);
    EXPECT_TRUE(key_down(SC_LSHIFT));
    input_hold_code(SC_LSHIFT, false);
    EXPECT_FALSE(key_down(SC_LSHIFT));
    input_hold_code(SC_LSHIFT, false);  // an extra release changes nothing
    input_hold_code(SC_LSHIFT, true);
    EXPECT_TRUE(key_down(SC_LSHIFT));

    input_hold_code(SC_UP, true);
    input_release_all();
    input_hold_code(SC_UP, true);
    EXPECT_TRUE(key_down(SC_UP));
    input_hold_code(SC_UP, false);
    EXPECT_FALSE(key_down(SC_UP));
}

TEST(Input, QueueKeepsTheLastFifteenAndExtendedKeysAreTwoCharacters) {
    reset_all();
    fake_host::type_text(0.0, "abcdefghijklmnopqrst");  // 20 characters
    fake_host::type_extended(0.0, EXT_RIGHT);
    clock_seconds();
    std::string got;
    for (;;) {
        const std::string k = key_read();
        if (k.empty()) break;
        got += k;
    }
    EXPECT_EQ(got, std::string("ghijklmnopqrst") + char(255) + char(77));
}

TEST(Input, FocusLossReleasesKeysAndHidesThePointer) {
    reset_all();
    fake_host::key_press(0.1, SC_LSHIFT);
    fake_host::focus(0.2, false);
    run_until(0.15);
    EXPECT_TRUE(key_down(SC_LSHIFT));
    run_until(0.25);
    EXPECT_FALSE(key_down(SC_LSHIFT));
    EXPECT_EQ(mouse_get().y, -1);
}

TEST(Input, PointerMovesRelativeToWhereItWasPlaced) {
    reset_all();
    mouse_set(400, 300);
    fake_host::mouse_move(0.0, 11, -12);
    const MouseReading m = mouse_get();
    EXPECT_EQ(m.x, 411);
    EXPECT_EQ(m.y, 288);
    EXPECT_EQ(fake_host::last_mouse_x(), 400);
}

// On a scaled output a motion is a fraction of a page pixel: fractions add up across motions
// (in both directions) and are dropped when the game places the pointer.
TEST(Input, ScaledMotionKeepsFractionsUntilThePointerIsPlaced) {
    reset_all();
    mouse_set(400, 300);
    input_mouse_motion_scaled(0.6, -0.6);
    EXPECT_EQ(mouse_get().x, 400);
    EXPECT_EQ(mouse_get().y, 300);
    input_mouse_motion_scaled(0.6, -0.6);
    EXPECT_EQ(mouse_get().x, 401);
    EXPECT_EQ(mouse_get().y, 299);
    input_mouse_motion_scaled(-2.3, 0.0);  // 0.2 left over, then 2.3 back: 2.1 to the left
    EXPECT_EQ(mouse_get().x, 399);
    mouse_set(400, 300);
    input_mouse_motion_scaled(0.9, 0.9);  // the earlier fractions are gone
    EXPECT_EQ(mouse_get().x, 400);
    EXPECT_EQ(mouse_get().y, 300);
}

// A click shorter than a look still reads as held at a look 0.1 s later, but not at the
// one after; a long press ends with its release.
TEST(Input, ShortClickIsSeenByTheNextLookOnly) {
    reset_all();
    fake_host::mouse_buttons(0.50, 1);
    fake_host::mouse_buttons(0.52, 0);
    fake_host::mouse_buttons(1.00, 2);
    fake_host::mouse_buttons(1.40, 0);
    fake_host::mouse_buttons(2.00, 1);
    fake_host::mouse_buttons(2.02, 0);
    const auto buttons_at = [](double t) {
        while (clock_seconds() < t) {
        }
        return mouse_get().buttons;
    };
    EXPECT_EQ(buttons_at(0.45), 0);
    EXPECT_EQ(buttons_at(0.62), 1);
    EXPECT_EQ(buttons_at(0.72), 0);
    EXPECT_EQ(buttons_at(1.30), 2);
    EXPECT_EQ(buttons_at(1.41), 0);
    // Two looks soon after one click: only the first sees it.
    EXPECT_EQ(buttons_at(2.05), 1);
    EXPECT_EQ(buttons_at(2.08), 0);
}

TEST(Clock, UnlockedDrawingIsPresentedAtTheNextRefresh) {
    reset_all();
    const int before = fake_host::presents();
    draw_line(0, 10, 800, 10, 0);
    const double t0 = clock_seconds();
    run_until(t0 + 0.02);
    EXPECT_EQ(fake_host::presents(), before + 1);
    screen_lock();
    draw_line(0, 20, 800, 20, 0);
    run_until(t0 + 0.1);
    EXPECT_EQ(fake_host::presents(), before + 1);
    screen_unlock();
    EXPECT_EQ(fake_host::presents(), before + 2);
}
