// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "editor/editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#ifdef _WIN32
#include <direct.h>
#endif

#include "editor/link.h"
#include "editor/texts.h"
#include "platform/platform.h"
#include "platform/host.h"
#include "presentation/sprites.h"
#include "world/level.h"
#include "world/play.h"
#include "world/world_state.h"

namespace {

// The control characters of Ctrl with a letter.
constexpr int CTRL_S = 19, CTRL_V = 22, CTRL_Y = 25, CTRL_Z = 26;
constexpr int CHAR_ESCAPE = 27, CHAR_TAB = 9;
// How far the wheel and the cursor keys move the view.
constexpr int32_t WHEEL_CELLS = 3;
// The view may show this many cells beyond each edge of the level.
constexpr int32_t VIEW_MARGIN_X = EDITOR_VIEW_COLUMNS / 2, VIEW_MARGIN_Y = EDITOR_VIEW_ROWS / 2;
// How long the editor sleeps when no input comes (it wakes at once on input).
constexpr double IDLE_WAKE = 1.0;
// The tile code given to cells added by a resize drag or a size entry.
constexpr int32_t NEW_CELLS = TILE_WALL1;  // what a level grows by

// The test is half-open: x itself is inside, x+w is outside.
bool in_rect(int px, int py, int x, int y, int w, int h) {
    return px >= x && py >= y && px < x + w && py < y + h;
}

// view_x/view_y is the top-left cell shown. It may reach VIEW_MARGIN cells before cell 1, and far
// enough right or down that the margin shows past the last cell. For a level smaller than the
// view, the max pins the upper bound to the lower one.
void clamp_view(Editor& ed) {
    const LevelData& lv = ed.edit.level;
    const int32_t lo_x = 1 - VIEW_MARGIN_X, lo_y = 1 - VIEW_MARGIN_Y;
    const int32_t hi_x = std::max(lo_x, lv.level_width + VIEW_MARGIN_X - EDITOR_VIEW_COLUMNS + 1);
    const int32_t hi_y = std::max(lo_y, lv.level_height + VIEW_MARGIN_Y - EDITOR_VIEW_ROWS + 1);
    ed.view_x = std::clamp(ed.view_x, lo_x, hi_x);
    ed.view_y = std::clamp(ed.view_y, lo_y, hi_y);
}

void scroll(Editor& ed, int32_t dx, int32_t dy) {
    ed.view_x += dx;
    ed.view_y += dy;
    clamp_view(ed);
    ed.redraw = true;
}

// The palette is a grid of EDITOR_PALETTE_COLUMNS by three cells at the top of the panel; entry =
// row*columns + column. Grid cells past PALETTE_SIZE give -1.
int palette_entry_at(int px, int py) {
    if (!in_rect(px, py, EDITOR_PANEL_X, 0, EDITOR_PALETTE_COLUMNS * EDITOR_CELL, 3 * EDITOR_CELL))
        return -1;
    const int entry =
        (py / EDITOR_CELL) * EDITOR_PALETTE_COLUMNS + (px - EDITOR_PANEL_X) / EDITOR_CELL;
    return entry < PALETTE_SIZE ? entry : -1;
}

// Codes not in the palette give -1, which press_right treats as no pick.
int palette_entry_of(int32_t code) {
    for (int i = 0; i < PALETTE_TILE_COUNT; ++i)
        if (PALETTE_TILES[i] == code) return i;
    return -1;
}

// Which edges a handle cell (just outside the level) moves.
int handle_edges(const LevelData& lv, int32_t x, int32_t y) {
    // Handles form the ring one cell outside the level: columns 0 and width+1, rows 0 and
    // height+1. A corner moves two edges. Cells farther out give 0.
    if (x < 0 || y < 0 || x > lv.level_width + 1 || y > lv.level_height + 1) return 0;
    int edges = 0;
    if (x == 0) edges |= EDGE_LEFT;
    if (x == lv.level_width + 1) edges |= EDGE_RIGHT;
    if (y == 0) edges |= EDGE_TOP;
    if (y == lv.level_height + 1) edges |= EDGE_BOTTOM;
    return edges;
}

// The growth at each edge that a resize drag ending on cell (x, y) asks for.
void resize_amounts(const Editor& ed, int32_t x, int32_t y, int32_t& left, int32_t& right,
                    int32_t& top, int32_t& bottom) {
    // Example: the left handle (column 0) dragged to column -3 gives left=3; dragged to column 2
    // gives left=-2, which drops columns 1 and 2. With width 20, the right handle dragged to
    // column 25 gives right=4.
    const LevelData& lv = ed.edit.level;
    left = right = top = bottom = 0;
    if (ed.drag_edges & EDGE_LEFT) left = -x;
    if (ed.drag_edges & EDGE_RIGHT) right = (x - 1) - lv.level_width;
    if (ed.drag_edges & EDGE_TOP) top = -y;
    if (ed.drag_edges & EDGE_BOTTOM) bottom = (y - 1) - lv.level_height;
    // Never below one cell.
    if (lv.level_width + left + right < 1) {
        if (ed.drag_edges & EDGE_LEFT)
            left = 1 - lv.level_width - right;
        else
            right = 1 - lv.level_width - left;
    }
    if (lv.level_height + top + bottom < 1) {
        if (ed.drag_edges & EDGE_TOP)
            top = 1 - lv.level_height - bottom;
        else
            bottom = 1 - lv.level_height - top;
    }
}

// Called after each edit. It marks the rule check stale, drops the report and status line, and
// tells the host whether work is unsaved.
void changed(Editor& ed) {
    ed.breaches_stale = true;
    ed.redraw = true;
    ed.report = false;
    ed.status.clear();
    host_unsaved_work(edit_unsaved(ed.edit));
}

// Rules are checked only when stale. list_first is clamped so the list's scroll position still
// fits a shorter list.
void check_now(Editor& ed) {
    if (!ed.breaches_stale) return;
    ed.breaches = check_level_rules(ed.edit.level);
    ed.breaches_stale = false;
    const int most = std::max(0, int(ed.breaches.size()) - EDITOR_LIST_ENTRIES);
    ed.list_first = std::clamp(ed.list_first, 0, most);
}

void jump_to(Editor& ed, int32_t x, int32_t y) {
    editor_centre_on(ed, x, y);
    ed.mark = true;
    ed.mark_x = x;
    ed.mark_y = y;
}

// --- pointer ------------------------------------------------------------------------------

void pointer_moved(Editor& ed, int px, int py);

// A left press is tested against the view, then the palette, overview, tool row and rule list, in
// that order. In the view: handles start a resize; player and monster entries apply at once as
// their own step; the pen opens a step so that the whole stroke is one undo; line and rectangle
// only note their start until release.
void press_left(Editor& ed, int px, int py) {
    ed.mark = false;
    int32_t x = 0, y = 0;
    if (editor_view_cell(ed, px, py, x, y)) {
        // Cells inside the level are never handles. Cells farther out give 0 and fall through to
        // the tools, whose edits there are ignored.
        const int edges = ed.edit.level.inside(x, y) ? 0 : handle_edges(ed.edit.level, x, y);
        ed.drag_x0 = ed.drag_x1 = x;
        ed.drag_y0 = ed.drag_y1 = y;
        if (edges) {
            ed.drag = Drag::resize;
            ed.drag_edges = edges;
        } else if (ed.palette == PALETTE_PLAYER || ed.palette == PALETTE_MONSTER) {
            edit_apply(ed.edit, ed.palette, x, y);
            changed(ed);
        } else if (ed.tool == Tool::pen) {
            ed.drag = Drag::paint;
            edit_begin(ed.edit);
            edit_apply(ed.edit, ed.palette, x, y);
        } else {
            ed.drag = ed.tool == Tool::line ? Drag::line : Drag::rectangle;
        }
        ed.redraw = true;
        return;
    }
    const int entry = palette_entry_at(px, py);
    if (entry >= 0) {
        ed.palette = entry;
        ed.redraw = true;
        return;
    }
    if (in_rect(px, py, EDITOR_OVERVIEW_X, EDITOR_OVERVIEW_Y, EDITOR_OVERVIEW_SIZE,
                EDITOR_OVERVIEW_SIZE)) {
        ed.drag = Drag::overview;
        // The view jumps on the press itself, then follows the pointer while dragging.
        pointer_moved(ed, px, py);
        return;
    }
    // The panel is treated as a text grid of 8-by-16-pixel characters with 1-based rows and
    // columns. Columns in the gaps between the tool names select no tool.
    const int row = py / 16 + 1, column = px / 8 + 1;
    if (row == EDITOR_TOOL_ROW && column >= 71) {
        if (column <= 76)
            ed.tool = Tool::pen;
        else if (column >= 78 && column <= 82)
            ed.tool = Tool::line;
        else if (column >= 84 && column <= 91)
            ed.tool = Tool::rectangle;
        ed.redraw = true;
        return;
    }
    if (row > EDITOR_LIST_ROW && row <= EDITOR_LIST_ROW + EDITOR_LIST_ENTRIES && column <= 70) {
        // The row's offset below EDITOR_LIST_ROW plus list_first picks the entry. Entries without
        // a cell, or past the end, do nothing.
        const size_t i = size_t(ed.list_first + row - EDITOR_LIST_ROW - 1);
        if (i < ed.breaches.size() && ed.breaches[i].has_cell)
            jump_to(ed, int32_t(ed.breaches[i].x), int32_t(ed.breaches[i].y));
        return;
    }
}

void press_right(Editor& ed, int px, int py) {
    int32_t x = 0, y = 0;
    if (!editor_view_cell(ed, px, py, x, y) || !ed.edit.level.inside(x, y)) return;
    const LevelData& lv = ed.edit.level;
    // Pick order: the tile's entry, overridden by a monster, overridden by the player's start.
    // With no match the palette stays as it was.
    int entry = palette_entry_of(lv.at(x, y));
    if (edit_monster_at(lv, x, y)) entry = PALETTE_MONSTER;
    if (lv.player_x == x && lv.player_y == y) entry = PALETTE_PLAYER;
    if (entry >= 0) ed.palette = entry;
    ed.redraw = true;
}

void pointer_moved(Editor& ed, int px, int py) {
    int32_t x = 0, y = 0;
    const bool over_view = editor_view_cell(ed, px, py, x, y);
    switch (ed.drag) {
        case Drag::paint:
            // The line starts at the last cell painted, which was already set to this code, so
            // painting it again changes nothing.
            if (over_view && (x != ed.drag_x1 || y != ed.drag_y1)) {
                // The cells between two readings are painted too.
                for (const auto& c : line_cells(ed.drag_x1, ed.drag_y1, x, y))
                    edit_apply(ed.edit, ed.palette, c.first, c.second);
                ed.drag_x1 = x;
                ed.drag_y1 = y;
                ed.redraw = true;
            }
            break;
        case Drag::line:
        case Drag::rectangle:
        case Drag::resize:
            // These drags only track their end cell, for drawing, until release.
            if (over_view && (x != ed.drag_x1 || y != ed.drag_y1)) {
                ed.drag_x1 = x;
                ed.drag_y1 = y;
                ed.redraw = true;
            }
            break;
        case Drag::scroll: {
            // Here drag_x0/drag_y0 hold pixels, not cells; the view moves in whole cells and the
            // division truncates toward zero.
            const int32_t vx = ed.drag_view_x - (px - ed.drag_x0) / EDITOR_CELL;
            const int32_t vy = ed.drag_view_y - (py - ed.drag_y0) / EDITOR_CELL;
            if (vx != ed.view_x || vy != ed.view_y) {
                ed.view_x = vx;
                ed.view_y = vy;
                clamp_view(ed);
                ed.redraw = true;
            }
            break;
        }
        case Drag::overview: {
            const LevelData& lv = ed.edit.level;
            // The overview square is mapped onto the level's longer side. For example, with a size
            // of 200 and a side of 400, pixel 50 gives cell 1 + 50*400/200 = 101.
            const int32_t side = std::max({lv.level_width, lv.level_height, 1});
            const int32_t cx =
                1 + (std::clamp(px - EDITOR_OVERVIEW_X, 0, EDITOR_OVERVIEW_SIZE - 1) * side) /
                        EDITOR_OVERVIEW_SIZE;
            const int32_t cy =
                1 + (std::clamp(py - EDITOR_OVERVIEW_Y, 0, EDITOR_OVERVIEW_SIZE - 1) * side) /
                        EDITOR_OVERVIEW_SIZE;
            editor_centre_on(ed, cx, cy);
            ed.redraw = true;
            break;
        }
        case Drag::none:
            break;
    }
}

void release_left(Editor& ed) {
    const LevelData& lv = ed.edit.level;
    switch (ed.drag) {
        case Drag::paint:
            edit_end(ed.edit);
            changed(ed);
            break;
        case Drag::line:
            // Only tile entries draw; changed still runs either way.
            if (ed.palette < PALETTE_TILE_COUNT)
                edit_line(ed.edit, ed.drag_x0, ed.drag_y0, ed.drag_x1, ed.drag_y1,
                          PALETTE_TILES[ed.palette]);
            changed(ed);
            break;
        case Drag::rectangle:
            if (ed.palette < PALETTE_TILE_COUNT)
                edit_rectangle(ed.edit, ed.drag_x0, ed.drag_y0, ed.drag_x1, ed.drag_y1,
                               PALETTE_TILES[ed.palette]);
            changed(ed);
            break;
        case Drag::resize: {
            int32_t left, right, top, bottom;
            resize_amounts(ed, ed.drag_x1, ed.drag_y1, left, right, top, bottom);
            const int32_t w = lv.level_width + left + right, h = lv.level_height + top + bottom;
            // This upper-limit check only picks the status text; edit_resize would also refuse.
            // resize_amounts already keeps the size at 1 or more.
            if (w > LEVEL_SIZE_MAX || h > LEVEL_SIZE_MAX) {
                ed.status =
                    "H\x99"
                    "CHSTENS 550 X 550";
            } else if (edit_resize(ed.edit, left, right, top, bottom, NEW_CELLS)) {
                // The cells stay where they were on the page.
                ed.view_x += left;
                ed.view_y += top;
                clamp_view(ed);
                changed(ed);
            }
            break;
        }
        default:
            break;
    }
    ed.drag = Drag::none;
    ed.redraw = true;
}

void handle_pointer(Editor& ed) {
    const MouseReading m = mouse_get();
    int32_t dx = 0, dy = 0;
    mouse_wheel_take(dx, dy);
    // Negative coordinates mean the position is unknown; the buttons then count as released.
    const bool known = m.x >= 0 && m.y >= 0;
    const int buttons = known ? m.buttons : 0;
    if (known && (m.x != ed.pointer_x || m.y != ed.pointer_y)) {
        int32_t old_x = 0, old_y = 0, x = 0, y = 0;
        const bool was = editor_view_cell(ed, ed.pointer_x, ed.pointer_y, old_x, old_y);
        const bool is = editor_view_cell(ed, m.x, m.y, x, y);
        if (was != is || old_x != x || old_y != y) ed.redraw = true;  // the cell under the pointer
        ed.pointer_x = m.x;
        ed.pointer_y = m.y;
        pointer_moved(ed, m.x, m.y);
    }
    if (!known && ed.pointer_x >= 0) {
        ed.pointer_x = ed.pointer_y = -1;
        ed.redraw = true;
    }
    // Bits newly set are presses and bits newly cleared are releases. As used below, bit 1 is the
    // left button, 2 the right and 4 the middle.
    const int pressed = buttons & ~ed.buttons, released = ed.buttons & ~buttons;
    ed.buttons = buttons;

    // While a message, help or report is shown, any press only dismisses it; pointer moves above
    // are still handled.
    if (!ed.message.empty() || ed.help || ed.report) {
        if (pressed) {
            ed.message.clear();
            ed.help = ed.report = false;
            ed.redraw = true;
        }
        return;
    }
    if (ed.question != Question::none) return;

    // Releases are handled before presses, so a release and press in one reading end the old drag
    // before starting a new one.
    if (released & 1) release_left(ed);
    if (released & 4 && ed.drag == Drag::scroll) ed.drag = Drag::none;
    if (pressed & 1 && ed.drag == Drag::none) press_left(ed, ed.pointer_x, ed.pointer_y);
    if (pressed & 2 && ed.drag == Drag::none) press_right(ed, ed.pointer_x, ed.pointer_y);
    if (pressed & 4 && ed.drag == Drag::none) {
        ed.drag = Drag::scroll;
        ed.drag_x0 = ed.pointer_x;
        ed.drag_y0 = ed.pointer_y;
        ed.drag_view_x = ed.view_x;
        ed.drag_view_y = ed.view_y;
    }
    if (dx != 0 || dy != 0) {
        // The wheel over the rule list scrolls the list. Elsewhere Shift turns the vertical wheel
        // into horizontal scrolling.
        if (ed.pointer_y >= (EDITOR_LIST_ROW - 1) * 16 && ed.pointer_x < EDITOR_PANEL_X) {
            const int most = std::max(0, int(ed.breaches.size()) - EDITOR_LIST_ENTRIES);
            ed.list_first = std::clamp(ed.list_first - dy, 0, most);
            ed.redraw = true;
        } else if (key_down(SC_LSHIFT)) {
            scroll(ed, -dy * WHEEL_CELLS, 0);
        } else {
            scroll(ed, dx * WHEEL_CELLS, -dy * WHEEL_CELLS);
        }
    }
}

// --- keys ---------------------------------------------------------------------------------

void ask(Editor& ed, Question q, int slot = 0) {
    ed.question = q;
    ed.question_slot = slot;
    ed.redraw = true;
}

void switch_slot(Editor& ed, int slot) {
    // Out-of-range slots and the current slot are ignored; unsaved work asks first, and answer
    // completes the switch.
    if (slot < 1 || slot > SLOT_COUNT || slot == ed.slot) return;
    if (edit_unsaved(ed.edit))
        ask(ed, Question::switch_slot, slot);
    else
        editor_open(ed, slot, "");
}

void leave(Editor& ed) {
    if (edit_unsaved(ed.edit))
        ask(ed, Question::quit);
    else
        ed.running = false;
}

void enter_size(Editor& ed) {
    // The game's own line input, in the panel.
    text_locate(EDITOR_STATE_ROW + 5, 71);
    text_print(std::string(30, ' '), false);
    text_locate(EDITOR_STATE_ROW + 5, 71);
    const std::string w = read_line("BREITE");
    text_locate(EDITOR_STATE_ROW + 6, 71);
    text_print(std::string(30, ' '), false);
    text_locate(EDITOR_STATE_ROW + 6, 71);
    const std::string h = read_line("H\x99HE");
    // An empty answer keeps that dimension. Text that atoi reads as 0 fails the range check.
    const int32_t width = w.empty() ? ed.edit.level.level_width : std::atoi(w.c_str());
    const int32_t height = h.empty() ? ed.edit.level.level_height : std::atoi(h.c_str());
    if (width < LEVEL_SIZE_MIN || width > LEVEL_SIZE_MAX || height < LEVEL_SIZE_MIN ||
        height > LEVEL_SIZE_MAX) {
        ed.status =
            "GR\x99\xE1"
            "E: 1 BIS 550";
    } else if (edit_set_size(ed.edit, width, height, NEW_CELLS)) {
        clamp_view(ed);
        changed(ed);
    }
    ed.redraw = true;
}

void answer(Editor& ed, int key) {
    const Question q = ed.question;
    // Enter (13) also counts as yes. Keys that are neither yes, no nor Escape leave the question
    // open.
    const bool yes = key == 'j' || key == 'J' || key == 13;
    const bool no = key == 'n' || key == 'N';
    if (key == CHAR_ESCAPE) {
        ed.question = Question::none;
        ed.redraw = true;
        return;
    }
    if (!yes && !no) return;
    ed.question = Question::none;
    ed.redraw = true;
    if (q == Question::restore) {
        if (yes) {
            // Restoring reopens the slot from its file, discarding the edit history.
            if (restore_slot(ed.slot)) {
                editor_open(ed, ed.slot, "");
                ed.status =
                    "ORIGINAL ZUR\x9A"
                    "CK";
            } else {
                ed.status = "KEIN ORIGINAL DA";
            }
        }
        return;
    }
    // Quit, another slot or a pasted link's level, with unsaved changes: yes saves first.
    if (yes && !editor_save(ed)) return;
    if (q == Question::quit) ed.running = false;
    if (q == Question::switch_slot) editor_open(ed, ed.question_slot, "");
    if (q == Question::open_link) editor_open_pasted(ed);
}

void handle_key(Editor& ed, const std::string& key) {
    // A key arrives as a string; an extended key is two bytes, the first being 255.
    const int c = static_cast<unsigned char>(key[0]);
    const bool extended = key.size() == 2 && c == 255;
    const int code = extended ? static_cast<unsigned char>(key[1]) : c;
    // A key ends a drag: a pen stroke keeps what it painted, a line, rectangle or size not
    // yet let go is dropped (the key may undo, save or play the level).
    if (ed.drag != Drag::none && !(extended && code >= EXT_UP && code <= EXT_DOWN)) {
        // Extended codes from EXT_UP to EXT_DOWN keep the drag going, so the view can scroll
        // during a drag.
        if (ed.drag == Drag::paint) {
            edit_end(ed.edit);
            changed(ed);
        }
        ed.drag = Drag::none;
        ed.redraw = true;
    }
    if (!ed.message.empty() || ed.help || ed.report) {
        // EXT_CLOSE leaves the overlay up; any other key dismisses it and is consumed.
        if (!(extended && code == EXT_CLOSE)) {
            ed.message.clear();
            ed.help = ed.report = false;
            ed.redraw = true;
        }
        return;
    }
    if (ed.question != Question::none) {
        // Extended keys can't answer, so the question stays open.
        if (!extended) answer(ed, code);
        return;
    }
    if (extended) {
        switch (code) {
            case EXT_UP:
                scroll(ed, 0, -1);
                break;
            case EXT_DOWN:
                scroll(ed, 0, 1);
                break;
            case EXT_LEFT:
                scroll(ed, -1, 0);
                break;
            case EXT_RIGHT:
                scroll(ed, 1, 0);
                break;
            case EXT_PAGE_UP:
                // Page keys only move between numbered slots; a file or link level has slot 0.
                if (ed.slot > 0) switch_slot(ed, ed.slot - 1);
                break;
            case EXT_PAGE_DOWN:
                if (ed.slot > 0) switch_slot(ed, ed.slot + 1);
                break;
            case EXT_F1:
                ed.help = true;
                ed.redraw = true;
                break;
            case EXT_F1 + 4:  // F5
                editor_test_play(ed);
                break;
            case EXT_F1 + 5:  // F6
                if (!editor_report(ed)) leave(ed);
                break;
            default:
                break;
        }
        return;
    }
    switch (code) {
        case CTRL_S:
            editor_save(ed);
            break;
        case CTRL_Z:
            // Shift+Ctrl+Z redoes.
            if (key_down(SC_LSHIFT))
                edit_redo(ed.edit);
            else
                edit_undo(ed.edit);
            // changed runs even when there was nothing to undo or redo.
            changed(ed);
            break;
        case CTRL_Y:
            edit_redo(ed.edit);
            changed(ed);
            break;
        case CTRL_V:
            editor_paste(ed);
            break;
        case 't':
        case 'T':
            editor_share(ed);
            break;
        case CHAR_ESCAPE:
            leave(ed);
            break;
        case CHAR_TAB:
            // Tab cycles through every entry, wrapping to 0 after the monster.
            ed.palette = (ed.palette + 1) % PALETTE_SIZE;
            ed.redraw = true;
            break;
        case 's':
        case 'S':
            ed.tool = Tool::pen;
            ed.redraw = true;
            break;
        case 'l':
        case 'L':
            ed.tool = Tool::line;
            ed.redraw = true;
            break;
        case 'r':
        case 'R':
            ed.tool = Tool::rectangle;
            ed.redraw = true;
            break;
        case 'g':
        case 'G':
            enter_size(ed);
            break;
        case 'o':
        case 'O':
            if (ed.slot > 0) ask(ed, Question::restore);
            break;
        default:
            break;
    }
}

}  // namespace

