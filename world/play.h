// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Start of a game, the timed play loop, the life-loss sequence and the closing wipe.
#pragma once
#include <cstdint>

constexpr double GRAVITY_PERIOD = 0.7;
constexpr double MONSTER_PERIOD = 0.3;
constexpr double ANIMATION_PERIOD = 0.1;
constexpr double LIFE_LOSS_PAUSE = 3.0;
constexpr double GAME_OVER_SHOW = 5.0;
constexpr double GAME_OVER_PICTURE_INTERVAL = 0.002;
constexpr double WIPE_STEP = 0.005;
constexpr int32_t START_LIVES = 2;
constexpr int32_t LAST_ANIM_PHASE = 6;  // anim_phase runs 0..6

// One game: score, lives and state set, the level loaded and shown, the play loop until
// game over, then the high score entry if the result earns one.
void play_game();
// Its start: score, lives and state set, the level loaded and shown with its password and
// the "next" sound, the play loop's clocks started.
void begin_game();
// The four clock readings that start the play loop's periods and the sound window.
void start_play_clocks();
// Runs passes of the play loop until game_state is 2.
void play_loop();
// One pass of the play loop.
void play_pass();
// The earliest clock reading at which the next pass can have anything to do (0 when it has
// something to do at once), and the sleep until then between two passes.
double next_play_deadline();
void play_idle();
void player_hit();
void curtain_wipe();
