// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "world/level_data.h"

#include <algorithm>

#include "platform/files.h"
#include "world/world_state.h"

namespace {

int32_t cut(int32_t value, int32_t low, int32_t high) {
    return std::clamp(value, low, high);
}

// Column-major, as the file lists the cells: with level_height 20, cell (3, 5) is at 2 * 20 + 4 =
// 44. Callers check inside() first, because x or y below 1 would wrap the size_t arithmetic.
size_t cell_index(const LevelData& level, int64_t x, int64_t y) {
    return size_t(x - 1) * size_t(level.level_height) + size_t(y - 1);
}

}  // namespace

int32_t LevelData::at(int64_t x, int64_t y) const {
    if (!inside(x, y)) return TILE_OUTSIDE;
    const size_t i = cell_index(*this, x, y);
    // A cells vector shorter than width times height reads as empty beyond its end instead of
    // being indexed past it.
    return i < cells.size() ? cells[i] : TILE_EMPTY;
}

void LevelData::set(int64_t x, int64_t y, int32_t code) {
    if (!inside(x, y)) return;
    const size_t i = cell_index(*this, x, y);
    // Writes beyond a short cells vector are dropped, matching at().
    if (i < cells.size()) cells[i] = code;
}

// Monster lists compare in order, so the same monsters listed in another order make two levels
// unequal.
bool LevelData::operator==(const LevelData& o) const {
    return level_width == o.level_width && level_height == o.level_height &&
           player_x == o.player_x && player_y == o.player_y && cells == o.cells &&
           monster_x == o.monster_x && monster_y == o.monster_y;
}

LevelData level_data_new(int32_t w, int32_t h, int32_t fill) {
    LevelData level;
    level.level_width = cut(w, 0, GRID_MAX);
    level.level_height = cut(h, 0, GRID_MAX);
    level.player_x = 1;
    level.player_y = 1;
    // The cells are sized from the cut sizes, so w = 600 gives 550 columns.
    level.cells.assign(size_t(level.level_width) * size_t(level.level_height), fill);
    return level;
}

LevelData level_data_from_world() {
    LevelData level;
    level.level_width = cut(level_width, 0, GRID_MAX);
    level.level_height = cut(level_height, 0, GRID_MAX);
    level.player_x = player_x;
    level.player_y = player_y;
    level.cells.reserve(size_t(level.level_width) * size_t(level.level_height));
    for (int32_t x = 1; x <= level.level_width; ++x)
        for (int32_t y = 1; y <= level.level_height; ++y) level.cells.push_back(grid[x][y]);
    // Monsters are taken from 1 to monster_entries(), each stored at its number minus one.
    for (int32_t k = 1; k <= monster_entries(); ++k) {
        level.monster_x.push_back(monster_x[k]);
        level.monster_y.push_back(monster_y[k]);
    }
    return level;
}

void level_data_to_world(const LevelData& level) {
    // The old rectangle, row and column 0 included, is emptied with the old level_width and
    // level_height. This must come before the sizes are replaced below.
    collectibles_left = 0;
    monster_count = 0;
    for (int32_t x = 0; x <= level_width; ++x)
        for (int32_t y = 0; y <= level_height; ++y) grid_set(x, y, TILE_EMPTY);

    player_x = cut(level.player_x, 0, GRID_MAX);
    player_y = cut(level.player_y, 0, GRID_MAX);
    level_width = cut(level.level_width, 0, GRID_MAX);
    level_height = cut(level.level_height, 0, GRID_MAX);
    for (int32_t x = 1; x <= level_width; ++x)
        for (int32_t y = 1; y <= level_height; ++y) {
            // at() gives TILE_EMPTY for any cell the data lacks, so the collectible count follows
            // what is actually placed.
            const int32_t code = level.at(x, y);
            grid[x][y] = code;
            if (is_collectible(code)) ++collectibles_left;
        }
    // If the monster lists differ in length, the shorter one is used, and the result is then cut
    // to MONSTER_MAX.
    const size_t monsters = std::min(level.monster_x.size(), level.monster_y.size());
    monster_count = int32_t(std::min<size_t>(monsters, MONSTER_MAX));
    for (int32_t k = 1; k <= monster_count; ++k) {
        monster_x[k] = cut(level.monster_x[size_t(k - 1)], 0, GRID_MAX);
        monster_y[k] = cut(level.monster_y[size_t(k - 1)], 0, GRID_MAX);
    }
}

std::string level_file_bytes(const LevelData& level) {
    // Negative sizes are written as 0, and the loops below then write no cells.
    const int32_t w = std::max(level.level_width, 0), h = std::max(level.level_height, 0);
    const size_t monsters = std::min(level.monster_x.size(), level.monster_y.size());
    std::string out;
    out.reserve(size_t(w) * size_t(h) * 3 + 64);
    // The header order is player x, player y, width, height and monster count, each as a decimal
    // line.
    for (int32_t v : {level.player_x, level.player_y, w, h, int32_t(monsters)}) {
        out += std::to_string(v);
        out += "\r\n";
    }
    // Without rows a column has no line: an empty line would read as an item.
    for (int32_t x = 1; h > 0 && x <= w; ++x) {
        for (int32_t y = 1; y <= h; ++y) {
            if (y > 1) out += ',';
            out += std::to_string(level.at(x, y));
        }
        out += "\r\n";
    }
    for (size_t k = 0; k < monsters; ++k) {
        out += std::to_string(level.monster_x[k]);
        out += ',';
        out += std::to_string(level.monster_y[k]);
        out += "\r\n";
    }
    return out;
}

// The result is file_close's alone; the open and the write report nothing here.
bool write_level_file(const std::string& game_path, const LevelData& level) {
    file_open_replace(game_path);
    file_write_bytes(level_file_bytes(level));
    return file_close();
}
