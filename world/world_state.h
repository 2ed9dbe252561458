// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The world state: every value of a game in progress, global for the whole run.
#pragma once
#include <cstdint>

// Tile codes and the thresholds that all rules share.
enum TileCode : int32_t {
    TILE_EMPTY = 0,
    TILE_SAND = 1,
    TILE_WALL1 = 10,
    TILE_WALL2 = 11,
    // What a read outside the grid yields: no sprite, and it stops the player, the monsters
    // and falling objects without being heavy itself.
    TILE_OUTSIDE = 12,
    TILE_STONE = 20,
    TILE_STONE2 = 21,
    TILE_STONE3 = 22,
    TILE_STONE4 = 23,
    TILE_STONE5 = 24,
    TILE_STONE6 = 25,
    TILE_DYNAMITE = 26,
    TILE_APPLE = 30,
    TILE_BANANAS = 31,
    TILE_EXTRA_LIFE = 32,
    TILE_SAND_FACE = 33,
};

constexpr int32_t GRID_SIZE = 551;       // columns and rows 0..550
constexpr int32_t GRID_MAX = 550;
constexpr int32_t MONSTER_SLOTS = 22;    // entries 0..21, 1..21 usable
constexpr int32_t MONSTER_MAX = 21;

inline bool is_collectible(int32_t code) { return code >= TILE_APPLE && code <= TILE_EXTRA_LIFE; }
inline bool is_pickup(int32_t code) { return code >= TILE_APPLE && code <= TILE_SAND_FACE; }
// Codes 20 and above (stones, dynamite, pick-ups): they fall, and one above the player
// stops his step down.
inline bool is_heavy(int32_t code) { return code >= TILE_STONE; }

// grid[x][y], x the column; cells of one column are adjacent in memory.
extern int32_t grid[GRID_SIZE][GRID_SIZE];
extern int32_t level_width, level_height;
extern int32_t player_x, player_y, player_facing, anim_phase;
extern int32_t monster_count;
extern int32_t monster_x[MONSTER_SLOTS], monster_y[MONSTER_SLOTS];
extern int32_t score, lives, level, collectibles_left, game_state, sound_on, fall_column;
extern float anim_time, monster_time, gravity_time, last_sound_time;
// The pointer as last read by the play input or the menu.
extern int32_t mouse_x, mouse_y;

// How many entries of the monster tables are in use: entries 1..n, n at most 21.
inline int32_t monster_entries() {
    if (monster_count < 0) return 0;
    return monster_count < MONSTER_MAX ? monster_count : MONSTER_MAX;
}
// A crushed monster's entry is set to (0, 0) and stays in the table.
inline bool monster_crushed(int32_t i) {
    return monster_x[i] == 0 && monster_y[i] == 0;
}

// Reads a cell; outside 0..550 it is TILE_OUTSIDE.
inline int32_t grid_at(int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x > GRID_MAX || y > GRID_MAX) return TILE_OUTSIDE;
    return grid[x][y];
}
// Writes a cell; outside 0..550 nothing happens.
inline void grid_set(int64_t x, int64_t y, int32_t code) {
    if (x < 0 || y < 0 || x > GRID_MAX || y > GRID_MAX) return;
    grid[x][y] = code;
}

// The state at program start: all zero, the grid empty, level 1, sound on.
void world_state_reset();
