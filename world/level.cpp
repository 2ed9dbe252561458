// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "world/level.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/input.h"
#include "presentation/sprites.h"
#include "world/level_data.h"
#include "world/world_state.h"

std::vector<LevelCut> level_load_cuts;
static const LevelData* held_level = nullptr;

void hold_level(const LevelData* held) {
    held_level = held;
}

std::string level_file_name(int level_number) {
    // Only 1..20 name real files; anything else still gives a harmless two-digit name.
    const int n = level_number < 0 ? 0 : level_number % 100;
    std::string name = "Data\\l00.dat";
    name[6] = char('0' + n / 10);
    name[7] = char('0' + n % 10);
    return name;
}

// Cuts a value read from a level file to [low, high]; the grid and the monster tables
// cannot hold more, and positions beyond the grid would make the view's arithmetic
// overflow.
static int32_t cut_to(int32_t value, int32_t low, int32_t high, const char* what) {
    if (value >= low && value <= high) return value;
    const int32_t cut = value < low ? low : high;
    level_load_cuts.push_back({what, value, cut});
    std::fprintf(stderr, "graboglumps: level %d: %s %d cut to %d\n", int(level), what, int(value),
                 int(cut));
    return cut;
}

// The level file at `path` into the world state.
static void read_level_file(const std::string& path) {
    collectibles_left = 0;
    monster_count = 0;
    level_load_cuts.clear();

    // Empty the previous level's rectangle, row and column 0 included; its size was cut to
    // 0..550 when it was read.
    for (int32_t x = 0; x <= level_width; ++x)
        for (int32_t y = 0; y <= level_height; ++y) grid_set(x, y, TILE_EMPTY);

    file_open_input(path);
    player_x = cut_to(file_read_int(), 0, GRID_MAX, "player column");
    player_y = cut_to(file_read_int(), 0, GRID_MAX, "player row");
    // The sizes as the file has them: the items beyond the cut are read and dropped, so
    // that every kept cell and monster comes from its own place in the file.
    const int32_t file_width = file_read_int();
    const int32_t file_height = file_read_int();
    const int32_t file_monsters = file_read_int();
    level_width = cut_to(file_width, 0, GRID_MAX, "width");
    level_height = cut_to(file_height, 0, GRID_MAX, "height");
    const int32_t monsters = cut_to(file_monsters, 0, MONSTER_MAX, "monster count");

    for (int32_t x = 1; x <= level_width; ++x) {
        for (int32_t y = 1; y <= level_height; ++y) {
            const int32_t code = file_read_int();
            grid[x][y] = code;
            if (is_collectible(code)) ++collectibles_left;
        }
        file_skip_items(int64_t(file_height) - level_height);  // rows beyond 550
    }
    if (file_height > 0)
        file_skip_items((int64_t(file_width) - level_width) * file_height);  // columns beyond 550
    monster_count = monsters;
    for (int32_t k = 1; k <= monster_count; ++k) {
        monster_x[k] = cut_to(file_read_int(), 0, GRID_MAX, "monster column");
        monster_y[k] = cut_to(file_read_int(), 0, GRID_MAX, "monster row");
    }
    file_skip_items(2 * (int64_t(file_monsters) - monsters));  // pairs beyond 21
    file_close();
}

void load_level() {
    if (level > 20) level = 1;
    if (held_level)
        level_data_to_world(*held_level);
    else
        read_level_file(level_file_name(level));

    // Keys typed during the previous level or the life-loss sequence must not carry over.
    key_queue_clear();
    draw_view();
}

void load_level_file(const std::string& game_path) {
    read_level_file(game_path);
}
