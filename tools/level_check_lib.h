// The level checker's core: reads the text of a level file and lists every way in which it
// breaks what the game expects of a level. Used by tools/level_check.cpp and its tests.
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

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "world/world_state.h"

namespace level_check {

struct Level {
    int64_t player_x = 0, player_y = 0, width = 0, height = 0, monsters = 0;
    std::vector<int64_t> cells;  // column by column, as in the file
    std::vector<int64_t> monster_x, monster_y;
    int64_t at(int64_t x, int64_t y) const { return cells[size_t((x - 1) * height + (y - 1))]; }
};

// Splits the text into number items exactly as the game's reader does. Blanks at the very
// end add no item.
inline std::vector<std::string> split_items(const std::string& text) {
    std::vector<std::string> items;
    ItemReader reader{text, 0};
    while (text.find_first_not_of(" \t", reader.pos) != std::string::npos)
        items.push_back(read_number_item_text(reader));
    return items;
}

// A plain decimal integer with an optional sign, within +-2^31.
inline bool parse_int(const std::string& s, int64_t& value) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return false;
    }
    value = negative ? -v : v;
    return true;
}

inline bool known_code(int64_t c) {
    return c == TILE_EMPTY || c == TILE_SAND || c == TILE_WALL1 || c == TILE_WALL2 ||
           (c >= TILE_STONE && c <= TILE_DYNAMITE) || (c >= TILE_APPLE && c <= TILE_SAND_FACE);
}
inline bool is_wall(int64_t c) {
    return c == TILE_WALL1 || c == TILE_WALL2;
}
// Everything from a stone up falls: stones, dynamite and the pickups.
inline bool is_heavy(int64_t c) {
    return c >= TILE_STONE;
}

