// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A level's link: making it and reading it back, for the largest shipped level (level 20,
// 89 x 61) and for 550 x 550 levels, one made as levels are made (walls, sand, caves) and
// one of random codes (the longest a link gets). The link's length is a counter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/platform.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/level_data.h"
#include "world/level_link.h"
#include "world/world_state.h"

namespace {

LevelData shipped_level_20() {
    reset_all();
    set_game_root(project_root());
    level = 20;
    load_level();
    set_game_root("");
    return level_data_from_world();
}

// Walls round sand, with a cave of empty cells, stones and apples every few cells.
LevelData largest_made_level() {
    LevelData lv = level_data_new(550, 550, TILE_WALL1);
    for (int32_t x = 11; x <= 540; ++x)
        for (int32_t y = 8; y <= 544; ++y)
            lv.set(x, y, (x / 20 + y / 20) % 5 == 0 ? TILE_EMPTY : TILE_SAND);
    for (int32_t x = 15; x <= 535; x += 13)
        for (int32_t y = 12; y <= 540; y += 17) lv.set(x, y, (x + y) % 2 ? TILE_STONE : TILE_APPLE);
    lv.player_x = 11;
    lv.player_y = 8;
    return lv;
}

LevelData largest_random_level() {
    LevelData lv = level_data_new(550, 550, 0);
    std::mt19937 rng(1);
    for (int32_t& c : lv.cells) c = int32_t(rng());
    return lv;
}

void make(benchmark::State& state, const LevelData& lv) {
    std::string link;
    for (auto _ : state) {
        link = level_link_fragment(lv, "Titel");
        benchmark::DoNotOptimize(link.data());
    }
    state.counters["chars"] = double(link.size());
}

void read(benchmark::State& state, const LevelData& lv) {
    const std::string link = level_link_fragment(lv, "Titel");
    for (auto _ : state) {
        const LinkRead r = level_from_link(link);
        if (r.error != LinkError::none) state.SkipWithError("refused");
        benchmark::DoNotOptimize(r.level.cells.data());
    }
    state.counters["chars"] = double(link.size());
}

void BM_MakeLevel20(benchmark::State& state) {
    make(state, shipped_level_20());
}
void BM_ReadLevel20(benchmark::State& state) {
    read(state, shipped_level_20());
}
void BM_MakeMade550(benchmark::State& state) {
    make(state, largest_made_level());
}
void BM_ReadMade550(benchmark::State& state) {
    read(state, largest_made_level());
}
void BM_MakeRandom550(benchmark::State& state) {
    make(state, largest_random_level());
}
void BM_ReadRandom550(benchmark::State& state) {
    read(state, largest_random_level());
}

}  // namespace

BENCHMARK(BM_MakeLevel20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLevel20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeMade550)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMade550)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeRandom550)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRandom550)->Unit(benchmark::kMillisecond);
