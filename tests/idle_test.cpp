// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Waiting for the next deadline: the game sleeps between deadlines (here: the virtual clock
// jumps), yet every wait ends just after its deadline and nothing that is due waits.
#include <gtest/gtest.h>

#include <functional>

#include "frontend/menu.h"
#include "platform/platform.h"
#include "rules/falling.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"
#include "world/play.h"
#include "world/world_state.h"

namespace {

// Runs f until it returns or the virtual clock passes `limit`.
void run_for(double limit, const std::function<void()>& f) {
    fake_host::set_time_limit(limit);
    try {
        f();
    } catch (const fake_host::TimeLimitReached&) {
    } catch (const fake_host::ProgramEnded&) {
    }
    fake_host::set_time_limit(-1.0);
}

}  // namespace

// A game that loops on the clock with nothing to do looks at it a few hundred times a second
// at most (a busy loop would read it every few microseconds).
TEST(Idle, LoopsWithNothingDueLookAtTheClockRarely) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"menu", [] { main_menu(); }},
        {"standing in a level", [] { play_loop(); }},
        {"life-loss pause", [] {
             lives = 2;
             game_state = 1;
             player_hit();
         }},
        {"wait_past", [] { wait_past(clock_seconds(), 10.0); }},
    };
    for (const Case& c : cases) {
        empty_level(20, 20, 5, 5);
        grid[9][9] = TILE_APPLE;
        collectibles_left = 1;
        start_play_clocks();
        const long before = fake_host::readings();
        const double t0 = fake_host::now();
        run_for(t0 + 2.5, c.run);  // inside the life-loss pause
        const double seconds = fake_host::now() - t0;
        EXPECT_GT(seconds, 2.5) << c.what;
        EXPECT_LT(double(fake_host::readings() - before) / seconds, 2000.0) << c.what;
    }
}

// Sleeping shifts no deadline: each wait still ends within microseconds after it.
TEST(Idle, WaitsEndJustAfterTheirDeadlines) {
    reset_all();
    const double start = clock_seconds();
    wait_past(start, 0.3);
    EXPECT_GT(fake_host::now() - start, 0.3);
    EXPECT_LT(fake_host::now() - start, 0.3 + 100e-6);

    reset_all();
    fill_screen(0xFFFFFFFFu);
    const double wipe = virtual_seconds_of(curtain_wipe);
    EXPECT_GT(wipe, 301 * WIPE_STEP);
    EXPECT_LT(wipe, 301 * (WIPE_STEP + 100e-6));

    // The play loop's passes run just after the earliest of its three deadlines.
    empty_level(20, 20, 5, 5);
    grid[9][9] = TILE_APPLE;
    collectibles_left = 1;
    start_play_clocks();
    for (int i = 0; i < 50; ++i) {
        const double due = next_play_deadline();
        play_idle();
        EXPECT_GE(fake_host::now(), due);
        EXPECT_LT(fake_host::now(), due + 100e-6);
        play_pass();
    }
}

// A hit or a finished level is handled by the very next pass, without waiting for a period.
TEST(Idle, NoWaitWhenAHitOrANextLevelIsPending) {
    struct Case {
        int32_t state, left;
        bool waits;
    };
    for (const Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        empty_level(20, 20, 5, 5);
        start_play_clocks();
        game_state = c.state;
        collectibles_left = c.left;
        const double t0 = fake_host::now();
        play_idle();
        EXPECT_EQ(fake_host::now() - t0 > ANIMATION_PERIOD / 2, c.waits) << c.state << c.left;
    }
}

// While the game sleeps, a changed page is still shown at the next refresh, once; a locked
// page is not shown until it is unlocked.
TEST(Idle, ChangedPageIsPresentedOnceWhileIdle) {
    reset_all();
    run_until(1.0);
    const int before = fake_host::presents();
    draw_box(0, 0, 10, 10, 0xFFFFFFFFu);
    clock_idle_until(fake_host::now() + 0.5);
    EXPECT_EQ(fake_host::presents(), before + 1);

    screen_lock();
    draw_box(0, 0, 20, 20, 0xFF00FF00u);
    clock_idle_until(fake_host::now() + 0.5);
    EXPECT_EQ(fake_host::presents(), before + 1);
    screen_unlock();
    EXPECT_EQ(fake_host::presents(), before + 2);
}

// A key pressed while the game sleeps is there at the press's time, not at the wake-up.
TEST(Idle, ScriptedInputArrivesOnTimeDuringASleep) {
    reset_all();
    fake_host::key_press(0.25, SC_RIGHT);
    clock_idle_until(0.25 + 1e-6);
    EXPECT_TRUE(key_down(SC_RIGHT));
    EXPECT_LT(fake_host::now(), 0.251);
}
