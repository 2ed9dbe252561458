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

bool enterable(int32_t code) {
    return code < 10;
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

// A step right (d = 1) or left (d = -1); the column left behind gets its falling check.
void step_sideways(int32_t d) {
    const int32_t target = grid_at(int64_t(player_x) + d, player_y);
    if (!enterable(target) && !is_pickup(target)) return;
    grid_set(player_x, player_y, TILE_EMPTY);
    player_x += d;
    if (is_pickup(target)) {
        take_pickup(target);
        grid_set(player_x, player_y, TILE_EMPTY);
    }
    // The view first, so that the fall is drawn over the re-centred picture.
    draw_view();
    fall_column = player_x - d;
    fall_check();
}

// After every move attempt: the gravity period restarts and the pointer goes back to the centre.
void after_move_attempt() {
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
    if (above < 20 && (enterable(below) || is_pickup(below))) {
        grid_set(player_x, player_y, TILE_EMPTY);
        ++player_y;
        if (is_pickup(below)) {
            take_pickup(below);
            grid_set(player_x, player_y, TILE_EMPTY);
        }
        draw_view();
        return;
    }
    // Refused: whatever hangs above drops onto the player now.
    fall_column = player_x;
    fall_check();
}

void step_up() {
    const int32_t above = grid_at(player_x, int64_t(player_y) - 1);
    if (!enterable(above) && !is_pickup(above)) return;
    grid_set(player_x, player_y, TILE_EMPTY);
    --player_y;
    if (is_pickup(above)) {
        take_pickup(above);
        grid_set(player_x, player_y, TILE_EMPTY);
    }
    // No redraw and no falling check here: the tick redraws, and an object above stays
    // hanging until a later check of this column.
}

void player_input_tick() {
    // Only the held-key state steers; typed keys must not pile up.
    while (!key_read().empty()) {
    }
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
    if (key_down(SC_RIGHT) || pointer_right) {
        player_facing = 0;
        step_right();
        after_move_attempt();
    }
    if (key_down(SC_LEFT) || pointer_left) {
        player_facing = 1;
        step_left();
        after_move_attempt();
    }
    if (key_down(SC_DOWN) || pointer_down) {
        player_facing = 1;
        step_down();
        after_move_attempt();
    }
    if (key_down(SC_UP) || pointer_up) {
        player_facing = 0;
        step_up();
        draw_view();
        after_move_attempt();
    }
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