// Maps a pixel in the view area to a cell from the view origin. The cell may lie outside the
// level, in the margin or on a handle.
bool editor_view_cell(const Editor& ed, int px, int py, int32_t& x, int32_t& y) {
    if (!in_rect(px, py, 0, 0, EDITOR_VIEW_COLUMNS * EDITOR_CELL, EDITOR_VIEW_ROWS * EDITOR_CELL))
        return false;
    x = ed.view_x + px / EDITOR_CELL;
    y = ed.view_y + py / EDITOR_CELL;
    return true;
}

void editor_centre_on(Editor& ed, int32_t x, int32_t y) {
    ed.view_x = x - EDITOR_VIEW_COLUMNS / 2;
    ed.view_y = y - EDITOR_VIEW_ROWS / 2;
    clamp_view(ed);
    ed.redraw = true;
}

// A slot number picks that slot's file; otherwise the given path is used. The file's notes become
// the message shown.
void editor_open(Editor& ed, int slot, const std::string& path) {
    const std::string game_path = slot > 0 ? slot_path(slot) : path;
    OpenedLevel opened = open_level_file(game_path);
    editor_open_level(ed, slot, game_path, opened.level);
    ed.message = opened.notes;
    if (opened.missing) ed.status = "NEUE STUFE";
}

