// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "presentation/sound_effects.h"
#include "tests/test_support.h"
#include "world/world_state.h"

TEST(SoundEffects, EachEffectPlaysItsFile) {
    const struct {
        void (*play)();
        const char* path;
    } cases[] = {
        {play_ping, "Wave/ping.wav"},           {play_autsch, "Wave/Autsch.wav"},
        {play_mamf, "Wave/mamf.wav"},           {play_next, "Wave/next.wav"},
        {play_mtot, "Wave/Mtot.wav"},           {play_minus, "Wave/Minus.wav"},
        {play_explosion, "Wave/Explosion.wav"},
    };
    for (const auto& c : cases) {
        reset_all();
        run_until(1.0);
        c.play();
        ASSERT_EQ(fake_host::sound_names().size(), 1u) << c.path;
        EXPECT_EQ(fake_host::sound_names()[0], c.path);
    }
}

// The landing, eating and penalty sounds share one 0.1 s window that only a sound that
// played moves; the plain effects neither look at it nor move it.
TEST(SoundEffects, FrequentSoundsShareOneWindow) {
    reset_all();
    const struct {
        double at;
        void (*play)();
        const char* expected;  // nullptr: dropped
    } script[] = {
        {0.05, play_ping, nullptr},            // within 0.1 s of the reading 0 at start
        {0.15, play_ping, "Wave/ping.wav"},    //
        {0.20, play_mamf, nullptr},            // shared window
        {0.249, play_minus, nullptr},          // 0.099 after the last that played
        {0.26, play_minus, "Wave/Minus.wav"},  // the dropped requests did not move it
        {0.30, play_next, "Wave/next.wav"},    // plain effects are never limited
        {0.31, play_explosion, "Wave/Explosion.wav"},
        {0.37, play_mamf, "Wave/mamf.wav"},  // ... and do not move the window
    };
    size_t played = 0;
    for (const auto& s : script) {
        run_until(s.at);
        s.play();
        if (s.expected) {
            ASSERT_EQ(fake_host::sound_names().size(), played + 1) << s.at;
            EXPECT_EQ(fake_host::sound_names()[played], s.expected);
            ++played;
        } else {
            EXPECT_EQ(fake_host::sound_names().size(), played) << s.at;
        }
    }
    EXPECT_NEAR(last_sound_time, 0.37, 0.001);
}

TEST(SoundEffects, SoundOffPlaysNothingAndKeepsTheWindow) {
    reset_all();
    run_until(0.5);
    play_ping();
    const float window = last_sound_time;
    sound_on = 0;
    run_until(0.7);
    for (auto play :
         {play_ping, play_autsch, play_mamf, play_next, play_mtot, play_minus, play_explosion})
        play();
    EXPECT_EQ(fake_host::sounds().size(), 1u);
    EXPECT_EQ(last_sound_time, window);
    sound_on = 1;
    play_minus();  // 0.2 s after the last one that played: at once
    EXPECT_EQ(fake_host::sound_names().back(), "Wave/Minus.wav");
    EXPECT_GT(last_sound_time, window);
}
