// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Falling objects: the unbroken run of heavy objects above the player's row in one column
// drops, lowest first, cell by cell with a 0.04 s wait per cell.
#include "rules/falling.h"

#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "presentation/sound_effects.h"
#include "presentation/sprites.h"
#include "rules/dynamite.h"
#include "world/world_state.h"

int32_t fall_row;
int32_t fall_offset;

namespace {

constexpr int32_t VIEW_PLAYER_Y = 280;
constexpr int32_t CELL = 40;

// One cell of the fall: the object moves from fall_row to fall_row + 1 and is drawn there.
void fall_one_cell() {
    const int32_t x = fall_column_screen_x();
    const int32_t code = grid_at(fall_column, fall_row);
    grid_set(fall_column, int64_t(fall_row) + 1, code);
    grid_set(fall_column, fall_row, TILE_EMPTY);

    // Rows below the view are not drawn; rows above it are clipped by draw_image.
    if (fall_offset < VIEW_PLAYER_Y) draw_image(x, VIEW_PLAYER_Y + fall_offset, sprites[SPR_EMPTY]);
    fall_offset += CELL;
    const Image* image = tile_sprite(code);
    if (image && fall_offset < VIEW_PLAYER_Y) draw_image(x, VIEW_PLAYER_Y + fall_offset, *image);
    ++fall_row;
}

}  // namespace

int32_t fall_column_screen_x() {
    if (fall_column < player_x) return 320;
    if (fall_column > player_x) return 400;
    return 360;
}

void fall_check() {
    // A plain step leaves sand in the player's cell; it must not hold up the fall.
    grid_set(player_x, player_y, TILE_EMPTY);
    int64_t k = 1;
    int32_t j = 0;

    for (;;) {
        const int64_t r = int64_t(player_y) - k;
        // Outside the grid reads as TILE_OUTSIDE, which is not heavy: the scan ends at row 0.
        if (!is_heavy(grid_at(fall_column, r))) return;
        fall_row = int32_t(r);
        fall_offset = -CELL - CELL * j;
        float step_time = float(clock_seconds());

        for (;;) {
            // The object only ever moves into a free cell, even if the wait ran over before
            // the first look below.
            if (clock_seconds() - step_time > FALL_STEP &&
                grid_at(fall_column, int64_t(fall_row) + 1) <= TILE_EMPTY) {
                trace_due("fall", step_time + FALL_STEP);
                fall_one_cell();

                if (fall_column == player_x && fall_row == player_y) {
                    if (grid_at(fall_column, int64_t(player_y) + 1) == TILE_EMPTY) {
                        ++player_y;
                        ++k;  // the scan row stays the same grid row
                    }
                    if (is_heavy(grid_at(player_x, player_y))) game_state = 1;
                }
                // A monster in the cell the object has entered travels down inside it.
                const int32_t n = monster_entries();
                for (int32_t i = 1; i <= n; ++i) {
                    if (!monster_crushed(i) && monster_x[i] == fall_column &&
                        int64_t(monster_y[i]) == int64_t(fall_row) - 1)
                        ++monster_y[i];
                }
                step_time = float(clock_seconds());
            }
            // The grid's last row lands on TILE_OUTSIDE below it.
            if (grid_at(fall_column, int64_t(fall_row) + 1) > TILE_EMPTY) break;
            clock_idle_until(step_time + FALL_STEP);
        }

        // Landing: monsters in the landed cell are crushed and the object becomes a stone.
        const int32_t n = monster_entries();
        for (int32_t i = 1; i <= n; ++i) {
            if (!monster_crushed(i) && monster_x[i] == fall_column && monster_y[i] == fall_row) {
                monster_x[i] = 0;
                monster_y[i] = 0;
                score += 1000;
                if (is_collectible(grid_at(fall_column, fall_row))) --collectibles_left;
                grid_set(fall_column, fall_row, TILE_STONE5);
            }
        }
        if (grid_at(fall_column, fall_row) == TILE_DYNAMITE) explode_dynamite();
        play_ping();
        ++k;
        ++j;
    }
}