void editor_open_level(Editor& ed, int slot, const std::string& path, const LevelData& level) {
    ed.running = true;
    ed.slot = slot;
    ed.path = path;
    ed.title.clear();
    edit_start(ed.edit, level);
    ed.message.clear();
    ed.status.clear();
    ed.drag = Drag::none;
    ed.question = Question::none;
    ed.report = false;
    ed.mark = false;
    ed.list_first = 0;
    ed.breaches_stale = true;
    // edit_start marks the level as saved, so the host is told there is no unsaved work.
    editor_centre_on(ed, ed.edit.level.player_x, ed.edit.level.player_y);
    host_unsaved_work(false);
}

bool editor_save(Editor& ed) {
    // The open step is ended first, so the saved position includes it.
    if (ed.edit.open) edit_end(ed.edit);
    // A level from a link has no file yet: the player names the slot it goes into.
    if (ed.path.empty() && !editor_choose_slot(ed)) return false;
    // On failure edit_mark_saved isn't reached, so the work stays unsaved.
    if (!save_level_file(ed.path, ed.slot, ed.edit.level)) {
        ed.message = {"SPEICHERN FEHLGESCHLAGEN",
                      "DIE DATEI BLEIBT, WIE SIE WAR: " + ed.path.substr(0, 30)};
        ed.redraw = true;
        return false;
    }
    edit_mark_saved(ed.edit);
    ed.status = "GESPEICHERT";
    ed.redraw = true;
    host_unsaved_work(false);
    return true;
}

