// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "world/world_state.h"

#include <cstring>

// Holds the storage for the world state and a reset that returns every value to its start, which
// is all zero except level and sound_on at 1.
int32_t grid[GRID_SIZE][GRID_SIZE];
int32_t level_width, level_height;
int32_t player_x, player_y, player_facing, anim_phase;
int32_t monster_count;
int32_t monster_x[MONSTER_SLOTS], monster_y[MONSTER_SLOTS];
int32_t score, lives, level = 1, collectibles_left, game_state, sound_on = 1, fall_column;
float anim_time, monster_time, gravity_time, last_sound_time;
int32_t mouse_x, mouse_y;

void world_state_reset() {
    // Zero is TILE_EMPTY, so this empties every cell of the 551 by 551 grid, including cells
    // beyond the level's width and height.
    std::memset(grid, 0, sizeof grid);
    level_width = level_height = 0;
    player_x = player_y = player_facing = anim_phase = 0;
    monster_count = 0;
    std::memset(monster_x, 0, sizeof monster_x);
    std::memset(monster_y, 0, sizeof monster_y);
    score = lives = collectibles_left = game_state = fall_column = 0;
    level = 1;
    sound_on = 1;
    anim_time = monster_time = gravity_time = last_sound_time = 0.0f;
    mouse_x = mouse_y = 0;
}
