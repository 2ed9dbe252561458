// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "world/startup.h"

#include "frontend/high_scores.h"
#include "frontend/menu.h"
#include "platform/screen.h"
#include "presentation/sprites.h"
#include "world/play.h"
#include "world/world_state.h"

void game_main() {
    screen_open();
    load_sprites();
    load_high_scores();
    level = 1;
    sound_on = 1;
    // The program ends only from the menu.
    for (;;) {
        main_menu();
        play_game();
    }
}