void editor_test_play(Editor& ed) {
    if (ed.edit.open) edit_end(ed.edit);
    // The game's play loop on a copy of the level, held in place of the level files: a lost
    // life starts it over, as the game starts its level over from the file.
    const LevelData play = ed.edit.level;
    hold_level(&play);
    // Non-slot levels play as level 1. The loop ends when `level` changes or game_state reaches 2.
    level = ed.slot > 0 ? ed.slot : 1;
    const int32_t start_level = level;
    sound_on = 1;
    host_pointer_free(false);
    mouse_set(400, 300);
    begin_game();
    show_title_in_play(ed);
    bool closed = false;
    for (;;) {
        if (key_down(SC_ESCAPE)) break;
        if (close_request_take()) {
            closed = true;
            break;
        }
        play_pass();
        if (game_state == 2 || level != start_level) break;
        show_title_in_play(ed);
        play_idle();
    }
    hold_level(nullptr);
    game_state = 0;
    host_pointer_free(true);
    // The keys, arrivals and button state left over from play are cleared so that they don't act
    // as editor commands. The pointer is forgotten, so the next reading counts as a move.
    key_queue_clear();
    input_take_arrival();
    ed.buttons = 0;
    ed.pointer_x = ed.pointer_y = -1;
    ed.redraw = true;
    // A close request during play goes through leave, which asks first when there is unsaved work.
    if (closed) leave(ed);
}

