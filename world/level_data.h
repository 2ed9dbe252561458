// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A level as its file holds it, as plain data: the size, the player's start, the cells and
// the monsters' starts. The level editor changes it, test play puts it into the world state,
// and it is written back as the game's level file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct LevelData {
    int32_t level_width = 0, level_height = 0;
    int32_t player_x = 0, player_y = 0;
    // level_width x level_height codes, column by column as the file lists them: cell (x, y)
    // at (x - 1) * level_height + (y - 1).
    std::vector<int32_t> cells;
    // Monster k (1..) starts at (monster_x[k - 1], monster_y[k - 1]).
    std::vector<int32_t> monster_x, monster_y;

    bool inside(int64_t x, int64_t y) const {
        return x >= 1 && y >= 1 && x <= level_width && y <= level_height;
    }
    // A cell of the level; outside it TILE_OUTSIDE.
    int32_t at(int64_t x, int64_t y) const;
    // Sets a cell of the level; outside it nothing happens.
    void set(int64_t x, int64_t y, int32_t code);
    int32_t monster_count() const { return int32_t(monster_x.size()); }

    bool operator==(const LevelData& other) const;
    bool operator!=(const LevelData& other) const { return !(*this == other); }
};

// A level of w x h cells (cut to 0..550), every cell `fill`, the player at (1, 1), no monster.
LevelData level_data_new(int32_t w, int32_t h, int32_t fill);

// The level in the world state as load_level left it: the grid's level rectangle, the
// player's position and the monsters 1..monster_count.
LevelData level_data_from_world();

// Puts the level into the world state as load_level does with a file: the previous level's
// rectangle emptied, sizes, positions and monster tables set (cut to what the grid and the
// tables hold, as the loader cuts a file), the collectibles counted. Draws nothing.
void level_data_to_world(const LevelData& level);

// The level file's bytes, laid out as the shipped levels are: the five header items on lines
// of their own, one line per column with its cells from top to bottom separated by commas,
// one "x,y" line per monster, CR LF line ends.
std::string level_file_bytes(const LevelData& level);

// Writes the level file at the game path (e.g. "Data\l03.dat") through a new file that
// replaces the old one in one step, as the high score list is written: a failure leaves the
// old file as it was. True when the new file is in place.
bool write_level_file(const std::string& game_path, const LevelData& level);
