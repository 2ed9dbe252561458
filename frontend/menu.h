// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The main menu: start, quit, password, sound.
#pragma once
#include <cstdint>

constexpr int32_t MENU_MARKER_Y[5] = {0, 418, 466, 514, 562};

extern int32_t menu_selection;
extern int32_t mouse_buttons;

// Returns when a game is to start; ends the program for quit and Esc.
void main_menu();
