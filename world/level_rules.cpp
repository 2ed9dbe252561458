// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "world/level_rules.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "world/world_state.h"

namespace {

// A plain decimal integer with an optional sign, within +-2^31.
bool parse_int(const std::string& s, int64_t& value) {
    // A lone sign or an empty string is refused. The magnitude may reach 2^31 for either sign, so
    // "+2147483648" parses and is left for to_int32 to clamp.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // A sign with no digits after it, such as "-", ends here without touching `value`.
    if (i >= s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // The bound is checked after every digit, so v never grows past about 2.1e10 and cannot
        // overflow int64. For example, "2147483649" is refused at its last digit.
        if (v > 2147483648LL) return false;
    }
    value = negative ? -v : v;
    return true;
}

int32_t to_int32(int64_t v) {
    // Coordinates and codes are parsed into int64 but stored as int32. A value of 2^31 therefore
    // becomes INT32_MAX, and -2^31 stays as it is.
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool known_code(int64_t c) {
    // The accepted codes are the four single codes plus two closed ranges of named tiles. Any
    // other code, negative ones included, is reported as unknown_code.
    return c == TILE_EMPTY || c == TILE_SAND || c == TILE_WALL1 || c == TILE_WALL2 ||
           (c >= TILE_STONE && c <= TILE_DYNAMITE) || (c >= TILE_APPLE && c <= TILE_SAND_FACE);
}
bool is_wall(int64_t c) {
    return c == TILE_WALL1 || c == TILE_WALL2;
}

LevelBreach breach(LevelBreach::Kind kind, int64_t a = 0, int64_t b = 0) {
    LevelBreach r;
    r.kind = kind;
    r.a = a;
    r.b = b;
    return r;
}
LevelBreach cell_breach(LevelBreach::Kind kind, int64_t x, int64_t y, int64_t a = 0,
                        int64_t b = 0) {
    // has_cell tells level_breach_text's callers that x and y mean something. Breaches built with
    // breach() keep x and y at 0.
    LevelBreach r = breach(kind, a, b);
    r.has_cell = true;
    r.x = x;
    r.y = y;
    return r;
}

std::string cell_name(int64_t x, int64_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace

std::vector<std::string> level_text_items(const std::string& text) {
    std::vector<std::string> items;
    ItemReader reader{text, 0};
    // A run of blanks at the very end is not an item. Each read_number_item_text call must move
    // reader.pos past its item, or this loop would not end.
    while (text.find_first_not_of(" \t", reader.pos) != std::string::npos)
        items.push_back(read_number_item_text(reader));
    return items;
}

bool check_level_items(const std::string& text, LevelData& level, std::vector<LevelBreach>& out) {
    // One pass over the items, keeping the values of those the level needs (as many as the
    // header asks for, once it is read), so that a file of millions of items takes no more
    // memory than the largest level.
    std::vector<int64_t> values;
    // count numbers every item from 1. listed counts the bad items reported one by one, and
    // unlisted counts those beyond ITEM_BREACHES_LISTED.
    size_t count = 0, listed = 0, unlisted = 0;
    // At first only the five header items are kept. Once the header is known to be in range, keep
    // grows to the whole level. For example, w=3, h=2 and m=1 give 5 + 6 + 2 = 13 values.
    size_t keep = 5;
    ItemReader reader{text, 0};
    while (text.find_first_not_of(" \t", reader.pos) != std::string::npos) {
        const std::string item = read_number_item_text(reader);
        ++count;
        int64_t value = 0;
        const bool empty = item.empty();
        // A bad item is still pushed below with value 0, so every later item keeps its place in
        // `values`.
        if (empty || !parse_int(item, value)) {
            if (listed == ITEM_BREACHES_LISTED) {
                ++unlisted;
            } else {
                ++listed;
                LevelBreach b = breach(
                    empty ? LevelBreach::item_empty : LevelBreach::item_not_number, int64_t(count));
                // Only the first 20 characters of a bad item go into the report, however long the
                // item is.
                if (!empty) b.text = item.substr(0, 20);
                out.push_back(b);
            }
        }
        // Items beyond `keep` are counted but not stored. An out-of-range header therefore holds
        // memory to five values, and a valid one to the level's size.
        if (values.size() < keep) values.push_back(value);
        // At the fifth item `values` holds exactly the header, since keep is still 5. If the
        // header is out of range, keep never grows.
        if (count == 5) {
            const int64_t w = values[2], h = values[3], m = values[4];
            if (w >= 1 && w <= GRID_MAX && h >= 1 && h <= GRID_MAX && m >= 0 && m <= MONSTER_MAX)
                keep = size_t(5 + w * h + 2 * m);
        }
    }
    if (unlisted > 0) out.push_back(breach(LevelBreach::items_unlisted, int64_t(unlisted)));
    // This check must come before values[2..4] are read, because fewer than five items leave those
    // entries unset.
    if (count < 5) {
        out.push_back(breach(LevelBreach::header_too_short, int64_t(count)));
        return false;
    }
    // These are the same three header values as at count 5. They are checked again here so that
    // each bad one gets its own breach.
    const int64_t w = values[2], h = values[3], monsters = values[4];
    bool header_ok = true;
    if (w < 1 || w > GRID_MAX) {
        out.push_back(breach(LevelBreach::width_range, w));
        header_ok = false;
    }
    if (h < 1 || h > GRID_MAX) {
        out.push_back(breach(LevelBreach::height_range, h));
        header_ok = false;
    }
    if (monsters < 0 || monsters > MONSTER_MAX) {
        out.push_back(breach(LevelBreach::monsters_range, monsters));
        header_ok = false;
    }
    if (!header_ok) return false;

    // The header is now in range, so w*h is at most 550*550 = 302500, and `expected` cannot
    // overflow.
    const size_t cell_count = size_t(w * h);
    const size_t expected = 5 + cell_count + 2 * size_t(monsters);
    // Too many or too few items is reported, but the level is still built. It uses the first
    // `expected` items, padded with zeros.
    if (count < expected)
        out.push_back(breach(LevelBreach::too_few_items, int64_t(count), int64_t(expected)));
    else if (count > expected)
        out.push_back(breach(LevelBreach::too_many_items, int64_t(count), int64_t(expected)));
    // Missing items read as 0, as in the game.
    values.resize(std::max(values.size(), expected), 0);
    // The level is rebuilt from scratch, so nothing left in the caller's LevelData survives.
    level = LevelData();
    // Player and monster starts are not range-checked here. check_level_rules reports starts that
    // lie outside the level.
    level.player_x = to_int32(values[0]);
    level.player_y = to_int32(values[1]);
    level.level_width = int32_t(w);
    level.level_height = int32_t(h);
    level.cells.resize(cell_count);
    for (size_t i = 0; i < cell_count; ++i) level.cells[i] = to_int32(values[5 + i]);
    for (int64_t k = 0; k < monsters; ++k) {
        level.monster_x.push_back(to_int32(values[5 + cell_count + 2 * size_t(k)]));
        level.monster_y.push_back(to_int32(values[5 + cell_count + 2 * size_t(k) + 1]));
    }
    return true;
}

std::vector<LevelBreach> check_level_rules(const LevelData& lv, const LevelRuleOptions& options) {
    std::vector<LevelBreach> out;
    const int64_t w = lv.level_width, h = lv.level_height;
    if (w < 1 || w > GRID_MAX) out.push_back(breach(LevelBreach::width_range, w));
    if (h < 1 || h > GRID_MAX) out.push_back(breach(LevelBreach::height_range, h));
    // Every later step indexes w*h cells, so a bad size stops the checks with only the size
    // breaches.
    if (!out.empty()) return out;
    auto inside = [&](int64_t x, int64_t y) { return lv.inside(x, y); };
    // Cells are indexed column-major from 1. With h=4, cell (2,3) is index 1*4 + 2 = 6.
    auto index = [&](int64_t x, int64_t y) { return size_t((x - 1) * h + (y - 1)); };
    const size_t cell_count = size_t(w * h);

    int64_t collectibles = 0;
    for (int64_t x = 1; x <= w; ++x)
        for (int64_t y = 1; y <= h; ++y) {
            const int32_t c = lv.at(x, y);
            // Each unknown cell gets its own breach, with the code in a.
            if (!known_code(c)) out.push_back(cell_breach(LevelBreach::unknown_code, x, y, c));
            if (is_collectible(c)) ++collectibles;
        }
    if (collectibles == 0) out.push_back(breach(LevelBreach::no_collectible));

    // Starts. A start outside the level takes no part in the fill below.
    std::vector<std::pair<int64_t, int64_t>> starts;
    if (!inside(lv.player_x, lv.player_y)) {
        out.push_back(cell_breach(LevelBreach::player_outside, lv.player_x, lv.player_y));
    } else {
        const int32_t c = lv.at(lv.player_x, lv.player_y);
        // Any code from the first wall code upwards blocks the player's start. Even so, the start
        // still seeds the fill below.
        if (c >= TILE_WALL1)
            out.push_back(cell_breach(LevelBreach::player_blocked, lv.player_x, lv.player_y, c));
        starts.push_back({lv.player_x, lv.player_y});
    }
    // An unpaired coordinate in the longer of the two monster vectors is ignored.
    const size_t monsters = std::min(lv.monster_x.size(), lv.monster_y.size());
    for (size_t k = 0; k < monsters; ++k) {
        const int64_t mx = lv.monster_x[k], my = lv.monster_y[k];
        if (!inside(mx, my)) {
            // Monsters are numbered from 1 in reports. A start outside the level is not added to
            // the fill.
            out.push_back(cell_breach(LevelBreach::monster_outside, mx, my, int64_t(k + 1)));
            continue;
        }
        // A monster on a non-empty cell is reported but still spreads the fill from there.
        if (lv.at(mx, my) != TILE_EMPTY)
            out.push_back(
                cell_breach(LevelBreach::monster_not_empty, mx, my, int64_t(k + 1), lv.at(mx, my)));
        starts.push_back({mx, my});
    }

    // Walls that an explosion may clear: below a dynamite of the same column, above the last
    // two rows. Every explosion clears at most two cells below the dynamite's own, and a
    // dynamite reaches a wall only through the cells above it, so a wall is safe when more
    // walls lie between it and every dynamite above it than twice the dynamites above it.
    // The lowest dynamite above a wall has the fewest walls between, so it alone decides.
    std::vector<char> breakable(cell_count, 0);
    for (int64_t x = 1; x <= w; ++x) {
        // dynamites counts the dynamites at or above the current row in this column.
        // walls_since_lowest counts the walls from the lowest of them down to this row.
        int64_t dynamites = 0, walls_since_lowest = 0;
        for (int64_t y = 1; y <= h; ++y) {
            const int32_t c = lv.at(x, y);
            if (c == TILE_DYNAMITE) {
                ++dynamites;
                walls_since_lowest = 0;
            }
            if (!is_wall(c)) continue;
            ++walls_since_lowest;
            // Walls in the last two rows, and walls with no dynamite above them, always stay
            // solid.
            if (y > h - 2 || dynamites == 0) continue;
            // For example, one dynamite three rows above two walls makes the first two walls
            // breakable (1 ≤ 2 and 2 ≤ 2). A third wall below them, with 3 > 2, stays solid.
            if (walls_since_lowest <= 2 * dynamites) breakable[index(x, y)] = 1;
        }
    }
    auto passable = [&](int64_t x, int64_t y) {
        // Every code that is not a wall counts as open, including unknown codes, sand, stones and
        // collectibles.
        return !is_wall(lv.at(x, y)) || breakable[index(x, y)];
    };
    // The four neighbours, in order: above, right, below and left.
    const int64_t nx[4] = {0, 1, 0, -1}, ny[4] = {-1, 0, 1, 0};

    // Everything the player and the monsters may ever reach.
    std::vector<char> reached(cell_count, 0);
    std::vector<std::pair<int64_t, int64_t>> todo;
    // A monster standing on the player's cell, or two monsters on one cell, add only one start.
    for (const auto& s : starts) {
        const size_t i = index(s.first, s.second);
        if (!reached[i]) {
            reached[i] = 1;
            todo.push_back(s);
        }
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        // Each cell is pushed at most once, so each reached border cell gives exactly one opening
        // breach. Border cells are not expanded further.
        if (x == 1 || x == w || y == 1 || y == h) {
            out.push_back(cell_breach(LevelBreach::opening, x, y));
            continue;  // the grid beyond is not the level's; one report per opening cell
        }
        for (int d = 0; d < 4; ++d) {
            const int64_t ax = x + nx[d], ay = y + ny[d];
            if (!inside(ax, ay) || !passable(ax, ay)) continue;
            const size_t i = index(ax, ay);
            if (!reached[i]) {
                reached[i] = 1;
                todo.push_back({ax, ay});
            }
        }
    }

    // The frame: the player's own reach, each side reported once with its first cell.
    if (options.frame && inside(lv.player_x, lv.player_y)) {
        // This fill runs from the player alone and, unlike the one above, also expands border
        // cells. Its reach can therefore run along the edge.
        std::vector<char> mine(cell_count, 0);
        std::vector<std::pair<int64_t, int64_t>> more{{lv.player_x, lv.player_y}};
        mine[index(lv.player_x, lv.player_y)] = 1;
        struct Side {
            int64_t cells = 0, x = 0, y = 0;
        } sides[4];
        while (!more.empty()) {
            const auto [x, y] = more.back();
            more.pop_back();
            // For example, a player cell at x=5 sees beyond the left edge, because 5 - 9 = -4 < 1.
            // In a level of width 30, a cell at x=21 sees beyond the right edge, because 21 + 10 =
            // 31 > 30.
            const bool sees[4] = {x - FRAME_LEFT<1, x + FRAME_RIGHT> w,
                                  y - FRAME_UP<1, y + FRAME_DOWN> h};
            // Each side keeps the smallest (x, y) pair among its cells, so the leftmost column
            // wins first and then the topmost row. The first cell of a side is always taken.
            for (int s = 0; s < 4; ++s)
                if (sees[s] && (sides[s].cells++ == 0 ||
                                std::make_pair(x, y) < std::make_pair(sides[s].x, sides[s].y)))
                    sides[s].x = x, sides[s].y = y;
            for (int d = 0; d < 4; ++d) {
                const int64_t ax = x + nx[d], ay = y + ny[d];
                if (!inside(ax, ay) || !passable(ax, ay)) continue;
                const size_t i = index(ax, ay);
                if (!mine[i]) {
                    mine[i] = 1;
                    more.push_back({ax, ay});
                }
            }
        }
        // At most four frame breaches are produced. a is the side index in SIDES order, and b is
        // how many reachable cells see past that side.
        for (int s = 0; s < 4; ++s)
            if (sides[s].cells > 0)
                out.push_back(
                    cell_breach(LevelBreach::frame, sides[s].x, sides[s].y, s, sides[s].cells));
    }

    for (int64_t x = 1; x <= w; ++x) {
        // Rows start at 1, so lowest_heavy = 0 means the column holds no heavy object. `reachable`
        // uses the fill from the player and every monster.
        int64_t lowest_heavy = 0;
        bool reachable = false;
        for (int64_t y = 1; y <= h; ++y) {
            if (is_heavy(lv.at(x, y))) lowest_heavy = y;
            if (reached[index(x, y)]) reachable = true;
        }
        if (lowest_heavy > 0) {
            // Any non-empty cell anywhere below the lowest heavy object counts as holding it. If
            // that object is itself in row h, nothing lies below, and falls_out is reported.
            bool held = false;
            for (int64_t y = lowest_heavy + 1; y <= h; ++y)
                if (lv.at(x, y) != TILE_EMPTY) held = true;
            if (!held) out.push_back(cell_breach(LevelBreach::falls_out, x, lowest_heavy));
        }
        // Each column gives at most one floor breach. floor_heavy is used whenever the column has
        // a heavy object, even if it also has a reachable cell.
        if ((lowest_heavy > 0 || reachable) && !is_wall(lv.at(x, h)))
            out.push_back(cell_breach(
                lowest_heavy > 0 ? LevelBreach::floor_heavy : LevelBreach::floor_reachable, x, h));
    }
    return out;
}

std::vector<LevelBreach> check_level_text(const std::string& text,
                                          const LevelRuleOptions& options) {
    std::vector<LevelBreach> out;
    LevelData level;
    // The rules run whenever the header is in range, even with too few or too many items. Text
    // breaches come first, then rule breaches.
    if (!check_level_items(text, level, out)) return out;
    const std::vector<LevelBreach> rules = check_level_rules(level, options);
    out.insert(out.end(), rules.begin(), rules.end());
    return out;
}

std::string level_breach_text(const LevelBreach& b) {
    using K = LevelBreach;
    // For breaches without a cell, x and y are 0, so `cell` reads "(0,0)". Only the cases that
    // have a cell use it.
    const std::string cell = cell_name(b.x, b.y);
    const std::string grid_range = " outside 1.." + std::to_string(GRID_MAX);
    static const char* const SIDES[4] = {"left", "right", "top", "bottom"};
    switch (b.kind) {
        case K::item_empty:
            return "item " + std::to_string(b.a) +
                   " is empty (a stray comma or blank line), it reads as 0";
        case K::item_not_number:
            return "item " + std::to_string(b.a) + " is not a whole number: \"" + b.text + "\"";
        case K::items_unlisted:
            return "and " + std::to_string(b.a) + " more items that are empty or not whole numbers";
        case K::header_too_short:
            return "too few items: " + std::to_string(b.a) + ", the header alone needs 5";
        case K::width_range:
            return "width " + std::to_string(b.a) + grid_range;
        case K::height_range:
            return "height " + std::to_string(b.a) + grid_range;
        case K::monsters_range:
            return "monster count " + std::to_string(b.a) + " outside 0.." +
                   std::to_string(MONSTER_MAX);
        case K::too_few_items:
            return "too few items: " + std::to_string(b.a) + ", expected " + std::to_string(b.b);
        case K::too_many_items:
            return "too many items: " + std::to_string(b.a) + ", expected " + std::to_string(b.b);
        case K::unknown_code:
            return cell + ": unknown tile code " + std::to_string(b.a);
        case K::no_collectible:
            return "no collectible (" + std::to_string(TILE_APPLE) + ".." +
                   std::to_string(TILE_EXTRA_LIFE) + "): the level ends at once";
        case K::player_outside:
            return "player start " + cell + " outside the level";
        case K::player_blocked:
            return "player start " + cell + " on a cell he cannot enter (code " +
                   std::to_string(b.a) + ")";
        case K::monster_outside:
            return "monster " + std::to_string(b.a) + " start " + cell + " outside the level";
        case K::monster_not_empty:
            return "monster " + std::to_string(b.a) + " start " + cell +
                   " not on an empty cell (code " + std::to_string(b.b) + ")";
        case K::opening:
            return cell + ": opening to the edge of the grid";
        case K::frame:
            // Masking with 3 keeps any value of a inside the four entries of SIDES.
            return cell + ": reachable, but the view from it shows the void beyond the level's " +
                   SIDES[b.a & 3] + " edge (" + std::to_string(b.b) +
                   " such cells; the frame needs " + std::to_string(FRAME_LEFT) +
                   " columns left, " + std::to_string(FRAME_RIGHT) + " right, " +
                   std::to_string(FRAME_UP) + " rows above, " + std::to_string(FRAME_DOWN) +
                   " below)";
        case K::falls_out:
            return cell + ": nothing below this heavy object, it can fall out of the level";
        case K::floor_heavy:
            return cell + ": floor is not a wall under a column with a heavy object";
        case K::floor_reachable:
            return cell + ": floor is not a wall under a column with a reachable cell";
    }
    // Reached only for a kind value outside the enum, which yields just the cell's name.
    return cell;
}
