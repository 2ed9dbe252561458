// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Costs of the rules outside their busy waits: a monster step with a full table, and a
// player tick with nothing held (the cost of every 0.1 s tick while standing still).
#include <benchmark/benchmark.h>

#include "rules/monsters.h"
#include "rules/player.h"
#include "tests/test_support.h"
#include "world/world_state.h"

namespace {

// 21 monsters in an open 40 x 40 room, the player in its middle.
void open_room() {
    reset_all();
    level_width = level_height = 40;
    for (int32_t x = 1; x <= 40; ++x) {
        grid_set(x, 1, TILE_WALL1);
        grid_set(x, 40, TILE_WALL1);
        grid_set(1, x, TILE_WALL1);
        grid_set(40, x, TILE_WALL1);
    }
    player_x = player_y = 20;
    monster_count = MONSTER_MAX;
    for (int32_t i = 1; i <= MONSTER_MAX; ++i) {
        monster_x[i] = 2 + i;
        monster_y[i] = 2 + (i * 7) % 30;
    }
}

void BM_MonsterStep(benchmark::State& state) {
    open_room();
    for (auto _ : state) {
        monster_step();
        game_state = 0;
    }
}
BENCHMARK(BM_MonsterStep);

void BM_IdleInputTick(benchmark::State& state) {
    open_room();
    for (auto _ : state) player_input_tick();
}
BENCHMARK(BM_IdleInputTick);

}  // namespace
