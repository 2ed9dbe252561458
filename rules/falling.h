// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Falling objects: the check of one column above the player's row.
#pragma once
#include <cstdint>

constexpr double FALL_STEP = 0.04;

extern int32_t fall_row;
extern int32_t fall_offset;

void fall_check();
// Screen x of the falling column: 320, 360 or 400 (left of, on, right of the player).
int32_t fall_column_screen_x();