// One pass: close request, then all queued keys, then the pointer. Rules are checked only outside
// drags, so a stroke doesn't recheck them at every move.
bool editor_step(Editor& ed) {
    if (close_request_take()) leave(ed);
    for (std::string key = key_read(); !key.empty() && ed.running; key = key_read())
        handle_key(ed, key);
    if (ed.running) handle_pointer(ed);
    if (ed.drag == Drag::none) check_now(ed);
    return ed.running;
}

void editor_run(Editor& ed) {
    while (editor_step(ed)) {
        if (ed.redraw) editor_draw(ed);
        // Waits until input arrives or IDLE_WAKE seconds pass.
        clock_idle_until_input(clock_seconds() + IDLE_WAKE);
    }
}

std::vector<std::string> editor_absolute_arguments(const std::vector<std::string>& args) {
    const EditorTarget target = parse_editor_arguments(args);
    // Only a relative FILE argument is rewritten; slots, links and bad arguments are returned
    // unchanged.
    if (target.bad || target.slot != 0 || is_link_argument(args[0])) return args;
    const std::string& p = target.path;
    // A leading slash or backslash, or a drive letter's colon, counts as absolute.
    const bool absolute = p[0] == '/' || p[0] == '\\' || (p.size() >= 2 && p[1] == ':');
    char folder[4096];
#ifdef _WIN32
    const bool known = _getcwd(folder, sizeof folder) != nullptr;
#else
    const bool known = getcwd(folder, sizeof folder) != nullptr;
#endif
    if (absolute || !known) return args;
    // The result has only the absolute path; if the working folder can't be read, the arguments
    // stay as given.
    return {std::string(folder) + "/" + p};
}

