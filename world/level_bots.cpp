// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "world/level_bots.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "presentation/sprites.h"
#include "rules/monsters.h"
#include "world/level.h"
#include "world/play.h"
#include "world/world_state.h"

// Counts each kind of tile over the cells 1..width by 1..height only, so the border row and column
// are left out. Stones are every code from TILE_STONE up to, but not including, TILE_DYNAMITE, and
// codes of no listed kind are not counted. The monster figure is monster_count as loaded, whether
// or not a monster has since been crushed.
LevelCounts count_level_tiles() {
    LevelCounts c;
    c.width = level_width;
    c.height = level_height;
    for (int x = 1; x <= level_width; ++x)
        for (int y = 1; y <= level_height; ++y) {
            const int32_t t = grid_at(x, y);
            if (t == TILE_WALL1 || t == TILE_WALL2)
                ++c.walls;
            else if (t == TILE_SAND)
                ++c.sand;
            else if (t == TILE_EMPTY)
                ++c.empty;
            else if (t >= TILE_STONE && t < TILE_DYNAMITE)
                ++c.stones;
            else if (t == TILE_DYNAMITE)
                ++c.dynamite;
            else if (t == TILE_APPLE)
                ++c.apples;
            else if (t == TILE_BANANAS)
                ++c.bananas;
            else if (t == TILE_EXTRA_LIFE)
                ++c.lives;
            else if (t == TILE_SAND_FACE)
                ++c.faces;
        }
    c.monsters = monster_count;
    return c;
}

namespace {

// Direction d steps by (DX[d], DY[d]) and is taken with key KEYS[d]. Index 2 must stay "down",
// because ways() tests d == 2 for the heavy-object rule.
constexpr int DX[4] = {1, -1, 0, 0}, DY[4] = {0, 0, 1, -1};
constexpr int KEYS[4] = {SC_RIGHT, SC_LEFT, SC_DOWN, SC_UP};

bool enterable(int32_t c) {
    return c < TILE_WALL1 || is_pickup(c);
}

// Column-major with a stride of level_height + 2, so rows 0..level_height + 1 fit, border
// included; with a height of 10, cell (3, 5) is 3 * 12 + 5 = 41.
size_t cell_index(int x, int y) {
    return size_t(x) * size_t(level_height + 2) + size_t(y);
}

// Shortest ways from the player over cells he can enter and that are not `banned`: for
// every cell the direction by which it was entered (0..3), 4 for the player's cell, -1 for
// cells not reached. Never steps down from under a heavy object (the game refuses and drops
// it on him).
std::vector<signed char> ways(const std::vector<char>* banned) {
    // Sized for the border rectangle 0..width + 1 by 0..height + 1, the same rectangle that
    // cell_index and monster_cells use.
    std::vector<signed char> from(size_t(level_width + 2) * size_t(level_height + 2), -1);
    // A player outside that rectangle leaves every cell at -1, so every target is reported as not
    // reached.
    if (player_x < 0 || player_y < 0 || player_x > level_width + 1 || player_y > level_height + 1)
        return from;
    std::deque<std::pair<int, int>> todo{{player_x, player_y}};
    from[cell_index(player_x, player_y)] = 4;
    // Breadth first: the first time a cell is reached gives one of its shortest ways, and the
    // from[i] != -1 test keeps it from being overwritten later.
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop_front();
        for (int d = 0; d < 4; ++d) {
            const int nx = x + DX[d], ny = y + DY[d];
            if (nx < 1 || ny < 1 || nx > level_width || ny > level_height) continue;
            const size_t i = cell_index(nx, ny);
            if (from[i] != -1 || !enterable(grid_at(nx, ny))) continue;
            if (banned && (*banned)[i]) continue;
            // A step down from (x, y) is refused when (x, y - 1), the cell above the player's
            // current cell, holds a heavy object.
            if (d == 2 && is_heavy(grid_at(x, y - 1))) continue;
            from[i] = static_cast<signed char>(d);
            todo.push_back({nx, ny});
        }
    }
    return from;
}

// The first key on the way to (x, y); -1 when it was not reached, 0 on the player's cell.
int first_key_to(const std::vector<signed char>& from, int x, int y) {
    // Walks back along the stored directions until the previous cell is the player's, then returns
    // the key of that last step.
    if (from[cell_index(x, y)] < 0) return -1;
    if (x == player_x && y == player_y) return 0;
    for (;;) {
        const int d = from[cell_index(x, y)];
        if (x - DX[d] == player_x && y - DY[d] == player_y) return KEYS[d];
        x -= DX[d];
        y -= DY[d];
    }
}

// The first key towards the nearest collectible (by the length of the way), -1 if none.
int key_to_nearest() {
    const std::vector<signed char> from = ways(nullptr);
    int best = -1, best_length = 0;
    for (int x = 1; x <= level_width; ++x)
        for (int y = 1; y <= level_height; ++y) {
            if (!is_collectible(grid_at(x, y)) || from[cell_index(x, y)] < 0) continue;
            int length = 0;
            // The length of the way is counted by the same walk back. A strict < keeps the first
            // collectible found on ties, scanning column by column. A collectible on the player's
            // own cell yields 0, which means no key at all.
            for (int cx = x, cy = y; !(cx == player_x && cy == player_y); ++length) {
                const int d = from[cell_index(cx, cy)];
                cx -= DX[d];
                cy -= DY[d];
            }
            if (best < 0 || length < best_length) {
                best = first_key_to(from, x, y);
                best_length = length;
            }
        }
    return best;
}

