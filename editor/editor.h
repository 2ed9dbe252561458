// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level editor: a second program on the game's code. It draws on the game's 800 x 600
// page with the game's sprites and font, takes the keyboard and the free pointer through the
// platform's input, and test-plays a level in the game's own play loop.
//
// The page: the level in 40 x 40 cells at the top left (14 x 12 cells), the palette, tools,
// overview and state at the right, the rule list under the level.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "editor/edit.h"
#include "editor/slots.h"
#include "world/level_rules.h"

constexpr int EDITOR_CELL = 40;
constexpr int EDITOR_VIEW_COLUMNS = 14;
constexpr int EDITOR_VIEW_ROWS = 12;
constexpr int EDITOR_PANEL_X = EDITOR_VIEW_COLUMNS * EDITOR_CELL;  // 560
constexpr int EDITOR_PALETTE_COLUMNS = 6;
constexpr int EDITOR_OVERVIEW_X = EDITOR_PANEL_X, EDITOR_OVERVIEW_Y = 208;
constexpr int EDITOR_OVERVIEW_SIZE = 240;
// Text rows of the page (16 pixels each, counted from 1).
constexpr int EDITOR_TOOL_ROW = 9;
constexpr int EDITOR_CHOSEN_ROW = 10;
constexpr int EDITOR_OVERVIEW_ROW = 13;
constexpr int EDITOR_LIST_ROW = 31;  // the rule list's heading; its entries below
constexpr int EDITOR_LIST_ENTRIES = 6;
constexpr int EDITOR_STATE_ROW = 29;  // the slot; size, monsters, cell, saved, keys below

// The letters that Ctrl makes the editor's: save, paste a link, redo, undo.
constexpr char EDITOR_CONTROL_LETTERS[] = "svyz";

enum class Tool { pen, line, rectangle };
enum class Drag { none, paint, line, rectangle, scroll, resize, overview };
enum class Question { none, quit, switch_slot, restore, open_link };
// The edges a resize drag moves.
enum : int { EDGE_LEFT = 1, EDGE_RIGHT = 2, EDGE_TOP = 4, EDGE_BOTTOM = 8 };

struct Editor {
    Edit edit;
    int slot = 1;       // 1..20, or 0 for a file elsewhere
    std::string path;   // the game path of the file edited; "" for a level from a link
    std::string title;  // the level's title in its link (code page 437, at most 40)
    LevelData pasted;   // a pasted link's level, while the question before it is open
    std::string pasted_title;

    int palette = 2;  // the wall
    Tool tool = Tool::pen;
    int32_t view_x = 1, view_y = 1;  // the level cell at the view's top left

    // The pointer and its buttons as last seen, and the drag in progress.
    int32_t pointer_x = -1, pointer_y = -1;
    int buttons = 0;
    Drag drag = Drag::none;
    int32_t drag_x0 = 0, drag_y0 = 0;  // the cell (or for a scroll the pixel) where it began
    int32_t drag_x1 = 0, drag_y1 = 0;  // where it is now
    int32_t drag_view_x = 0, drag_view_y = 0;
    int drag_edges = 0;

    // The rule list, computed again after every change.
    std::vector<LevelBreach> breaches;
    bool breaches_stale = true;
    int list_first = 0;
    bool mark = false;  // a cell jumped to from the list
    int32_t mark_x = 0, mark_y = 0;

    std::vector<std::string> message;  // shown over the level until a key or click
    std::string status;                // the last action's word
    bool help = false;
    Question question = Question::none;
    int question_slot = 0;
    bool report = false;  // the level report's figures are shown
    std::vector<std::string> report_lines;

    bool redraw = true;
    bool running = true;
};

// Opens a slot (1..20) or, with slot 0, the file at `path`.
void editor_open(Editor& ed, int slot, const std::string& path);
// Starts editing `level` as the slot's or file's (path "": a level without a file yet).
void editor_open_level(Editor& ed, int slot, const std::string& path, const LevelData& level);
// Handles all input that has arrived; false once the editor is to end.
bool editor_step(Editor& ed);
// The whole page as the editor's state has it.
void editor_draw(Editor& ed);
// Handles input, draws and waits for more until the editor ends.
void editor_run(Editor& ed);
// Saves the level; true when the file is in place.
bool editor_save(Editor& ed);
// Plays the level in the game's own play loop until Esc, the last life lost or the level
// finished, then returns with the edit as it was.
void editor_test_play(Editor& ed);
// Computes the level report's figures into ed.report_lines, showing progress on the page
// (Esc stops the bots early). False when the window asked to close meanwhile.
bool editor_report(Editor& ed);

// A box over the level with lines of text.
void editor_draw_box(const std::vector<std::string>& lines);

// The level cell under a page pixel of the view, or false outside the view.
bool editor_view_cell(const Editor& ed, int px, int py, int32_t& x, int32_t& y);
// Moves the view so that cell (x, y) is in its middle (within the limits the level allows).
void editor_centre_on(Editor& ed, int32_t x, int32_t y);

// The program: the page and sprites, the level that the arguments name, the editor's loop.
// Returns the exit code (2 for arguments it does not understand).
int editor_main(const std::vector<std::string>& args);
// The arguments with a file's path made absolute, for a host that changes its folder.
std::vector<std::string> editor_absolute_arguments(const std::vector<std::string>& args);
