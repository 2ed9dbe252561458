// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What a level holds and how two simple bots fare on it, played through the real rules on
// simulated time (platform/clock.h): the figures of tools/level_report and of the level
// editor's report, from the same code.
//
// The greedy bot always walks to the nearest collectible. The aimless bot takes the
// collectibles in a random order, keeps out of the cells next to a monster and gives up after
// 3 s without a way. Both walk only where the player can step and never dig down from under a
// heavy object; neither drops anything on purpose.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The tile counts of the level in the world state.
struct LevelCounts {
    int width = 0, height = 0;
    int walls = 0, sand = 0, empty = 0, stones = 0, dynamite = 0, apples = 0, bananas = 0,
        lives = 0, faces = 0, monsters = 0;
};
LevelCounts count_level_tiles();

enum class BotEnd { finished, died, stuck, out_of_time };
struct BotResult {
    BotEnd end = BotEnd::stuck;
    double seconds = 0.0;  // simulated seconds from the level's start
};

// The bots' clock runs in steps this long: the rules' shortest wait is 0.04 s.
constexpr double BOT_CLOCK_STEP = 1e-3;
constexpr int AIMLESS_RUNS = 30;
constexpr uint32_t AIMLESS_FIRST_SEED = 1000;

// Plays level `n` (its file, or the level held in its place: world/level.h) from its start on
// simulated time, with `policy` choosing the key held at every input tick (0 for none, -1 to
// give up), until the level is finished, a life is lost or `limit` seconds have passed. The
// world state is the game's afterwards; the clock is real again.
BotResult run_level_bot(int n, double limit, const std::function<int()>& policy);
BotResult run_greedy_bot(int n, double limit);
BotResult run_aimless_bot(int n, double limit, uint32_t seed);

// "done 10 s", "dies 12 s", "stuck 0 s", "no end".
std::string bot_result_text(const BotResult& r);
