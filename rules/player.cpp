// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The player's input tick (keys and the pointer as a relative control) and the four steps.
#include "rules/player.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/text.h"
#include "presentation/sound_effects.h"
#include "presentation/sprites.h"
#include "rules/falling.h"
#include "world/level.h"
#include "world/world_state.h"

namespace {

constexpr int32_t POINTER_CENTRE_X = 400;
constexpr int32_t POINTER_CENTRE_Y = 300;
constexpr int32_t POINTER_DEAD_ZONE = 10;

// Sand, an empty cell or a pick-up.
bool can_enter(int32_t code) {
    return code < 10 || is_pickup(code);
}

// Score, counters and sound of a pick-up; `code` is one of 30..33.
void take_pickup(int32_t code) {
    switch (code) {
        case TILE_APPLE:
            score += 5;
            --collectibles_left;
            play_mamf();
            break;
        case TILE_BANANAS:
            score += 10;
            --collectibles_left;
            play_mamf();
            break;
        case TILE_EXTRA_LIFE:
            score += 1000;
            --collectibles_left;
            ++lives;
            play_mamf();
            break;
        case TILE_SAND_FACE:
            score -= 100;
            play_minus();
            break;
        default:
            break;
    }
}

// The move into the neighbour (dx, dy) that holds `code`: the old cell is emptied, and a
// pick-up is taken and its cell emptied.
void enter_cell(int32_t dx, int32_t dy, int32_t code) {
    grid_set(player_x, player_y, TILE_EMPTY);
    player_x += dx;
    player_y += dy;
    if (is_pickup(code)) {
        take_pickup(code);
        grid_set(player_x, player_y, TILE_EMPTY);
    }
}

// A step right (d = 1) or left (d = -1); the column left behind gets its falling check.
void step_sideways(int32_t d) {
    const int32_t target = grid_at(int64_t(player_x) + d, player_y);
    if (!can_enter(target)) return;
    enter_cell(d, 0, target);
    // The view first, so that the fall is drawn over the re-centred picture.
    draw_view();
    fall_column = player_x - d;
    fall_check();
}

// A move attempt in the direction `facing`; after it, whether or not the step was taken, the
// gravity period restarts and the pointer goes back to the centre.
void attempt_move(int32_t facing, void (*step)()) {
    player_facing = facing;
    step();
    gravity_time = float(clock_seconds());
    mouse_set(POINTER_CENTRE_X, POINTER_CENTRE_Y);
}

}  // namespace

void step_right() {
    step_sideways(1);
}
void step_left() {
    step_sideways(-1);
}

void step_down() {
    const int32_t below = grid_at(player_x, int64_t(player_y) + 1);
    const int32_t above = grid_at(player_x, int64_t(player_y) - 1);
    if (!is_heavy(above) && can_enter(below)) {
        enter_cell(0, 1, below);
        draw_view();
        return;
    }
    // Refused: whatever hangs above drops onto the player now.
    fall_column = player_x;
    fall_check();
}

void step_up() {
    const int32_t above = grid_at(player_x, int64_t(player_y) - 1);
    if (!can_enter(above)) return;
    enter_cell(0, -1, above);
    // No redraw and no falling check here: the tick redraws, and an object above stays
    // hanging until a later check of this column.
}

void player_input_tick() {
    // Only the held-key state steers; typed keys must not pile up.
    key_queue_clear();
    const MouseReading pointer = mouse_get();
    mouse_x = pointer.x;
    mouse_y = pointer.y;
    // Without a position (the window is not active) the pointer requests nothing.
    const bool pointer_known = pointer.x >= 0 && pointer.y >= 0;
    const bool pointer_right = pointer_known && mouse_x > POINTER_CENTRE_X + POINTER_DEAD_ZONE;
    const bool pointer_left = pointer_known && mouse_x < POINTER_CENTRE_X - POINTER_DEAD_ZONE;
    const bool pointer_down = pointer_known && mouse_y > POINTER_CENTRE_Y + POINTER_DEAD_ZONE;
    const bool pointer_up = pointer_known && mouse_y < POINTER_CENTRE_Y - POINTER_DEAD_ZONE;

    if (key_down(SC_ESCAPE)) game_state = 1;
    if (key_down(SC_RIGHT) || pointer_right) attempt_move(0, step_right);
    if (key_down(SC_LEFT) || pointer_left) attempt_move(1, step_left);
    if (key_down(SC_DOWN) || pointer_down) attempt_move(1, step_down);
    if (key_down(SC_UP) || pointer_up)
        attempt_move(0, [] {
            step_up();
            draw_view();  // the up-step does not redraw by itself
        });
    if (key_down(SC_S)) {
        sound_on = sound_on == 0 ? 1 : 0;
        text_locate(23, 43);
        text_print(sound_on == 0 ? "-SOUND AUS-" : "-SOUND EIN-", true);
    }
    if (key_down(SC_LSHIFT)) {
        ++level;
        load_level();
        draw_view();
    }
}
