// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "world/play.h"

#include <algorithm>
#include <cmath>

#include "frontend/high_scores.h"
#include "frontend/passwords.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "presentation/sound_effects.h"
#include "presentation/sprites.h"
#include "rules/falling.h"
#include "rules/monsters.h"
#include "rules/player.h"
#include "world/level.h"
#include "world/world_state.h"

void play_game() {
    begin_game();
    play_loop();
    if (score > high_score_points[10]) enter_high_score();
}

void begin_game() {
    score = 0;
    game_state = 0;
    lives = START_LIVES;
    load_level();
    clear_screen();
    draw_view();
    play_next();
    show_level_password();
    start_play_clocks();
}

void start_play_clocks() {
    anim_time = float(clock_seconds());
    monster_time = float(clock_seconds());
    gravity_time = float(clock_seconds());
    last_sound_time = float(clock_seconds());
}

void play_loop() {
    do {
        play_pass();
        play_idle();
    } while (game_state != 2);
}

double next_play_deadline() {
    // A hit or a finished level is handled by the very next pass.
    if (game_state != 0 || collectibles_left < 1) return 0.0;
    return std::min({gravity_time + GRAVITY_PERIOD, monster_time + MONSTER_PERIOD,
                     anim_time + ANIMATION_PERIOD});
}

void play_idle() {
    clock_idle_until(next_play_deadline());
}

// The level of `level` from its file, on a cleared screen, with its password.
static void restart_level() {
    load_level();
    clear_screen();
    draw_view();
    show_level_password();
}

void play_pass() {
    if (clock_seconds() - gravity_time > GRAVITY_PERIOD) {
        trace_due("gravity", gravity_time + GRAVITY_PERIOD);
        gravity_time = float(clock_seconds());
        fall_column = player_x;
        fall_check();
    }
    // Taken before the hit and the next level, which can take seconds.
    const double anim_reading = clock_seconds();
    const double monster_reading = clock_seconds();

    // A hit found by this pass's gravity check is handled before the level can count as
    // complete, so a crushed player on the last apple loses the life first.
    if (game_state == 1) {
        player_hit();
        restart_level();
    }
    // After a game over the game ends with level 1 shown and nothing more runs: not the next
    // level (if level 1's file holds nothing to collect, the menu would offer level 2), and
    // no monster step (a monster beside the start would undo the game over).
    if (game_state == 2) return;
    if (collectibles_left < 1) {
        play_next();
        ++level;  // load_level turns 21 into 1
        restart_level();
    }
    if (monster_reading - monster_time > MONSTER_PERIOD) {
        trace_due("monsters", monster_time + MONSTER_PERIOD);
        monster_time = float(clock_seconds());
        monster_step();
    }
    if (anim_reading - anim_time > ANIMATION_PERIOD) {
        trace_due("animation", anim_time + ANIMATION_PERIOD);
        anim_time = float(clock_seconds());
        ++anim_phase;
        if (anim_phase > LAST_ANIM_PHASE) {
            anim_phase = 0;
            player_facing = 2;  // the standing figure
        }
        if (anim_phase == 1 || anim_phase == 3) draw_player();
        if (game_state == 0) player_input_tick();
    }
}

void player_hit() {
    trace_mark("hit");
    draw_view();  // without the player: game_state is 1
    play_autsch();
    --lives;
    draw_image_xor(355, 270, sprites[SPR_DEAD]);
    anim_time = float(clock_seconds());
    wait_past(anim_time, LIFE_LOSS_PAUSE);
    if (lives > 0) {
        game_state = 0;
        curtain_wipe();
        return;
    }

    anim_time = float(clock_seconds());
    float last_picture = float(clock_seconds());
    game_state = 2;
    level = 1;
    for (;;) {
        const double show_reading = clock_seconds();
        if (clock_seconds() - last_picture > GAME_OVER_PICTURE_INTERVAL) {
            // Pictures may stick out over every edge of the screen.
            const int32_t x = int32_t(std::floor(random_unit() * 900.0)) - 50;
            const int32_t y = int32_t(std::floor(random_unit() * 700.0)) - 50;
            trace_due("picture", last_picture + GAME_OVER_PICTURE_INTERVAL);
            draw_image(x, y, sprites[SPR_GAME_OVER]);
            last_picture = float(clock_seconds());
        }
        if (show_reading - anim_time > GAME_OVER_SHOW) break;
        clock_idle_until(
            std::min(last_picture + GAME_OVER_PICTURE_INTERVAL, anim_time + GAME_OVER_SHOW));
    }
    curtain_wipe();
}

void curtain_wipe() {
    // One line sweeps down over the even rows, the other up over the odd rows.
    trace_mark("wipe");
    for (int32_t i = 0; i <= SCREEN_HEIGHT; i += 2) {
        const double step_start = clock_seconds();
        draw_line(0, i, SCREEN_WIDTH, i, 0);
        draw_line(0, SCREEN_HEIGHT - 1 - i, SCREEN_WIDTH, SCREEN_HEIGHT - 1 - i, 0);
        wait_past(step_start, WIPE_STEP);
    }
    trace_mark("wiped");
    clear_screen();
}