// Live monsters' cells and their four neighbours.
std::vector<char> monster_cells() {
    // Crushed monsters are skipped, and cells outside the border rectangle are not marked.
    std::vector<char> banned(size_t(level_width + 2) * size_t(level_height + 2), 0);
    for (int i = 1; i <= monster_entries(); ++i) {
        if (monster_crushed(i)) continue;
        const int dx[5] = {0, 1, -1, 0, 0}, dy[5] = {0, 0, 0, 1, -1};
        for (int d = 0; d < 5; ++d) {
            const int x = monster_x[i] + dx[d], y = monster_y[i] + dy[d];
            if (x >= 0 && y >= 0 && x <= level_width + 1 && y <= level_height + 1)
                banned[cell_index(x, y)] = 1;
        }
    }
    return banned;
}

// The start of a game at level n, as the play loop does it, on simulated time.
void start_simulated_level(int n) {
    // Simulated time is switched on before the state is reset. `level` is set before load_level,
    // which turns 21 and above into 1.
    clock_simulate(BOT_CLOCK_STEP);
    world_state_reset();
    monsters_reset();
    input_release_all();
    key_queue_clear();
    input_mouse_position(400, 300);  // the pointer requests nothing
    level = n;
    score = 0;
    lives = START_LIVES;
    game_state = 0;
    load_level();
    clear_screen();
    draw_view();
    start_play_clocks();
}

}  // namespace

BotResult run_level_bot(int n, double limit, const std::function<int()>& policy) {
    start_simulated_level(n);
    const int start_level = level;
    int32_t best_lives = lives;
    int held = 0;
    float last_tick = anim_time;
    // Every exit from the loop sets the result, so this initial value is never returned as it
    // stands.
    BotResult result{BotEnd::out_of_time, 0.0};
    for (;;) {
        play_pass();
        const double now = clock_simulated_now();
        // Picking up an extra life raises best_lives, so only a loss below the highest count seen
        // so far counts as a death.
        if (game_state != 0 || lives < best_lives) {
            result = {BotEnd::died, now};
            break;
        }
        if (level != start_level) {
            result = {BotEnd::finished, now};
            break;
        }
        best_lives = lives;
        if (now > limit) {
            result = {BotEnd::out_of_time, now};
            break;
        }
        // The policy is asked only once per new anim_time tick; passes within the same tick just
        // idle.
        if (anim_time == last_tick) {
            play_idle();
            continue;
        }
        last_tick = anim_time;
        // The pass after the last pick-up moves on to the next level.
        const int key = collectibles_left < 1 ? 0 : policy();
        if (key < 0) {
            result = {BotEnd::stuck, now};
            break;
        }
        // A change of key releases the old one and presses the new one at the same simulated time,
        // 0.05 after the tick.
        if (key != held) {
            const double at = double(anim_time) + 0.05;
            if (held) clock_simulate_key(at, held, false);
            if (key) clock_simulate_key(at, key, true);
            held = key;
        }
        play_idle();
    }
    // Leaves real time, released keys and game_state 0 behind, whatever way the run ended.
    clock_simulate_end();
    input_release_all();
    game_state = 0;
    return result;
}

BotResult run_greedy_bot(int n, double limit) {
    return run_level_bot(n, limit, [] { return key_to_nearest(); });
}

// On the first call, the collectibles are shuffled once with Fisher-Yates from `seed`, so the same
// seed gives the same order. Later calls skip targets already picked up. The bot heads for the
// first remaining target it can reach while keeping off the monsters' cells and their neighbours.
BotResult run_aimless_bot(int n, double limit, uint32_t seed) {
    int waited = 0;
    std::vector<std::pair<int, int>> order;
    bool drawn = false;
    return run_level_bot(n, limit, [&]() -> int {
        if (!drawn) {
            for (int x = 1; x <= level_width; ++x)
                for (int y = 1; y <= level_height; ++y)
                    if (is_collectible(grid_at(x, y))) order.push_back({x, y});
            std::mt19937 rng(seed);  // the engine's output is fixed by the standard
            for (size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[size_t(rng() % i)]);
            drawn = true;
        }
        const std::vector<char> banned = monster_cells();
        const std::vector<signed char> from = ways(&banned);
        for (const auto& [tx, ty] : order) {
            if (!is_collectible(grid_at(tx, ty))) continue;
            const int key = first_key_to(from, tx, ty);
            // Only a real key counts; a target on the player's cell gives 0 and is passed over.
            if (key > 0) {
                waited = 0;
                return key;
            }
        }
        // Nothing within reach away from the monsters: wait, unless nothing is within reach.
        const std::vector<signed char> anywhere = ways(nullptr);
        bool any = false;
        for (const auto& [tx, ty] : order)
            if (is_collectible(grid_at(tx, ty)) && anywhere[cell_index(tx, ty)] >= 0) any = true;
        // The wait counter is reset whenever a move is found. The 31st wait in a row, or having no
        // collectible reachable even through the monsters, ends the run as stuck.
        if (!any || ++waited > 30) return -1;
        return 0;
    });
}

// Seconds are rounded to whole numbers, and out_of_time prints no time at all.
std::string bot_result_text(const BotResult& r) {
    char out[48];
    switch (r.end) {
        case BotEnd::finished:
            std::snprintf(out, sizeof out, "done %.0f s", r.seconds);
            break;
        case BotEnd::died:
            std::snprintf(out, sizeof out, "dies %.0f s", r.seconds);
            break;
        case BotEnd::stuck:
            std::snprintf(out, sizeof out, "stuck %.0f s", r.seconds);
            break;
        case BotEnd::out_of_time:
            std::snprintf(out, sizeof out, "no end");
            break;
    }
    return out;
}
