// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/level_bots.h"
#include "world/level_data.h"
#include "world/world_state.h"

// The bots play on simulated time: the host's clock, display and sound see nothing of it,
// and a level held in memory plays exactly as its file does (the editor's report and the
// tool's agree).
TEST(LevelBots, SimulatedPlayOfAFileOrAHeldLevelIsTheSame) {
    reset_all();
    set_game_root(project_root());
    const double clock_before = fake_host::now();
    const int presents_before = fake_host::presents();
    const BotResult from_file = run_aimless_bot(4, 60.0, AIMLESS_FIRST_SEED);
    const BotResult greedy_file = run_greedy_bot(4, 60.0);
    EXPECT_LT(fake_host::now() - clock_before, 0.01);
    EXPECT_EQ(fake_host::presents(), presents_before);
    EXPECT_TRUE(fake_host::sounds().empty());
    EXPECT_FALSE(clock_simulating());

    level = 4;
    load_level();
    const LevelData held = level_data_from_world();
    set_game_root("");  // no files: only the held level
    hold_level(&held);
    const BotResult from_held = run_aimless_bot(4, 60.0, AIMLESS_FIRST_SEED);
    const BotResult greedy_held = run_greedy_bot(4, 60.0);
    hold_level(nullptr);
    EXPECT_EQ(int(from_held.end), int(from_file.end));
    EXPECT_DOUBLE_EQ(from_held.seconds, from_file.seconds);
    EXPECT_EQ(int(greedy_held.end), int(greedy_file.end));
    EXPECT_DOUBLE_EQ(greedy_held.seconds, greedy_file.seconds);
    // Level 4 is the gentle monster level: the greedy bot finishes it.
    EXPECT_EQ(bot_result_text(greedy_file).substr(0, 4), "done");
}
