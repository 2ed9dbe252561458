// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The full redraw of the view against a plain copy of the page, and the level loader.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/level_fixture.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/world_state.h"

// Every view cell holds a drawn tile and 21 monsters stand in the view.
static void full_view() {
    reset_all();
    player_x = 20;
    player_y = 20;
    const int32_t codes[] = {TILE_SAND, TILE_WALL1, TILE_STONE, TILE_APPLE, TILE_EMPTY};
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) grid[x][y] = codes[(x + y) % 5];
    monster_count = 21;
    for (int k = 1; k <= 21; ++k) {
        monster_x[k] = 11 + k % 20;
        monster_y[k] = 13 + k % 14;
    }
}

static void BM_DrawView(benchmark::State& state) {
    full_view();
    for (auto _ : state) {
        draw_view();
        benchmark::DoNotOptimize(screen_pixels[0]);
    }
}
BENCHMARK(BM_DrawView);

// The yardstick: one copy of the whole 800 x 600 page.
static void BM_CopyPage(benchmark::State& state) {
    full_view();
    std::vector<uint32_t> page(SCREEN_WIDTH * SCREEN_HEIGHT, 0xFF102030u);
    for (auto _ : state) {
        std::memcpy(screen_pixels, page.data(), sizeof screen_pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPage);

// Both side by side in one run, alternating, so that the machine's load hits both alike:
// the counter view_per_copy is the time of a full view redraw in plain page copies.
static void BM_DrawViewPerPageCopy(benchmark::State& state) {
    full_view();
    std::vector<uint32_t> page(SCREEN_WIDTH * SCREEN_HEIGHT, 0xFF102030u);
    using clock = std::chrono::steady_clock;
    clock::duration view_time{}, copy_time{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        draw_view();
        benchmark::DoNotOptimize(screen_pixels[0]);
        const auto t1 = clock::now();
        std::memcpy(screen_pixels, page.data(), sizeof screen_pixels);
        benchmark::ClobberMemory();
        const auto t2 = clock::now();
        view_time += t1 - t0;
        copy_time += t2 - t1;
    }
    state.counters["view_us"] =
        std::chrono::duration<double, std::micro>(view_time).count() / double(state.iterations());
    state.counters["copy_us"] =
        std::chrono::duration<double, std::micro>(copy_time).count() / double(state.iterations());
    state.counters["view_per_copy"] =
        std::chrono::duration<double>(view_time) / std::chrono::duration<double>(copy_time);
}
BENCHMARK(BM_DrawViewPerPageCopy);

// Loading an 80 x 50 level from its file, with the view drawn at the end.
static void BM_LoadLevel(benchmark::State& state) {
    reset_all();
    const std::string root = make_game_folder();
    std::vector<std::string> rows(50, std::string(80, 's'));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x)
            if (x == 0 || y == 0 || x == 79 || y == 49)
                rows[y][x] = '#';
            else if ((x * 7 + y * 3) % 11 == 0)
                rows[y][x] = 'o';
            else if ((x * 5 + y) % 13 == 0)
                rows[y][x] = 'a';
    rows[10][10] = 'P';
    for (int k = 0; k < 21; ++k) rows[20 + k % 20][5 + 3 * k] = 'M';
    write_file(level_path(root, 1), level_text(rows));
    for (auto _ : state) {
        level = 1;
        load_level();
        benchmark::DoNotOptimize(collectibles_left);
    }
}
BENCHMARK(BM_LoadLevel);
