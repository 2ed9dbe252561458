// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "editor/edit.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Copies the current player and monster starts into the open step's "before" fields. Because the
// starts are kept whole, undo can restore them without logging each monster change.
void record_starts_before(Edit& edit) {
    EditStep& s = edit.step;
    s.player_before[0] = edit.level.player_x;
    s.player_before[1] = edit.level.player_y;
    s.monsters_before[0] = edit.level.monster_x;
    s.monsters_before[1] = edit.level.monster_y;
}

// Same copy into the "after" fields. edit_begin calls it so that before and after match until
// something moves, and edit_end calls it again so that redo gets the final starts.
void record_starts_after(Edit& edit) {
    EditStep& s = edit.step;
    s.player_after[0] = edit.level.player_x;
    s.player_after[1] = edit.level.player_y;
    s.monsters_after[0] = edit.level.monster_x;
    s.monsters_after[1] = edit.level.monster_y;
}

// Decides whether a step is kept. A resize step counts only if some edge moves. A cell step counts
// if any cell's last value differs from its first "before" (painting a cell and painting it back
// counts as nothing) or if a start moved. Monster lists compare as whole vectors, so adding and
// then removing the same monster in one step counts as no change.
bool step_changes_anything(const EditStep& s) {
    if (s.whole) return s.resize[0] || s.resize[1] || s.resize[2] || s.resize[3];
    for (const EditStep::Cell& c : s.cells)
        if (c.before != c.after) return true;
    return s.player_before[0] != s.player_after[0] || s.player_before[1] != s.player_after[1] ||
           s.monsters_before[0] != s.monsters_after[0] ||
           s.monsters_before[1] != s.monsters_after[1];
}

// Puts a finished step into the history; the steps undone before it are gone.
void commit(Edit& edit, EditStep&& step) {
    // Returns before truncating, so an empty stroke leaves the redo steps in place.
    if (!step_changes_anything(step)) return;
    // Steps at or after `done` are the undone ones; a new step replaces them.
    edit.history.resize(edit.done);
    // The saved position was among the dropped steps, so it can't be reached again. For example,
    // saved at 3, undo to 1, new step: history cut to 1 and 3 > 1, so edit_unsaved stays true
    // until the next save.
    if (edit.saved_known && edit.saved_at > edit.done) edit.saved_known = false;
    edit.history.push_back(std::move(step));
    edit.done = edit.history.size();
}

// Runs `change` inside the open step, or as a step of its own.
template <typename F>
void in_step(Edit& edit, F change) {
    // If a step is already open, such as a pen stroke, the change joins it; otherwise it is
    // wrapped in its own begin/end and becomes one undo.
    const bool own = !edit.open;
    if (own) edit_begin(edit);
    change();
    if (own) edit_end(edit);
}

// Cells are stored column by column with 1-based coordinates. For example, with height 10, (3, 4)
// maps to 2*10 + 3 = 23. Callers check `inside` first.
size_t cell_index(const LevelData& level, int32_t x, int32_t y) {
    return size_t(x - 1) * size_t(level.level_height) + size_t(y - 1);
}

void apply_starts(LevelData& level, const int32_t player[2],
                  const std::vector<int32_t> monsters[2]) {
    level.player_x = player[0];
    level.player_y = player[1];
    level.monster_x = monsters[0];
    level.monster_y = monsters[1];
}

}  // namespace

void edit_start(Edit& edit, const LevelData& level) {
    // Resetting clears the history and any open step, and leaves saved_known true at position 0,
    // so a fresh level counts as saved.
    edit = Edit();
    edit.level = level;
    const size_t cells =
        size_t(std::max(level.level_width, 0)) * size_t(std::max(level.level_height, 0));
    // Negative sizes count as zero. The cell vector is fitted to width*height, padding with 0 or
    // cutting the excess, so that cell_index stays inside it.
    edit.level.cells.resize(cells, 0);
    // The y list is fitted to the x list's length so that both can be indexed by the same k.
    edit.level.monster_y.resize(edit.level.monster_x.size(), 0);
}

bool edit_unsaved(const Edit& edit) {
    // An open step that already changed something counts as unsaved even though it isn't in the
    // history yet.
    return !edit.saved_known || edit.saved_at != edit.done ||
           (edit.open && step_changes_anything(edit.step));
}

void edit_mark_saved(Edit& edit) {
    edit.saved_known = true;
    edit.saved_at = edit.done;
}

void edit_begin(Edit& edit) {
    // A step left open is committed, not discarded.
    if (edit.open) edit_end(edit);
    edit.open = true;
    edit.step = EditStep();
    edit.step_cells.clear();
    // Both before and after start as the current starts, so a step that never moves them compares
    // equal.
    record_starts_before(edit);
    record_starts_after(edit);
}

void edit_end(Edit& edit) {
    if (!edit.open) return;
    edit.open = false;
    // The starts are captured after the last change and before commit compares them.
    record_starts_after(edit);
    commit(edit, std::move(edit.step));
    edit.step = EditStep();
    edit.step_cells.clear();
}

