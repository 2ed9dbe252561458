// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The editor's texts, in German and in code page 437 as the game's font draws them
// (\x8E Ä, \x99 Ö, \x9A Ü, \x84 ä, \x94 ö, \x81 ü, \xE1 ß).
#pragma once
#include <string>

#include "world/level_rules.h"

// The palette entry's name ("SAND", "MAUER", ...).
std::string palette_name(int entry);
// The name of a tile code as the editor shows it under the pointer.
std::string tile_name(int32_t code);

// One line of the rule list: the rule, its cell, and what the game will do about it.
std::string breach_text_de(const LevelBreach& breach);

// The help page: every key and what it does, one line each.
extern const char* const HELP_LINES[];
extern const int HELP_LINE_COUNT;