int editor_main(const std::vector<std::string>& args) {
    int exit_code = 0;
    // link_command may handle the whole run itself, in which case its exit code is returned.
    if (link_command(args, exit_code)) return exit_code;
    // A link (the browser hands over its address's fragment) is played at once.
    const bool link = args.size() == 1 && is_link_argument(args[0]);
    const EditorTarget target = link ? EditorTarget() : parse_editor_arguments(args);
    if (target.bad) {
        std::fprintf(stderr,
                     "usage: graboglumps-editor [N | FILE | LINK]\n"
                     "  N     edits level N (1 to 20) of the game folder\n"
                     "  FILE  edits the level file FILE\n"
                     "  LINK  plays the level of a link, then edits it\n"
                     "       graboglumps-editor --link FILE [TITLE] | --from-link LINK OUT\n");
        // Bad arguments print the usage and exit with 2, before the screen opens.
        return 2;
    }
    screen_open();
    load_sprites();
    input_want_control_letters(EDITOR_CONTROL_LETTERS);
    input_take_close_requests(true);
    host_pointer_free(true);
    static Editor ed;
    if (link)
        editor_start_with_link(ed, args[0]);
    else
        editor_open(ed, target.slot, target.path);
    // The level first, the rule list a moment later (it takes longest on a large level).
    editor_draw(ed);
    // The rule check runs between two draws, so the level shows before the list is filled.
    check_now(ed);
    editor_draw(ed);
    editor_run(ed);
    return 0;
}
