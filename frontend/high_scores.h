// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The high score list "Data\High.dat": ten entries, best first, and an overflow entry 11.
// Several copies of the game (processes, browser tabs) may share the file: each new entry is
// put into the list as the file holds it at that moment, and the file is written only when
// this copy has something to add to it.
#pragma once
#include <cstdint>
#include <string>

constexpr int HIGH_SCORE_SLOTS = 12;  // entries 0..11; 1..10 shown, 11 overflow
constexpr int HIGH_SCORE_NAME_MAX = 18;

extern std::string high_score_name[HIGH_SCORE_SLOTS];
extern int32_t high_score_points[HIGH_SCORE_SLOTS];

// Reads the list from the file (at the start).
void load_high_scores();
void draw_high_scores();
// Asks for the name, reads the list from the file again (another copy may have added to it
// since) and puts the result in, saving the list at once.
void enter_high_score();
// Writes the list in memory to the file.
void save_high_scores();
// At the end of the program: writes the list only when it holds entries the file lacks (their
// save failed), put into the list as the file holds it now; else leaves the file alone, so
// that a copy quitting never writes back a list that another copy has added to.
void save_changed_high_scores();

void high_scores_reset();