void edit_set_cell(Edit& edit, int32_t x, int32_t y, int32_t code) {
    LevelData& level = edit.level;
    if (!level.inside(x, y)) return;
    const size_t i = cell_index(level, x, y);
    const int32_t before = level.cells[i];
    // An unchanged value returns before in_step, so no step or cell entry is made for it.
    if (before == code) return;
    in_step(edit, [&] {
        level.cells[i] = code;
        // A cell changed twice in one step keeps its first "before".
        const auto known = edit.step_cells.find(uint32_t(i));
        if (known != edit.step_cells.end()) {
            edit.step.cells[known->second].after = code;
            return;
        }
        // The position is read before push_back, so it is the index of the entry pushed next.
        edit.step_cells[uint32_t(i)] = edit.step.cells.size();
        edit.step.cells.push_back({uint32_t(i), before, code});
    });
}

// Linear scan. The result is 1-based so that 0 can mean none, and the first match wins.
int edit_monster_at(const LevelData& level, int32_t x, int32_t y) {
    for (size_t k = 0; k < level.monster_x.size(); ++k)
        if (level.monster_x[k] == x && level.monster_y[k] == y) return int(k + 1);
    return 0;
}

void edit_set_player(Edit& edit, int32_t x, int32_t y) {
    if (!edit.level.inside(x, y)) return;
    in_step(edit, [&] {
        edit.level.player_x = x;
        edit.level.player_y = y;
    });
}

bool edit_add_monster(Edit& edit, int32_t x, int32_t y) {
    // Fails with nothing recorded when the cell is outside the level or the list is full. A cell
    // that already has a monster is not checked.
    if (!edit.level.inside(x, y) || edit.level.monster_count() >= LEVEL_MONSTERS_MAX) return false;
    in_step(edit, [&] {
        edit.level.monster_x.push_back(x);
        edit.level.monster_y.push_back(y);
    });
    return true;
}

bool edit_remove_monster(Edit& edit, int32_t x, int32_t y) {
    const int k = edit_monster_at(edit.level, x, y);
    if (k == 0) return false;
    in_step(edit, [&] {
        // Erases the same position from both lists so the x and y pairs stay aligned.
        edit.level.monster_x.erase(edit.level.monster_x.begin() + (k - 1));
        edit.level.monster_y.erase(edit.level.monster_y.begin() + (k - 1));
    });
    return true;
}

void edit_apply(Edit& edit, int entry, int32_t x, int32_t y) {
    // Entries 0..PALETTE_TILE_COUNT-1 are tiles and the next two are the player and the monster.
    // The monster entry toggles: remove if one is there, else add. Any other entry does nothing.
    if (entry >= 0 && entry < PALETTE_TILE_COUNT)
        edit_set_cell(edit, x, y, PALETTE_TILES[entry]);
    else if (entry == PALETTE_PLAYER)
        edit_set_player(edit, x, y);
    else if (entry == PALETTE_MONSTER && !edit_remove_monster(edit, x, y))
        edit_add_monster(edit, x, y);
}

