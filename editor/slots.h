// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level files the editor opens and saves: the 20 slots of the player's game folder
// ("Data\l01.dat" .. "Data\l20.dat", which the game plays), or a level file anywhere.
#pragma once
#include <string>
#include <vector>

#include "world/level_data.h"

constexpr int SLOT_COUNT = 20;

// What the command line asks for: a slot (1..20) or a file; slot 1 when nothing is given.
struct EditorTarget {
    int slot = 1;      // 0: a file
    std::string path;  // the file's path (a game path, or a host path below the working folder)
    bool bad = false;  // the arguments were not understood
};
EditorTarget parse_editor_arguments(const std::vector<std::string>& args);

// The game path of a slot's file.
std::string slot_path(int slot);

// A level file as the editor opened it: the level as the game's loader read it, and what
// the file held that the level does not (items that are no whole numbers, too few or too
// many, values cut to what the game holds), in German lines for the page.
struct OpenedLevel {
    LevelData level;
    bool missing = false;  // no file: a new level
    std::vector<std::string> notes;
};
OpenedLevel open_level_file(const std::string& game_path);

// A new level: walls around sand, with the frame the view needs, the player's start on an
// empty cell in its middle and one apple beside it.
LevelData new_level();

// Saves a slot or file. The first time a slot is saved its shipped level is kept (see
// restore_slot). True when the file is in place.
bool save_level_file(const std::string& game_path, int slot, const LevelData& level);

// Gives a slot back its shipped level: with the Linux launcher's shared folder
// (GRABOGLUMPS_SHARED) the launcher's link to it comes back, elsewhere the copy kept at the
// first save. False when there is nothing to give back.
bool restore_slot(int slot);
// Where the copy of a shipped level is kept: "Data\Original\lNN.dat".
std::string original_copy_path(int slot);
