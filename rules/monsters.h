// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Monsters: the 0.3 s step, the choice of direction and the drawing of moved monsters.
#pragma once
#include <cstdint>

#include "world/world_state.h"

enum MonsterDirection : int32_t { DIR_UP = 0, DIR_RIGHT = 1, DIR_DOWN = 2, DIR_LEFT = 3 };

extern int32_t monster_direction[MONSTER_SLOTS];
extern int32_t monster_step_counter[MONSTER_SLOTS];

void monster_step();
void choose_monster_direction(int32_t i);
void erase_monster(int32_t i);
void draw_monster(int32_t i);

// Direction and step tables back to program start (all 0).
void monsters_reset();
