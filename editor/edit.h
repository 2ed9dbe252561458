// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level being edited and its undo history: plain data and the operations the editor's
// tools perform on it. Every change goes through here, so that every change can be undone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "world/level_data.h"

// What the palette holds: the tile codes a level file can hold, the player's start and a
// monster.
constexpr int32_t PALETTE_TILES[] = {0, 1, 10, 11, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33};
constexpr int PALETTE_TILE_COUNT = int(sizeof PALETTE_TILES / sizeof PALETTE_TILES[0]);
constexpr int PALETTE_PLAYER = PALETTE_TILE_COUNT;
constexpr int PALETTE_MONSTER = PALETTE_TILE_COUNT + 1;
constexpr int PALETTE_SIZE = PALETTE_TILE_COUNT + 2;

// The size a level may have: what the game reads.
constexpr int32_t LEVEL_SIZE_MIN = 1;
constexpr int32_t LEVEL_SIZE_MAX = 550;
constexpr int32_t LEVEL_MONSTERS_MAX = 21;

// One undoable step: the cells it changed and the starts before and after, or for a change
// of size the whole level before it and the change (redone from the level before: a step
// keeps at most one copy of the level).
struct EditStep {
    struct Cell {
        uint32_t index;
        int32_t before, after;
    };
    std::vector<Cell> cells;
    int32_t player_before[2] = {0, 0}, player_after[2] = {0, 0};
    std::vector<int32_t> monsters_before[2], monsters_after[2];  // x, y
    bool whole = false;
    LevelData level_before;
    int32_t resize[4] = {0, 0, 0, 0};  // left, right, top, bottom
    int32_t resize_fill = 0;
};

struct Edit {
    LevelData level;
    std::vector<EditStep> history;  // steps [0, done) are in `level`
    size_t done = 0;
    // The history position at which `level` is what its file holds; none after a save was
    // undone past and the history went another way.
    bool saved_known = true;
    size_t saved_at = 0;

    // A step being made (a stroke of the pen, from press to release), with where each cell
    // it changed stands in its list.
    bool open = false;
    EditStep step;
    std::unordered_map<uint32_t, size_t> step_cells;
};

// Starts editing `level`, which is what its file holds.
void edit_start(Edit& edit, const LevelData& level);
bool edit_unsaved(const Edit& edit);
void edit_mark_saved(Edit& edit);

// A step: begin, any number of changes, end. Changes outside a step are a step each. A step
// that changed nothing leaves no trace in the history.
void edit_begin(Edit& edit);
void edit_end(Edit& edit);

// Sets a cell; outside the level nothing happens.
void edit_set_cell(Edit& edit, int32_t x, int32_t y, int32_t code);
// What the palette entry does to a cell: a tile code sets it, the player's start moves there,
// a monster is added there (removed when one starts there already, as long as there are
// monsters to remove and fewer than 21 would be left to add to).
void edit_apply(Edit& edit, int palette_entry, int32_t x, int32_t y);
// The player's start; a monster added, or the one at (x, y) removed.
void edit_set_player(Edit& edit, int32_t x, int32_t y);
bool edit_add_monster(Edit& edit, int32_t x, int32_t y);  // false when 21 are there
bool edit_remove_monster(Edit& edit, int32_t x, int32_t y);
int edit_monster_at(const LevelData& level, int32_t x, int32_t y);  // 1.., or 0

// A line of cells from (x0, y0) to (x1, y1), both ends included; and a filled rectangle.
void edit_line(Edit& edit, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t code);
void edit_rectangle(Edit& edit, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t code);
// The cells of such a line, in order.
std::vector<std::pair<int32_t, int32_t>> line_cells(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// The level grows or shrinks at each edge by the given number of columns or rows (negative:
// taken away); the new cells are `fill`. The size stays within 1..550; the starts move with
// the cells, a player's start cut off is put on the nearest cell of the level, monsters cut
// off are dropped. False (and nothing changed) when the size would leave 1..550.
bool edit_resize(Edit& edit, int32_t left, int32_t right, int32_t top, int32_t bottom,
                 int32_t fill);
// The same to a given size, at the right and bottom edges.
bool edit_set_size(Edit& edit, int32_t width, int32_t height, int32_t fill);

bool edit_can_undo(const Edit& edit);
bool edit_can_redo(const Edit& edit);
void edit_undo(Edit& edit);
void edit_redo(Edit& edit);
