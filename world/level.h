// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Level files "Data\l01.dat" .. "Data\l20.dat".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct LevelData;

// "Data\lNN.dat" for level 1..20.
std::string level_file_name(int level_number);
// Empties the previous level, reads the file of `level` (21 and above becomes 1), counts
// the collectibles, drops pending keys and draws the view.
void load_level();
// Reads the level file at `game_path` into the world state as load_level does (the previous
// level emptied, the cuts, the collectibles counted), without drawing the view or dropping
// keys, and leaves `level` as it is: for the editor and the tools.
void load_level_file(const std::string& game_path);

// A level held in memory in place of the level files: while one is held, load_level puts
// it into the world state whatever `level` is, so a lost life or a finished level starts it
// over (test play of a level being made). nullptr goes back to the files. The level must
// stay alive while it is held.
void hold_level(const LevelData* held);

// What the last file load had to cut: a size, count or position beyond what the grid and the
// tables hold, with the value the file gave and the value kept.
struct LevelCut {
    std::string what;  // "width", "height", "monster count", "player column", ...
    int32_t value, kept;
};
extern std::vector<LevelCut> level_load_cuts;