inline std::string cell_name(int64_t x, int64_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// The view around the player's cell: columns x - 9 .. x + 10, rows y - 7 .. y + 6.
constexpr int64_t VIEW_LEFT = 9, VIEW_RIGHT = 10, VIEW_UP = 7, VIEW_DOWN = 6;

struct Options {
    bool frame = true;  // check that the view never leaves the level
};

// Every breach, one line each; empty when the level is clean.
inline std::vector<std::string> check_level(const std::string& text, const Options& options = {}) {
    std::vector<std::string> out;
    const std::vector<std::string> items = split_items(text);
    std::vector<int64_t> values(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].empty())
            out.push_back("item " + std::to_string(i + 1) +
                          " is empty (a stray comma or blank line), it reads as 0");
        else if (!parse_int(items[i], values[i]))
            out.push_back("item " + std::to_string(i + 1) + " is not a whole number: \"" +
                          items[i].substr(0, 20) + "\"");
    }
    if (values.size() < 5) {
        out.push_back("too few items: " + std::to_string(values.size()) +
                      ", the header alone needs 5");
        return out;
    }
    Level lv;
    lv.player_x = values[0];
    lv.player_y = values[1];
    lv.width = values[2];
    lv.height = values[3];
    lv.monsters = values[4];
    bool header_ok = true;
    const std::string grid_range = " outside 1.." + std::to_string(GRID_MAX);
    if (lv.width < 1 || lv.width > GRID_MAX) {
        out.push_back("width " + std::to_string(lv.width) + grid_range);
        header_ok = false;
    }
    if (lv.height < 1 || lv.height > GRID_MAX) {
        out.push_back("height " + std::to_string(lv.height) + grid_range);
        header_ok = false;
    }
    if (lv.monsters < 0 || lv.monsters > MONSTER_MAX) {
        out.push_back("monster count " + std::to_string(lv.monsters) + " outside 0.." +
                      std::to_string(MONSTER_MAX));
        header_ok = false;
    }
    if (!header_ok) return out;

    const size_t cell_count = size_t(lv.width * lv.height);
    const size_t expected = 5 + cell_count + 2 * size_t(lv.monsters);
    if (values.size() < expected) {
        out.push_back("too few items: " + std::to_string(values.size()) + ", expected " +
                      std::to_string(expected));
    } else if (values.size() > expected) {
        out.push_back("too many items: " + std::to_string(values.size()) + ", expected " +
                      std::to_string(expected));
    }
    // Missing items read as 0, as in the game.
    values.resize(std::max(values.size(), expected), 0);
    lv.cells.assign(values.begin() + 5, values.begin() + 5 + long(cell_count));
    for (int64_t k = 0; k < lv.monsters; ++k) {
        lv.monster_x.push_back(values[5 + cell_count + 2 * size_t(k)]);
        lv.monster_y.push_back(values[5 + cell_count + 2 * size_t(k) + 1]);
    }

    const int64_t w = lv.width, h = lv.height;
    auto inside = [&](int64_t x, int64_t y) { return x >= 1 && x <= w && y >= 1 && y <= h; };

    int64_t collectibles = 0;
    for (int64_t x = 1; x <= w; ++x)
        for (int64_t y = 1; y <= h; ++y) {
            const int64_t c = lv.at(x, y);
            if (!known_code(c))
                out.push_back(cell_name(x, y) + ": unknown tile code " + std::to_string(c));
            if (is_collectible(int32_t(c))) ++collectibles;  // beyond int32: unknown anyway
        }
    if (collectibles == 0) out.push_back("no collectible (" + std::to_string(TILE_APPLE) + ".." +
                                       std::to_string(TILE_EXTRA_LIFE) +
                                       "): the level ends at once");

    // Starts. A start outside the level takes no part in the fill below.
    std::vector<std::pair<int64_t, int64_t>> starts;
    if (!inside(lv.player_x, lv.player_y)) {
        out.push_back("player start " + cell_name(lv.player_x, lv.player_y) + " outside the level");
    } else {
        const int64_t c = lv.at(lv.player_x, lv.player_y);
        if (c >= TILE_WALL1)
            out.push_back("player start " + cell_name(lv.player_x, lv.player_y) +
                          " on a cell he cannot enter (code " + std::to_string(c) + ")");
        starts.push_back({lv.player_x, lv.player_y});
    }
    for (int64_t k = 0; k < lv.monsters; ++k) {
        const int64_t mx = lv.monster_x[size_t(k)], my = lv.monster_y[size_t(k)];
        const std::string who = "monster " + std::to_string(k + 1) + " start " + cell_name(mx, my);
        if (!inside(mx, my)) {
            out.push_back(who + " outside the level");
            continue;
        }
        if (lv.at(mx, my) != TILE_EMPTY)
            out.push_back(who + " not on an empty cell (code " + std::to_string(lv.at(mx, my)) +
                          ")");
        starts.push_back({mx, my});
    }

    // Walls that an explosion may clear: below a dynamite of the same column, above the last
    // two rows. Every explosion clears at most two cells below the dynamite's own, and a
    // dynamite reaches a wall only through the cells above it, so a wall is safe when more
    // walls lie between it and every dynamite above it than twice the dynamites above it.
    std::vector<char> breakable(cell_count, 0);
    for (int64_t x = 1; x <= w; ++x) {
        std::vector<int64_t> dynamite_rows;
        for (int64_t y = 1; y <= h; ++y) {
            if (lv.at(x, y) == TILE_DYNAMITE) dynamite_rows.push_back(y);
            if (!is_wall(lv.at(x, y)) || y > h - 2 || dynamite_rows.empty()) continue;
            const int64_t can_blow = 2 * int64_t(dynamite_rows.size());
            for (int64_t d : dynamite_rows) {
                int64_t walls = 0;
                for (int64_t r = d + 1; r <= y; ++r)
                    if (is_wall(lv.at(x, r))) ++walls;
                if (walls <= can_blow) {
                    breakable[size_t((x - 1) * h + (y - 1))] = 1;
                    break;
                }
            }
        }
    }
    auto passable = [&](int64_t x, int64_t y) {
        return !is_wall(lv.at(x, y)) || breakable[size_t((x - 1) * h + (y - 1))];
    };

    // Everything the player and the monsters may ever reach.
    std::vector<char> reached(cell_count, 0);
    std::vector<std::pair<int64_t, int64_t>> todo;
    for (const auto& s : starts) {
        const size_t i = size_t((s.first - 1) * h + (s.second - 1));
        if (!reached[i]) {
            reached[i] = 1;
            todo.push_back(s);
        }
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x == 1 || x == w || y == 1 || y == h) {
            out.push_back(cell_name(x, y) + ": opening to the edge of the grid");
            continue;  // the grid beyond is not the level's; one report per opening cell
        }
        const int64_t nx[4] = {x, x + 1, x, x - 1}, ny[4] = {y - 1, y, y + 1, y};
        for (int d = 0; d < 4; ++d) {
            if (!inside(nx[d], ny[d]) || !passable(nx[d], ny[d])) continue;
            const size_t i = size_t((nx[d] - 1) * h + (ny[d] - 1));
            if (!reached[i]) {
                reached[i] = 1;
                todo.push_back({nx[d], ny[d]});
            }
        }
    }

    // The frame: the player's own reach, each side reported once with its first cell.
    if (options.frame && inside(lv.player_x, lv.player_y)) {
        std::vector<char> mine(cell_count, 0);
        std::vector<std::pair<int64_t, int64_t>> more{{lv.player_x, lv.player_y}};
        mine[size_t((lv.player_x - 1) * h + (lv.player_y - 1))] = 1;
        struct Side {
            const char* name;
            int64_t cells = 0, x = 0, y = 0;
        } sides[4] = {{"left"}, {"right"}, {"top"}, {"bottom"}};
        while (!more.empty()) {
            const auto [x, y] = more.back();
            more.pop_back();
            const bool sees[4] = {x - VIEW_LEFT < 1, x + VIEW_RIGHT > w, y - VIEW_UP < 1,
                                  y + VIEW_DOWN > h};
            for (int s = 0; s < 4; ++s)
                if (sees[s] && (sides[s].cells++ == 0 || std::make_pair(x, y) < std::make_pair(
                                                                                   sides[s].x,
                                                                                   sides[s].y)))
                    sides[s].x = x, sides[s].y = y;
            const int64_t nx[4] = {x, x + 1, x, x - 1}, ny[4] = {y - 1, y, y + 1, y};
            for (int d = 0; d < 4; ++d) {
                if (!inside(nx[d], ny[d]) || !passable(nx[d], ny[d])) continue;
                const size_t i = size_t((nx[d] - 1) * h + (ny[d] - 1));
                if (!mine[i]) {
                    mine[i] = 1;
                    more.push_back({nx[d], ny[d]});
                }
            }
        }
        for (const Side& s : sides)
            if (s.cells > 0)
                out.push_back(cell_name(s.x, s.y) + ": reachable, but the view from it shows the "
                              "void beyond the level's " + s.name + " edge (" +
                              std::to_string(s.cells) + " such cells; the frame needs " +
                              std::to_string(VIEW_LEFT) + " columns left, " +
                              std::to_string(VIEW_RIGHT) + " right, " + std::to_string(VIEW_UP) +
                              " rows above, " + std::to_string(VIEW_DOWN) + " below)");
    }

    for (int64_t x = 1; x <= w; ++x) {
        int64_t lowest_heavy = 0;
        bool reachable = false;
        for (int64_t y = 1; y <= h; ++y) {
            if (is_heavy(lv.at(x, y))) lowest_heavy = y;
            if (reached[size_t((x - 1) * h + (y - 1))]) reachable = true;
        }
        if (lowest_heavy > 0) {
            bool held = false;
            for (int64_t y = lowest_heavy + 1; y <= h; ++y)
                if (lv.at(x, y) != TILE_EMPTY) held = true;
            if (!held)
                out.push_back(cell_name(x, lowest_heavy) +
                              ": nothing below this heavy object, it can fall out of the level");
        }
        if ((lowest_heavy > 0 || reachable) && !is_wall(lv.at(x, h)))
            out.push_back(cell_name(x, h) + ": floor is not a wall under a column with " +
                          (lowest_heavy > 0 ? "a heavy object" : "a reachable cell"));
    }
    return out;
}

}  // namespace level_check
