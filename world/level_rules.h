// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What the game expects of a level, as rules over a level's file text and its data. The
// level checker (tools/level_check), the level editor's live list and the tests call them.
//
// What a clean level guarantees (the rules test no grid bounds, so the file must):
// - the header: width and height 1..550, monsters 0..21;
// - exactly 5 + width * height + 2 * monsters items, each a plain decimal integer;
// - only known tile codes: 0, 1, 10, 11, 20..26, 30..33;
// - the player starts inside the level on a cell he may enter (code below 10), every monster
//   inside the level on an empty cell;
// - closed: a flood fill from the player and every monster over every cell that is not a
//   wall (sand is dug, stones fall, dynamite blows) never reaches a non-wall cell on the
//   level's border (columns 1 and width, rows 1 and height). A wall lower in a column than a
//   dynamite, above the last two rows, may be blown away and so does not close anything,
//   unless more walls lie between them than the column's dynamites above it can blow (two
//   each: an explosion clears the dynamite's cell and the two below it);
// - framed (unless switched off for small test levels): the view, 20 x 14 cells centred on
//   the player, shows only cells of the level from every cell the player may reach: at
//   least 9 columns to the left of it, 10 to the right, 7 rows above and 6 below;
// - floor: row `height` is a wall in every column that holds a heavy object (code 20 and up)
//   or a reachable cell. An explosion never clears the last two rows below the dynamite, so
//   such a floor stops every fall, however the sand and stones above it are rearranged;
// - nothing falls out: below the lowest heavy object of each column lies a non-empty cell;
// - at least one collectible (30..32), or the level is complete the moment it is loaded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/level_data.h"

// One breach of a rule. `x`, `y` name the cell where it has one (`has_cell`).
struct LevelBreach {
    enum Kind {
        // the file's text
        item_empty,        // a: the item's number (1..)
        item_not_number,   // a: the item's number; text: the item
        items_unlisted,    // a: how many more such items there are (beyond the first 1000)
        header_too_short,  // a: items in the file
        width_range,       // a: the width
        height_range,      // a: the height
        monsters_range,    // a: the monster count
        too_few_items,     // a: items, b: expected
        too_many_items,    // a: items, b: expected
        // the level
        unknown_code,       // a: the code
        no_collectible,     //
        player_outside,     //
        player_blocked,     // a: the code
        monster_outside,    // a: the monster's number (1..)
        monster_not_empty,  // a: the monster's number, b: the code
        opening,            //
        frame,              // a: the side (0 left, 1 right, 2 top, 3 bottom), b: cells
        falls_out,          //
        floor_heavy,        // the floor under a column with a heavy object
        floor_reachable,    // the floor under a column with a reachable cell
    };
    Kind kind = no_collectible;
    bool has_cell = false;
    int64_t x = 0, y = 0;
    int64_t a = 0, b = 0;
    std::string text;
};

// Empty items and items that are not whole numbers are listed one by one up to this many.
constexpr size_t ITEM_BREACHES_LISTED = 1000;

// The view around the player's cell: columns x - 9 .. x + 10, rows y - 7 .. y + 6.
constexpr int32_t FRAME_LEFT = 9, FRAME_RIGHT = 10, FRAME_UP = 7, FRAME_DOWN = 6;

struct LevelRuleOptions {
    bool frame = true;  // check that the view never leaves the level
};

// Splits the text into number items exactly as the game's reader does. Blanks at the very
// end add no item.
std::vector<std::string> level_text_items(const std::string& text);

// The text's items: each one a plain decimal integer, the header within range and the
// number of items what the header asks for. Fills `level` with the items as the file gives
// them (missing ones 0) when the header is in range; false when it is not (or too short).
bool check_level_items(const std::string& text, LevelData& level,
                       std::vector<LevelBreach>& breaches);

// The rules of the level itself, in a fixed order: codes, collectibles, starts, openings,
// frame, floors.
std::vector<LevelBreach> check_level_rules(const LevelData& level,
                                           const LevelRuleOptions& options = {});

// Both: every breach of the file's text, in order.
std::vector<LevelBreach> check_level_text(const std::string& text,
                                          const LevelRuleOptions& options = {});

// The breach as one line in English (the level checker's words).
std::string level_breach_text(const LevelBreach& breach);
