// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// MT19937 with the game's own seeding (a linear congruential fill of the state).
#pragma once
#include <cstdint>

void random_seed(double seed);
double random_unit();  // [0, 1)
uint32_t random_next_word();  // the next tempered 32-bit output

void random_reset();  // as if seeded with 0
