// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level editor's budgets on the largest level the game reads (550 x 550): opening it
// (the game's loader and the reading of its items), the rule list, saving it (written and
// put in place), and a painted cell from the press to the page drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "editor/editor.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "tests/test_support.h"
#include "world/level_data.h"
#include "world/level_rules.h"
#include "world/world_state.h"

namespace {

// A 550 x 550 level that keeps the rules busy: walls round a cave of sand and empty cells
// over the whole level, stones and apples, dynamite over walls in every tenth column, 21
// monsters. Everything is reachable, so every flood fill covers the whole level.
LevelData largest_level() {
    LevelData lv = level_data_new(550, 550, TILE_WALL1);
    for (int32_t x = 11; x <= 540; ++x)
        for (int32_t y = 8; y <= 544; ++y) {
            const int32_t v = (x * 7 + y * 3) % 11;
            lv.set(x, y, v < 4 ? TILE_SAND : v < 8 ? TILE_EMPTY : v < 9 ? TILE_STONE : TILE_APPLE);
        }
    for (int32_t x = 20; x <= 530; x += 10)
        for (int32_t y = 10; y <= 530; y += 4) {
            lv.set(x, y, TILE_DYNAMITE);
            lv.set(x, y + 1, TILE_WALL2);
        }
    for (int32_t y = 8; y <= 544; ++y) lv.set(11, y, TILE_EMPTY);
    lv.player_x = 11;
    lv.player_y = 8;
    for (int k = 0; k < 21; ++k) {
        lv.monster_x.push_back(11);
        lv.monster_y.push_back(20 + 20 * k);
    }
    return lv;
}

// A game folder of its own, taken away at the end.
struct Folder {
    std::string root;
    Folder() {
        reset_all();
        root = make_game_folder();
        fake_host::set_time_limit(-1.0);
    }
    ~Folder() {
        set_game_root("");
        std::filesystem::remove_all(root);
    }
};

void BM_OpenLargestLevel(benchmark::State& state) {
    Folder folder;
    const LevelData lv = largest_level();
    write_level_file("Data\\l01.dat", lv);
    for (auto _ : state) {
        const OpenedLevel opened = open_level_file("Data\\l01.dat");
        benchmark::DoNotOptimize(opened.level.cells.data());
    }
}
BENCHMARK(BM_OpenLargestLevel)->Unit(benchmark::kMillisecond);

void BM_CheckLargestLevel(benchmark::State& state) {
    const LevelData lv = largest_level();
    std::vector<LevelBreach> breaches;
    for (auto _ : state) breaches = check_level_rules(lv);
    // (The dynamites, 131 in a column, can blow every wall below them: the player's reach
    // goes down to the bottom rows, which the frame reports once.)
    state.SetLabel(std::to_string(breaches.size()) + " breach(es)");
}
BENCHMARK(BM_CheckLargestLevel)->Unit(benchmark::kMillisecond);

// Saving: the bytes, a new file beside the old one, written through to the disk, put in its
// place in one step.
void BM_SaveLargestLevel(benchmark::State& state) {
    Folder folder;
    const LevelData lv = largest_level();
    for (auto _ : state) benchmark::DoNotOptimize(write_level_file("Data\\l01.dat", lv));
}
BENCHMARK(BM_SaveLargestLevel)->Unit(benchmark::kMillisecond);

// A click that paints a cell, handled and drawn on the page: what stands between the press
// and the next refresh.
void BM_PaintedCellToPage(benchmark::State& state) {
    Folder folder;
    write_level_file("Data\\l01.dat", largest_level());
    Editor ed;
    editor_open(ed, 1, "");
    ed.message.clear();
    editor_draw(ed);
    int32_t code = TILE_SAND;
    for (auto _ : state) {
        // The press of the left button over the view's middle cell.
        input_mouse_position(300, 260);
        input_mouse_buttons(1);
        ed.palette = code == TILE_SAND ? 1 : 2;
        editor_step(ed);
        editor_draw(ed);
        state.PauseTiming();
        input_mouse_buttons(0);
        editor_step(ed);
        code = code == TILE_SAND ? TILE_WALL1 : TILE_SAND;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintedCellToPage)->Unit(benchmark::kMicrosecond);

}  // namespace
