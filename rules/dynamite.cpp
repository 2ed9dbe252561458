// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A dynamite that lands after a fall blows a hole three cells deep in its column.
#include "rules/dynamite.h"

#include "platform/clock.h"
#include "platform/screen.h"
#include "presentation/sound_effects.h"
#include "presentation/sprites.h"
#include "rules/falling.h"
#include "world/world_state.h"

int32_t explosion_offset;

namespace {

// Drawn in the falling column; cells below the view's lower edge are not drawn.
void draw_explosion() {
    const int64_t offset = int64_t(fall_offset) + explosion_offset;
    if (offset < 280)
        draw_image(fall_column_screen_x(), int32_t(280 + offset), sprites[SPR_EXPLOSION]);
}

void blow_cell(int64_t row) {
    if (is_collectible(grid_at(fall_column, row))) --collectibles_left;
    grid_set(fall_column, row, TILE_EMPTY);
}

}  // namespace

void explode_dynamite() {
    const int64_t r = fall_row;
    const int64_t height = level_height;

    blow_cell(r);
    explosion_offset = 0;
    draw_explosion();
    // The two limits differ on purpose: the level's last two rows (its floor) always survive.
    if (r + 1 < height - 1) {
        blow_cell(r + 1);
        explosion_offset = 40;
        draw_explosion();
        if (r + 2 < height - 2) {
            blow_cell(r + 2);
            explosion_offset = 80;
            draw_explosion();
        }
    }

    const float t0 = float(clock_seconds());
    play_explosion();
    wait_past(t0, EXPLOSION_HOLD);
}
