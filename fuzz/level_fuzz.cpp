// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: any bytes as a level file, loaded with load_level, then a few steps of
// the rules over the result. Whatever the file holds, the counts must match the grid and
// nothing may be read or written outside the arrays (the sanitizers watch that).
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "presentation/sprites.h"
#include "rules/falling.h"
#include "rules/monsters.h"
#include "world/level.h"
#include "world/world_state.h"

namespace {

// The game folder, with every sprite a solid colour so that drawing has something to copy.
std::string set_up_once() {
    const std::string file = fuzz_game_folder("l01.dat");
    for (int i = 0; i < SPRITE_COUNT; ++i)
        sprites[i] = image_create(SPRITE_FILES[i].width, SPRITE_FILES[i].height, 0xFF00FF00u);
    return file;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void check_world() {
    check(level_width >= 0 && level_width <= GRID_MAX);
    check(level_height >= 0 && level_height <= GRID_MAX);
    check(monster_count >= 0 && monster_count <= MONSTER_MAX);
    check(player_x >= 0 && player_x <= GRID_MAX && player_y >= 0 && player_y <= GRID_MAX);
    int32_t collectibles = 0;
    for (int32_t x = 0; x <= GRID_MAX; ++x)
        for (int32_t y = 0; y <= GRID_MAX; ++y) collectibles += is_collectible(grid[x][y]);
    check(collectibles == collectibles_left);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string level_file = set_up_once();
    write_input(level_file, data, size);

    // Each input on its own, so that a failure replays from its file alone.
    world_state_reset();
    monsters_reset();
    level = 1;
    load_level();
    check_world();
    // Stones fall and monsters walk on whatever the level holds; reads and writes at the
    // level's edges must stay inside the grid.
    for (int pass = 0; pass < 4; ++pass) {
        for (int32_t column = player_x - 1; column <= player_x + 1; ++column) {
            fall_column = column;
            fall_check();
        }
        monster_step();
        draw_view();
    }
    return 0;
}
