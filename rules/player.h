// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The player's input tick and the four steps.
#pragma once

void player_input_tick();
void step_right();
void step_left();
void step_down();
void step_up();
