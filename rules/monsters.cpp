// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Monsters: every 0.3 s each living monster moves through empty cells, turns at random
// (never left) on a schedule and when blocked, and pursues the player along his row or column.
#include "rules/monsters.h"

#include <cmath>
#include <cstring>

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "presentation/sprites.h"

// Never reset by level loads: each entry keeps its direction and counter from the last play.
int32_t monster_direction[MONSTER_SLOTS];
int32_t monster_step_counter[MONSTER_SLOTS];

namespace {

constexpr int32_t DX[4] = {0, 1, 0, -1};
constexpr int32_t DY[4] = {-1, 0, 1, 0};

bool valid_entry(int32_t i) {
    return i >= 0 && i <= MONSTER_MAX;
}

int32_t neighbour(int32_t i, int32_t d) {
    return grid_at(int64_t(monster_x[i]) + DX[d], int64_t(monster_y[i]) + DY[d]);
}

}  // namespace

void monsters_reset() {
    std::memset(monster_direction, 0, sizeof monster_direction);
    std::memset(monster_step_counter, 0, sizeof monster_step_counter);
}

void erase_monster(int32_t i) {
    if (!valid_entry(i)) return;
    int32_t px, py;
    if (view_cell_position(monster_x[i], monster_y[i], px, py))
        draw_image(px, py, sprites[SPR_EMPTY]);
}

void draw_monster(int32_t i) {
    if (!valid_entry(i) || monster_x[i] <= 0 || monster_y[i] <= 0) return;
    int32_t px, py;
    if (!view_cell_position(monster_x[i], monster_y[i], px, py)) return;
    draw_image(px, py, monster_image());
}

void choose_monster_direction(int32_t i) {
    if (!valid_entry(i)) return;
    // Seeded from the clock's whole seconds: monsters choosing in the same second agree.
    random_seed(clock_seconds());
    // Up, right or down at random; left only in pursuit.
    int32_t d = int32_t(std::floor(3.0 * random_unit()));
    const int32_t mx = monster_x[i], my = monster_y[i];
    if (mx == player_x && my > player_y) d = DIR_UP;
    if (mx == player_x && my < player_y) d = DIR_DOWN;
    if (my == player_y && mx > player_x) d = DIR_LEFT;
    if (my == player_y && mx < player_x) d = DIR_RIGHT;
    monster_direction[i] = d;
}

void monster_step() {
    const int32_t n = monster_entries();
    for (int32_t i = 1; i <= n; ++i) {
        if (monster_crushed(i)) continue;

        if (++monster_step_counter[i] > 2) {
            choose_monster_direction(i);
            monster_step_counter[i] = 0;
        }
        // Fixed order up, right, down, left: a direction chosen in block d is acted on in
        // this step only if it comes later in the order.
        for (int32_t d = 0; d < 4; ++d) {
            if (monster_direction[i] != d) continue;
            if (neighbour(i, d) < 1) {
                erase_monster(i);
                monster_x[i] += DX[d];
                monster_y[i] += DY[d];
                draw_monster(i);
            }
            if (neighbour(i, d) > 0) choose_monster_direction(i);
        }
        if (monster_x[i] == player_x && monster_y[i] == player_y) game_state = 1;
    }
}
