// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The editor's page, drawn with the game's sprites, font and drawing operations.
#include <algorithm>
#include <string>

#include "editor/editor.h"
#include "editor/texts.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "presentation/sprites.h"
#include "world/world_state.h"

namespace {

constexpr uint32_t COLOUR_VOID = 0xFF101018u;
constexpr uint32_t COLOUR_HANDLE = 0xFF585868u;
constexpr uint32_t COLOUR_UNKNOWN = 0xFF801020u;
constexpr uint32_t COLOUR_HOVER = 0xFFFFFFFFu;
constexpr uint32_t COLOUR_MARK = 0xFFFFD000u;
constexpr uint32_t COLOUR_PREVIEW = 0xFF40C0FFu;
constexpr uint32_t COLOUR_CHOSEN = 0xFFFFD000u;

// Solid squares and the overview's picture, made once.
const Image& solid(uint32_t colour) {
    // The three squares are made on the first call and reused. Any colour other than COLOUR_HANDLE
    // or COLOUR_UNKNOWN, COLOUR_VOID included, gets the void square.
    static Image void_cell = image_create(EDITOR_CELL, EDITOR_CELL, COLOUR_VOID);
    static Image handle = image_create(EDITOR_CELL, EDITOR_CELL, COLOUR_HANDLE);
    static Image unknown = image_create(EDITOR_CELL, EDITOR_CELL, COLOUR_UNKNOWN);
    if (colour == COLOUR_HANDLE) return handle;
    if (colour == COLOUR_UNKNOWN) return unknown;
    return void_cell;
}

// A frame `thickness` pixels wide just inside the rectangle.
void frame(int x, int y, int w, int h, uint32_t colour, int thickness = 2) {
    // Each pass draws a box one pixel further in, with inclusive corners (hence the minus one).
    // frame(0, 0, 40, 40, c, 3) draws (0,0)-(39,39), (1,1)-(38,38) and (2,2)-(37,37).
    for (int i = 0; i < thickness; ++i)
        draw_box(x + i, y + i, x + w - 1 - i, y + h - 1 - i, colour);
}

// Text at (row, column), padded or cut to `width` characters.
void print_at(int row, int column, const std::string& text, int width) {
    // Cutting and then padding with spaces always writes exactly `width` characters, so a shorter
    // text wipes out what a longer one left there. "AB" at width 4 becomes "AB  ".
    std::string t = text.substr(0, size_t(width));
    t.resize(size_t(width), ' ');
    text_locate(row, column);
    text_print(t, false);
}

// Only the last two decimal digits are kept, so 7 gives "07" and 123 gives "23".
std::string two_digits(int n) {
    return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

// Whether (x, y) is inside the rectangle with corners (x0, y0) and (x1, y1).
bool between(int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The min and max let the corners come in either order, as a drag up and to the left gives
    // them. Both edges count as inside.
    return x >= std::min(x0, x1) && x <= std::max(x0, x1) && y >= std::min(y0, y1) &&
           y <= std::max(y0, y1);
}

// Entries below PALETTE_TILE_COUNT are tiles, then come the player and monster entries. Anything
// else returns null, which draw_panel skips.
const Image* entry_image(int entry) {
    if (entry >= 0 && entry < PALETTE_TILE_COUNT) return tile_sprite(PALETTE_TILES[entry]);
    if (entry == PALETTE_PLAYER) return &sprites[SPR_MAN_STAND1];
    if (entry == PALETTE_MONSTER) return &sprites[SPR_MONSTER1];
    return nullptr;
}

void draw_level(const Editor& ed) {
    const LevelData& lv = ed.edit.level;
    // A line or rectangle being drawn is shown with the chosen tile before it is made.
    const bool preview =
        (ed.drag == Drag::line || ed.drag == Drag::rectangle) && ed.palette < PALETTE_TILE_COUNT;
    std::vector<std::pair<int32_t, int32_t>> line;
    // The line's cells are worked out once per draw. Each view cell then searches this list, so
    // the cost grows with the line's length.
    if (preview && ed.drag == Drag::line)
        line = line_cells(ed.drag_x0, ed.drag_y0, ed.drag_x1, ed.drag_y1);
    for (int i = 0; i < EDITOR_VIEW_COLUMNS; ++i)
        for (int j = 0; j < EDITOR_VIEW_ROWS; ++j) {
            const int32_t x = ed.view_x + i, y = ed.view_y + j;
            const int px = i * EDITOR_CELL, py = j * EDITOR_CELL;
            // Cells outside the level but within 0..width+1 and 0..height+1 are the ring of
            // handles round the level. Cells beyond that ring are void.
            if (!lv.inside(x, y)) {
                const bool handle =
                    x >= 0 && y >= 0 && x <= lv.level_width + 1 && y <= lv.level_height + 1;
                draw_image(px, py, solid(handle ? COLOUR_HANDLE : COLOUR_VOID));
                continue;
            }
            int32_t code = lv.at(x, y);
            if (preview) {
                const bool on =
                    ed.drag == Drag::rectangle
                        ? between(x, y, ed.drag_x0, ed.drag_y0, ed.drag_x1, ed.drag_y1)
                        : std::find(line.begin(), line.end(), std::make_pair(x, y)) != line.end();
                // The preview changes only what is drawn: the level's own cell stays as it is.
                if (on) code = PALETTE_TILES[ed.palette];
            }
            const Image* sprite = tile_sprite(code);
            // A code with no sprite is drawn as the unknown square, not left undrawn.
            draw_image(px, py, sprite ? *sprite : solid(COLOUR_UNKNOWN));
        }
    auto cell_pixel = [&](int32_t x, int32_t y, int& px, int& py) {
        // The subtraction is done in 64 bits, so a far-off coordinate cannot overflow. The lambda
        // returns false for any cell outside the view, and nothing is drawn for it.
        const int64_t i = int64_t(x) - ed.view_x, j = int64_t(y) - ed.view_y;
        if (i < 0 || j < 0 || i >= EDITOR_VIEW_COLUMNS || j >= EDITOR_VIEW_ROWS) return false;
        px = int(i) * EDITOR_CELL;
        py = int(j) * EDITOR_CELL;
        return true;
    };
    int px = 0, py = 0;
    for (size_t k = 0; k < lv.monster_x.size(); ++k)
        if (cell_pixel(lv.monster_x[k], lv.monster_y[k], px, py))
            draw_image(px, py, sprites[SPR_MONSTER1]);
    // The player is drawn after the monsters, so on a shared cell the player shows.
    if (cell_pixel(lv.player_x, lv.player_y, px, py)) draw_image(px, py, sprites[SPR_MAN_STAND1]);

    if (ed.drag == Drag::resize) {
        // The level's outline as the drag would leave it.
        int32_t left = 1, right = lv.level_width, top = 1, bottom = lv.level_height;
        // The moved edge lies one cell inside the cell under the pointer. Dragging the right edge
        // of a 20-wide level to cell 31 gives right = 30.
        if (ed.drag_edges & EDGE_LEFT) left = ed.drag_x1 + 1;
        if (ed.drag_edges & EDGE_RIGHT) right = ed.drag_x1 - 1;
        if (ed.drag_edges & EDGE_TOP) top = ed.drag_y1 + 1;
        if (ed.drag_edges & EDGE_BOTTOM) bottom = ed.drag_y1 - 1;
        const int x0 = (left - ed.view_x) * EDITOR_CELL, y0 = (top - ed.view_y) * EDITOR_CELL;
        // This is the last pixel of the rightmost column: cells right + 1 - view_x from the view's
        // left, times EDITOR_CELL, minus one.
        const int x1 = (right + 1 - ed.view_x) * EDITOR_CELL - 1;
        const int y1 = (bottom + 1 - ed.view_y) * EDITOR_CELL - 1;
        frame(x0, y0, x1 - x0 + 1, y1 - y0 + 1, COLOUR_PREVIEW);
    }
    // The hover frame is drawn after the mark, so it stays visible on a marked cell.
    if (ed.mark && cell_pixel(ed.mark_x, ed.mark_y, px, py))
        frame(px, py, EDITOR_CELL, EDITOR_CELL, COLOUR_MARK, 3);
    int32_t hx = 0, hy = 0;
    // A negative pointer_x means no pointer position. The hover frame is not limited to level
    // cells, so it also shows on handles.
    if (ed.pointer_x >= 0 && editor_view_cell(ed, ed.pointer_x, ed.pointer_y, hx, hy) &&
        cell_pixel(hx, hy, px, py))
        frame(px, py, EDITOR_CELL, EDITOR_CELL, COLOUR_HOVER, 1);
    // The view's right and bottom edges end where the panel and the list begin.
    draw_line(EDITOR_PANEL_X - 1, 0, EDITOR_PANEL_X - 1, EDITOR_VIEW_ROWS * EDITOR_CELL - 1,
              0xFF000000u);
}

uint32_t overview_colour(int32_t code) {
    switch (code) {
        case TILE_EMPTY:
            // Each named code has its own colour. Codes from TILE_STONE up to but not including
            // TILE_DYNAMITE that have no case of their own share one grey. Every other code gets
            // COLOUR_UNKNOWN.
            return 0xFF000000u;
        case TILE_SAND:
            return 0xFF9A6A30u;
        case TILE_WALL1:
        case TILE_WALL2:
            return 0xFF707070u;
        case TILE_DYNAMITE:
            return 0xFFE02020u;
        case TILE_APPLE:
            return 0xFF30E030u;
        case TILE_BANANAS:
            return 0xFFF0E020u;
        case TILE_EXTRA_LIFE:
            return 0xFF40A0FFu;
        case TILE_SAND_FACE:
            return 0xFFD08040u;
        default:
            return code >= TILE_STONE && code < TILE_DYNAMITE ? 0xFFC8C8C8u : COLOUR_UNKNOWN;
    }
}

void draw_overview(const Editor& ed) {
    // The picture is made once and every pixel is rewritten on each call.
    static Image picture = image_create(EDITOR_OVERVIEW_SIZE, EDITOR_OVERVIEW_SIZE, 0);
    const LevelData& lv = ed.edit.level;
    // One scale serves both axes, so a level that is not square leaves void pixels along its
    // shorter side. The minimum of 1 keeps the divisions below from dividing by zero.
    const int32_t side = std::max({lv.level_width, lv.level_height, 1});
    const int n = EDITOR_OVERVIEW_SIZE;
    for (int py = 0; py < n; ++py) {
        // Each pixel shows the single cell at its top-left. If n were 100 and side 550, pixel 0
        // shows cell 1 and pixel 99 shows cell 545.
        const int32_t y = 1 + int32_t(int64_t(py) * side / n);
        for (int px = 0; px < n; ++px) {
            const int32_t x = 1 + int32_t(int64_t(px) * side / n);
            picture.at(px, py) = lv.inside(x, y) ? overview_colour(lv.at(x, y)) : COLOUR_VOID;
        }
    }
    auto spot = [&](int32_t x, int32_t y, uint32_t colour) {
        if (!lv.inside(x, y)) return;
        // At least 2 x 2 pixels, so that a start shows on the largest level.
        const int x0 = int(int64_t(x - 1) * n / side), y0 = int(int64_t(y - 1) * n / side);
        const int x1 = std::max(x0 + 1, int(int64_t(x) * n / side) - 1);
        const int y1 = std::max(y0 + 1, int(int64_t(y) * n / side) - 1);
        for (int py = y0; py <= std::min(y1, n - 1); ++py)
            for (int px = x0; px <= std::min(x1, n - 1); ++px) picture.at(px, py) = colour;
    };
    for (size_t k = 0; k < lv.monster_x.size(); ++k)
        spot(lv.monster_x[k], lv.monster_y[k], 0xFFFF40FFu);
    // The player's spot is drawn last, over any monster's.
    spot(lv.player_x, lv.player_y, 0xFFFFFFFFu);
    draw_image(EDITOR_OVERVIEW_X, EDITOR_OVERVIEW_Y, picture);
    // The part the view shows.
    auto to_pixel = [&](int32_t cells) { return int(int64_t(cells) * n / side); };
    // The minus one turns the 1-based cell numbers into offsets from the picture's edge. The box
    // is then clipped to the picture, and it is not drawn at all when the view lies wholly
    // outside.
    const int vx0 = EDITOR_OVERVIEW_X + to_pixel(ed.view_x - 1);
    const int vy0 = EDITOR_OVERVIEW_Y + to_pixel(ed.view_y - 1);
    const int vx1 = EDITOR_OVERVIEW_X + to_pixel(ed.view_x - 1 + EDITOR_VIEW_COLUMNS) - 1;
    const int vy1 = EDITOR_OVERVIEW_Y + to_pixel(ed.view_y - 1 + EDITOR_VIEW_ROWS) - 1;
    const int left = std::max(vx0, EDITOR_OVERVIEW_X), top = std::max(vy0, EDITOR_OVERVIEW_Y);
    const int right = std::min(vx1, EDITOR_OVERVIEW_X + n - 1);
    const int bottom = std::min(vy1, EDITOR_OVERVIEW_Y + n - 1);
    if (left <= right && top <= bottom) draw_box(left, top, right, bottom, COLOUR_MARK);
}

void draw_panel(const Editor& ed) {
    for (int entry = 0; entry < PALETTE_SIZE; ++entry) {
        const int x = EDITOR_PANEL_X + (entry % EDITOR_PALETTE_COLUMNS) * EDITOR_CELL;
        const int y = (entry / EDITOR_PALETTE_COLUMNS) * EDITOR_CELL;
        if (const Image* image = entry_image(entry)) draw_image(x, y, *image);
        // The empty tile is black: a dim outline shows where it is.
        if (entry == 0) frame(x, y, EDITOR_CELL, EDITOR_CELL, COLOUR_HANDLE, 1);
        // The chosen frame comes after the empty tile's outline, so it covers it.
        if (entry == ed.palette) frame(x, y, EDITOR_CELL, EDITOR_CELL, COLOUR_CHOSEN, 3);
    }
    // The palette's last row has room left: the size of a level cell there stays black.
    for (int entry = PALETTE_SIZE; entry < 3 * EDITOR_PALETTE_COLUMNS; ++entry)
        draw_image(EDITOR_PANEL_X + (entry % EDITOR_PALETTE_COLUMNS) * EDITOR_CELL,
                   (entry / EDITOR_PALETTE_COLUMNS) * EDITOR_CELL, sprites[SPR_EMPTY]);

    // The leading space puts "STIFT" at column 72, "LINIE" at 78 and "RECHTECK" at 84, each 5, 5
    // or 8 characters long. These are the numbers used below, so they must change together with
    // this text.
    print_at(EDITOR_TOOL_ROW, 71, " STIFT LINIE RECHTECK", 30);
    const int tool_column = ed.tool == Tool::pen ? 72 : ed.tool == Tool::line ? 78 : 84;
    const int tool_width = ed.tool == Tool::pen ? 5 : ed.tool == Tool::line ? 5 : 8;
    // Characters are 8 x 16 pixels, and column c starts at (c-1)*8. The frame reaches two pixels
    // past the word on each side and one pixel above and below its row.
    frame((tool_column - 1) * 8 - 2, (EDITOR_TOOL_ROW - 1) * 16 - 1, tool_width * 8 + 4, 18,
          COLOUR_CHOSEN, 1);
    print_at(EDITOR_CHOSEN_ROW, 71, palette_name(ed.palette), 30);
    // The two empty texts wipe the rows below the name with spaces.
    print_at(EDITOR_CHOSEN_ROW + 1, 71, "", 30);
    print_at(EDITOR_CHOSEN_ROW + 2, 71, "", 30);
    // The literal is split so that the hex escape ends where it should, rather than taking the
    // letters that follow it.
    print_at(EDITOR_OVERVIEW_ROW, 71,
             "\x9A"
             "BERSICHT",
             30);
    draw_overview(ed);

    const LevelData& lv = ed.edit.level;
    int row = EDITOR_STATE_ROW;
    print_at(row++, 71,
             ed.slot > 0       ? "STUFE " + two_digits(ed.slot) + "  (BILD AUF/AB)"
             : ed.path.empty() ? "AUS EINEM LINK, OHNE DATEI"
                               : "DATEI " + ed.path.substr(ed.path.size() > 24 ? ed.path.size() - 24 : 0),
             30);
    print_at(row++, 71,
             "GR\x99\xE1"
             "E " +
                 std::to_string(lv.level_width) + " X " + std::to_string(lv.level_height) +
                 "  (G \x8E"
                 "NDERT)",
             30);
    print_at(row++, 71, "MONSTER " + std::to_string(lv.monster_count()) + " VON 21", 30);
    int32_t x = 0, y = 0;
    std::string under;
    // When the pointer is off the level, `under` stays empty and its row is wiped.
    if (ed.pointer_x >= 0 && editor_view_cell(ed, ed.pointer_x, ed.pointer_y, x, y) &&
        lv.inside(x, y)) {
        under =
            "FELD " + std::to_string(x) + "," + std::to_string(y) + " " + tile_name(lv.at(x, y));
    }
    print_at(row++, 71, under, 30);
    print_at(row++, 71, edit_unsaved(ed.edit) ? "NICHT GESPEICHERT" : "GESPEICHERT", 30);
    print_at(row++, 71, ed.status, 30);
    print_at(row++, 71, ed.title.empty() ? "" : "TITEL " + ed.title, 30);
    print_at(row++, 71, "F1 HILFE  F5 SPIELEN  T TEILEN", 30);
    print_at(row++, 71, "STRG+S SPEICHERN  ESC ENDE", 30);
}

void draw_list(const Editor& ed) {
    const size_t n = ed.breaches.size();
    std::string heading = n == 0 ? "PR\x9A"
                                   "FUNG: ALLES IN ORDNUNG"
                                 : "PR\x9A"
                                   "FUNG: " +
                                       std::to_string(n) + (n == 1 ? " HINWEIS" : " HINWEISE") +
                                       " (ANKLICKEN SPRINGT HIN)";
    print_at(EDITOR_LIST_ROW, 1, heading, 70);
    for (int i = 0; i < EDITOR_LIST_ENTRIES; ++i) {
        const size_t k = size_t(ed.list_first + i);
        std::string line;
        if (k < n) line = " " + breach_text_de(ed.breaches[k]);
        // The last row becomes a count of the entries not shown, its own included. With 12
        // breaches, list_first 0 and 8 rows, row 7 reads "... UND 5 WEITERE".
        if (i == EDITOR_LIST_ENTRIES - 1 && k + 1 < n)
            line = " ... UND " + std::to_string(n - k) + " WEITERE (MAUSRAD)";
        // Every row is printed, even an empty one, so entries left from a longer list are wiped.
        print_at(EDITOR_LIST_ROW + 1 + i, 1, line, 70);
    }
}

// A box over the level with lines of text.
void draw_box_of_lines(const std::vector<std::string>& lines) {
    const int rows = int(lines.size());
    const int top_row = 4, column = 4, width = 62;
    // The strip is made once at the box's full width plus 8 pixels on each side. It is drawn on
    // one row above and one row below the text as well, which leaves a margin for the frame.
    static Image black = image_create(width * 8 + 16, 16, COLOR_BACKGROUND);
    for (int r = -1; r <= rows; ++r)
        draw_image((column - 1) * 8 - 8, (top_row - 1 + r) * 16, black);
    for (int r = 0; r < rows; ++r) print_at(top_row + r, column, lines[size_t(r)], width);
    frame((column - 1) * 8 - 6, (top_row - 2) * 16 + 4, width * 8 + 12, (rows + 2) * 16 - 8,
          COLOR_FOREGROUND, 2);
}

void draw_help() {
    // Help replaces the whole page, so the screen is cleared first.
    clear_screen();
    for (int i = 0; i < HELP_LINE_COUNT; ++i) print_at(3 + i, 6, HELP_LINES[i], 90);
}

std::string question_text(const Editor& ed) {
    switch (ed.question) {
        case Question::quit:
            return "\x8E"
                   "NDERUNGEN VOR DEM ENDE SPEICHERN?";
        case Question::switch_slot:
            return "\x8E"
                   "NDERUNGEN SPEICHERN, BEVOR STUFE " +
                   two_digits(ed.question_slot) + " KOMMT?";
        case Question::open_link:
            return "\x8E"
                   "NDERUNGEN SPEICHERN, BEVOR DIE STUFE DES LINKS KOMMT?";
        case Question::restore:
            // The restore question names the current slot; switch_slot names the slot being asked
            // for.
            return "STUFE " + two_digits(ed.slot) +
                   " WIEDER IM ORIGINAL? DIE \x8E"
                   "NDERUNGEN GEHEN";
        case Question::none:
            break;
    }
    // Question::none, and any value not handled, gives an empty text.
    return "";
}

}  // namespace

// This gives callers outside this file the same box drawing the editor uses for its own texts.
void editor_draw_box(const std::vector<std::string>& lines) {
    draw_box_of_lines(lines);
}

void editor_draw(Editor& ed) {
    // All drawing for the page happens between the lock and the unlock.
    screen_lock();
    if (ed.help) {
        draw_help();
    } else {
        draw_level(ed);
        draw_panel(ed);
        draw_list(ed);
        // At most one box is drawn, in this order of precedence: the report, then a message, then
        // a question.
        if (ed.report) {
            draw_box_of_lines(ed.report_lines);
        } else if (!ed.message.empty()) {
            // The lines are copied, so the added prompt never becomes part of the editor's
            // message.
            std::vector<std::string> lines = ed.message;
            lines.push_back("");
            lines.push_back("WEITER MIT EINER TASTE ODER EINEM KLICK");
            draw_box_of_lines(lines);
        } else if (ed.question != Question::none) {
            // The restore question offers only yes and no; the others also offer ESC to go back.
            draw_box_of_lines({question_text(ed), "",
                               ed.question == Question::restore
                                   ? "J = JA   N = NEIN"
                                   : "J = JA, SPEICHERN   N = NEIN, VERWERFEN   ESC = ZUR\x9A"
                                     "CK"});
        }
    }
    screen_unlock();
    // The flag is cleared only after the whole page has been drawn.
    ed.redraw = false;
}