std::vector<std::pair<int32_t, int32_t>> line_cells(int32_t x0, int32_t y0, int32_t x1,
                                                    int32_t y1) {
    // Bresenham's line: every step moves one cell along the longer axis.
    std::vector<std::pair<int32_t, int32_t>> cells;
    // dy is kept negative, as the integer form of the algorithm needs. The 64-bit math keeps
    // differences of extreme int32 values from overflowing. Trace (0,0)→(3,1): dx=3, dy=-1,
    // error=2, giving cells (0,0), (1,0), (2,1), (3,1).
    const int64_t dx = std::llabs(int64_t(x1) - x0), dy = -std::llabs(int64_t(y1) - y0);
    const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t error = dx + dy;
    int64_t x = x0, y = y0;
    for (;;) {
        cells.push_back({int32_t(x), int32_t(y)});
        if (x == x1 && y == y1) break;
        const int64_t e2 = 2 * error;
        // Both branches can run in one pass, which makes a diagonal move.
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
    return cells;
}

void edit_line(Edit& edit, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t code) {
    // Only the part inside the level (and a bit around it) can change anything.
    const int32_t limit = LEVEL_SIZE_MAX + 2;
    x0 = std::clamp(x0, -1, limit), x1 = std::clamp(x1, -1, limit);
    y0 = std::clamp(y0, -1, limit), y1 = std::clamp(y1, -1, limit);
    // The whole line is one step; edit_set_cell drops its cells that fall outside the level.
    in_step(edit, [&] {
        for (const auto& c : line_cells(x0, y0, x1, y1))
            edit_set_cell(edit, c.first, c.second, code);
    });
}

void edit_rectangle(Edit& edit, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t code) {
    // The corners may come in any order. The rectangle is clipped to the level; if it lies wholly
    // outside, left > right or top > bottom, no cell is set, and the empty step is discarded.
    const int32_t left = std::max(std::min(x0, x1), 1);
    const int32_t right = std::min(std::max(x0, x1), edit.level.level_width);
    const int32_t top = std::max(std::min(y0, y1), 1);
    const int32_t bottom = std::min(std::max(y0, y1), edit.level.level_height);
    in_step(edit, [&] {
        for (int32_t x = left; x <= right; ++x)
            for (int32_t y = top; y <= bottom; ++y) edit_set_cell(edit, x, y, code);
    });
}

namespace {

// The level grown or shrunk at its edges (the size checked by the caller).
LevelData resized(const LevelData& old, int32_t left, int32_t right, int32_t top, int32_t bottom,
                  int32_t fill) {
    // The sums are done in 64 bits; edit_resize has already checked that the result fits the size
    // limits.
    const int64_t w = int64_t(old.level_width) + left + right;
    const int64_t h = int64_t(old.level_height) + top + bottom;
    LevelData next = level_data_new(int32_t(w), int32_t(h), fill);
    for (int32_t x = 1; x <= next.level_width; ++x)
        for (int32_t y = 1; y <= next.level_height; ++y)
            if (old.inside(x - left, y - top)) next.set(x, y, old.at(x - left, y - top));
    // The player's start is clamped onto the new level rather than dropped.
    next.player_x = std::clamp(old.player_x + left, 1, next.level_width);
    next.player_y = std::clamp(old.player_y + top, 1, next.level_height);
    next.monster_x.clear();
    next.monster_y.clear();
    for (size_t k = 0; k < old.monster_x.size(); ++k) {
        const int32_t mx = old.monster_x[k] + left, my = old.monster_y[k] + top;
        // Monsters that land outside the new level are dropped.
        if (!next.inside(mx, my)) continue;
        next.monster_x.push_back(mx);
        next.monster_y.push_back(my);
    }
    return next;
}

}  // namespace

bool edit_resize(Edit& edit, int32_t left, int32_t right, int32_t top, int32_t bottom,
                 int32_t fill) {
    const int64_t w = int64_t(edit.level.level_width) + left + right;
    const int64_t h = int64_t(edit.level.level_height) + top + bottom;
    // The check comes before any change, so a false return leaves the level and history as they
    // were.
    if (w < LEVEL_SIZE_MIN || w > LEVEL_SIZE_MAX || h < LEVEL_SIZE_MIN || h > LEVEL_SIZE_MAX)
        return false;
    if (left == 0 && right == 0 && top == 0 && bottom == 0) return true;
    // An open stroke is committed first, so the resize comes after it in the history.
    if (edit.open) edit_end(edit);
    EditStep step;
    step.whole = true;
    step.resize[0] = left;
    step.resize[1] = right;
    step.resize[2] = top;
    step.resize[3] = bottom;
    step.resize_fill = fill;
    // Built before the level is moved out, because resized reads the old level.
    LevelData next = resized(edit.level, left, right, top, bottom, fill);
    // The step keeps the old level for undo; redo rebuilds the new one from the edge amounts and
    // the fill.
    step.level_before = std::move(edit.level);
    edit.level = std::move(next);
    commit(edit, std::move(step));
    return true;
}

bool edit_set_size(Edit& edit, int32_t width, int32_t height, int32_t fill) {
    // Only the right and bottom edges move. For example, 40x30 to 50x25 gives right=10 and
    // bottom=-5.
    return edit_resize(edit, 0, width - edit.level.level_width, 0, height - edit.level.level_height,
                       fill);
}

bool edit_can_undo(const Edit& edit) {
    return edit.done > 0;
}

bool edit_can_redo(const Edit& edit) {
    return edit.done < edit.history.size();
}

void edit_undo(Edit& edit) {
    // An open step is committed first, so undo takes back that stroke.
    if (edit.open) edit_end(edit);
    if (!edit_can_undo(edit)) return;
    // `done` counts the applied steps, so the last applied one is at done-1.
    const EditStep& s = edit.history[--edit.done];
    if (s.whole) {
        edit.level = s.level_before;
        return;
    }
    // Each cell appears once per step (step_cells merges repeats), so each goes back to its value
    // from before the step.
    for (auto c = s.cells.rbegin(); c != s.cells.rend(); ++c)
        edit.level.cells[c->index] = c->before;
    apply_starts(edit.level, s.player_before, s.monsters_before);
}

void edit_redo(Edit& edit) {
    if (edit.open) edit_end(edit);
    if (!edit_can_redo(edit)) return;
    const EditStep& s = edit.history[edit.done++];
    if (s.whole) {
        // Rebuilt from the current level, which after the matching undo is that step's
        // level_before.
        edit.level =
            resized(edit.level, s.resize[0], s.resize[1], s.resize[2], s.resize[3], s.resize_fill);
        return;
    }
    for (const EditStep::Cell& c : s.cells) edit.level.cells[c.index] = c.after;
    apply_starts(edit.level, s.player_after, s.monsters_after);
}
