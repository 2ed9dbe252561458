// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Records a level's solution: plays a move list through the real play loop on the fake host,
// one input tick at a time, and writes the keys it held as timed holds.
//
//   solve_level N [ROOT]   reads ROOT/solutions/lNN.moves, writes ROOT/solutions/lNN.txt
//
// Move list tokens (separated by blanks or line ends; ';' starts a comment):
//   R L U D   hold that arrow for one tick; R3 = three ticks
//   W5        five ticks without a key
//   Gx,y      walk to cell (x, y) on a safe path (recomputed every tick)
//   Qx,y      wait without a key until no live monster stands in column x above row y
//             (the monster in a shaft has gone down, so the stone over it is safe to drop)
//   Kx,y      wait without a key until a live monster stands in column x below row y (a
//             monster has come under the stone that hangs over its cave)
//   A         walk to the nearest collectible that can be reached safely; A* repeats that
//             until none is left that can
// A safe path never digs next to a live monster's empty cells, never steps under a run of
// heavy objects holding dynamite, never steps down from under a heavy object and never
// walks into a cell under a heavy object that it could only leave downwards.
//
// On failure it prints the player's state, the monsters, the collectibles left and the grid
// around the player. With SOLVE_TRACE set it prints the player's cell after every tick, for
// the recording ("rec") and for the check's replay of it ("rep"), to find where the two part.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/solution_lib.h"

namespace {

struct Token {
    char kind;  // R L U D W G Q K A
    int count;  // ticks for R L U D W; for A: 1, or -1 for A*
    int x, y;   // G
};

bool parse_moves(const std::string& text, std::vector<Token>& out) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t semi = line.find(';');
        if (semi != std::string::npos) line.resize(semi);
        std::istringstream words(line);
        std::string w;
        while (words >> w) {
            Token t{w[0], 1, 0, 0};
            const std::string rest = w.substr(1);
            if (t.kind == 'G' || t.kind == 'Q' || t.kind == 'K') {
                if (std::sscanf(rest.c_str(), "%d,%d", &t.x, &t.y) != 2) return false;
            } else if (t.kind == 'A') {
                t.count = rest == "*" ? -1 : 1;
            } else if (std::string("RLUDW").find(t.kind) != std::string::npos) {
                if (!rest.empty()) t.count = std::atoi(rest.c_str());
                if (t.count < 1) return false;
            } else {
                return false;
            }
            out.push_back(t);
        }
    }
    return true;
}

bool heavy(int32_t c) {
    return c >= TILE_STONE;
}
bool enterable(int32_t c) {
    return c < TILE_WALL1 || is_collectible(c);
}

// Cells a live monster can reach through empty cells (zone), and the cells that would open
// to them: their neighbours, and the cells under a run of heavy objects that stands right
// under a zone cell (stepping out from under the run drops it and lets the monster down).
std::vector<char> monster_danger() {
    std::vector<char> zone(size_t(GRID_SIZE) * GRID_SIZE, 0), danger(zone.size(), 0);
    std::vector<std::pair<int, int>> todo;
    for (int i = 1; i <= monster_count && i < MONSTER_SLOTS; ++i) {
        if (monster_x[i] <= 0 || monster_y[i] <= 0) continue;
        todo.push_back({monster_x[i], monster_y[i]});
        zone[size_t(monster_x[i]) * GRID_SIZE + size_t(monster_y[i])] = 1;
    }
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            if (grid_at(nx, ny) > 0) continue;  // off the grid it reads TILE_OUTSIDE
            if (nx == player_x && ny == player_y) continue;
            char& z = zone[size_t(nx) * GRID_SIZE + size_t(ny)];
            if (!z) {
                z = 1;
                todo.push_back({nx, ny});
            }
        }
    }
    for (int x = 1; x < GRID_MAX; ++x)
        for (int y = 1; y < GRID_MAX; ++y) {
            int top = y - 1;
            while (top > 0 && heavy(grid_at(x, top))) --top;
            if (top < y - 1 && zone[size_t(x) * GRID_SIZE + size_t(top)])
                danger[size_t(x) * GRID_SIZE + size_t(y)] = 1;
        }
    for (int x = 1; x < GRID_MAX; ++x)
        for (int y = 1; y < GRID_MAX; ++y)
            if (zone[size_t(x) * GRID_SIZE + size_t(y)]) {
                danger[size_t(x) * GRID_SIZE + size_t(y)] = 1;
                danger[size_t(x + 1) * GRID_SIZE + size_t(y)] = 1;
                danger[size_t(x - 1) * GRID_SIZE + size_t(y)] = 1;
                danger[size_t(x) * GRID_SIZE + size_t(y + 1)] = 1;
                danger[size_t(x) * GRID_SIZE + size_t(y - 1)] = 1;
            }
    return danger;
}

bool under_dynamite(int x, int y) {
    for (int r = y - 1; r >= 0 && heavy(grid_at(x, r)); --r)
        if (grid_at(x, r) == TILE_DYNAMITE) return true;
    return false;
}

// The first step (scan code) of a safe path from the player to the nearest goal cell; 0 when
// the player stands on a goal, -1 when no goal can be reached.
template <typename Goal>
int first_step(Goal goal) {
    if (goal(player_x, player_y)) return 0;
    const std::vector<char> danger = monster_danger();
    auto idx = [](int x, int y) { return size_t(x) * GRID_SIZE + size_t(y); };
    std::vector<int> from(size_t(GRID_SIZE) * GRID_SIZE, -1);
    std::deque<std::pair<int, int>> todo{{player_x, player_y}};
    from[idx(player_x, player_y)] = 4;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};  // right left down up
    const int keys[4] = {SC_RIGHT, SC_LEFT, SC_DOWN, SC_UP};
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop_front();
        if (goal(x, y) && !(x == player_x && y == player_y)) {
            // walk back to the first step
            int cx = x, cy = y;
            while (true) {
                const int d = from[idx(cx, cy)];
                const int px = cx - dx[d], py = cy - dy[d];
                if (px == player_x && py == player_y) return keys[d];
                cx = px;
                cy = py;
            }
        }
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            if (nx < 1 || ny < 1 || nx >= GRID_MAX || ny >= GRID_MAX) continue;
            if (from[idx(nx, ny)] != -1) continue;
            if (!enterable(grid_at(nx, ny)) || danger[idx(nx, ny)]) continue;
            if (under_dynamite(nx, ny) && !goal(nx, ny)) continue;
            if (d == 2 && heavy(grid_at(x, y - 1))) continue;  // down from under a heavy object
            // (A collectible overhead is a way out too: up into it.)
            if (heavy(grid_at(nx, ny - 1)) && !is_collectible(grid_at(nx, ny - 1))) {
                // Under a heavy object the way out is sideways: onward, or back if nothing
                // falls into the cell left behind.
                bool out = false;
                if (d <= 1) {
                    out = enterable(grid_at(nx + dx[d], ny)) || !heavy(grid_at(x, y - 1));
                } else if (d == 3) {
                    out = enterable(grid_at(nx - 1, ny)) || enterable(grid_at(nx + 1, ny));
                }
                if (!out) continue;
            }
            from[idx(nx, ny)] = d;
            todo.push_back({nx, ny});
        }
    }
    return -1;
}

// A cell of the map that dump_state prints.
char tile_char(int32_t code) {
    switch (code) {
        case TILE_EMPTY:
            return ' ';
        case TILE_SAND:
            return '.';
        case TILE_WALL1:
            return '#';
        case TILE_WALL2:
            return '=';
        case TILE_STONE:
        case TILE_STONE2:
        case TILE_STONE3:
        case TILE_STONE4:
        case TILE_STONE5:
        case TILE_STONE6:
            return 'O';
        case TILE_DYNAMITE:
            return 'D';
        case TILE_APPLE:
            return 'a';
        case TILE_BANANAS:
            return 'b';
        case TILE_EXTRA_LIFE:
            return '+';
        case TILE_SAND_FACE:
            return 'F';
        case TILE_OUTSIDE:
            return '~';
    }
    return '?';
}

void dump_state(FILE* f) {
    std::fprintf(f, "player (%d,%d) level %d score %d lives %d left %d state %d\n", player_x,
                 player_y, level, score, lives, collectibles_left, game_state);
    for (int i = 1; i <= monster_count && i < MONSTER_SLOTS; ++i)
        std::fprintf(f, "monster %d at (%d,%d)\n", i, monster_x[i], monster_y[i]);
    for (int x = 1; x <= level_width && x < GRID_MAX; ++x)
        for (int y = 1; y <= level_height && y < GRID_MAX; ++y)
            if (is_collectible(grid_at(x, y)))
                std::fprintf(f, "collectible %d at (%d,%d)\n", grid_at(x, y), x, y);
    for (int y = player_y - 8; y <= player_y + 8; ++y) {
        std::string row;
        for (int x = player_x - 20; x <= player_x + 20; ++x) {
            bool monster = false;
            for (int i = 1; i <= monster_count && i < MONSTER_SLOTS; ++i)
                if (monster_x[i] == x && monster_y[i] == y) monster = true;
            char ch = tile_char(grid_at(x, y));
            if (monster) ch = 'M';
            if (x == player_x && y == player_y) ch = 'P';
            row += ch;
        }
        std::fprintf(f, "%4d %s\n", y, row.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: solve_level N [ROOT]\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    const std::string root = argc > 2 ? argv[2] : ".";
    char name[32];
    std::snprintf(name, sizeof name, "l%02d", n);
    const std::string moves_path = root + "/solutions/" + name + ".moves";
    const std::string out_path = root + "/solutions/" + name + ".txt";
    std::vector<Token> tokens;
    {
        std::ifstream in(moves_path);
        std::stringstream s;
        s << in.rdbuf();
        if (!in || !parse_moves(s.str(), tokens)) {
            std::fprintf(stderr, "%s: cannot read the move list\n", moves_path.c_str());
            return 2;
        }
    }

    const bool trace = std::getenv("SOLVE_TRACE") != nullptr;
    solution::start_level(n, root);
    solution::Watch watch;
    watch.begin();
    std::vector<solution::Hold> holds;
    int held = 0;  // key held now, 0 for none
    double held_since = 0.0;
    size_t next = 0;
    int remaining = tokens.empty() ? 0 : tokens[0].count;
    solution::Outcome outcome = solution::Outcome::running;
    std::string failure;
    int ticks = 0;
    int done_ticks = 0;
    int pending = -1;
    int waited = 0;  // a key decided but held back for a tick

    // The key for the coming tick, from the move list and the state after the last one.
    auto decide = [&]() -> int {
        while (next < tokens.size()) {
            const Token& t = tokens[next];
            auto advance = [&] {
                ++next;
                if (next < tokens.size()) remaining = tokens[next].count;
            };
            if (t.kind == 'G') {
                const int step = first_step([&](int x, int y) { return x == t.x && y == t.y; });
                if (step == 0) {
                    advance();
                    continue;
                }
                if (step < 0) {
                    failure =
                        "no safe way to (" + std::to_string(t.x) + "," + std::to_string(t.y) + ")";
                    return -1;
                }
                return step;
            }
            if (t.kind == 'Q') {
                bool near = false;
                for (int i = 1; i <= monster_count && i < MONSTER_SLOTS; ++i)
                    if (monster_x[i] == t.x && monster_y[i] > 0 && monster_y[i] < t.y) near = true;
                if (!near) {
                    advance();
                    continue;
                }
                if (++waited > 300) {
                    failure = "the monster never went down";
                    return -1;
                }
                return 0;
            }
            if (t.kind == 'K') {
                bool under = false;
                for (int i = 1; i <= monster_count && i < MONSTER_SLOTS; ++i)
                    if (monster_x[i] == t.x && monster_y[i] > t.y) under = true;
                if (under) {
                    waited = 0;
                    advance();
                    continue;
                }
                if (++waited > 600) {
                    failure = "no monster came under the stone";
                    return -1;
                }
                return 0;
            }
            if (t.kind == 'A') {
                const int step = first_step([](int x, int y) {
                    return is_collectible(grid_at(x, y)) && !(x == player_x && y == player_y);
                });
                if (step <= 0) {
                    if (t.count == 1 && step < 0) {
                        failure = "no collectible within safe reach";
                        return -1;
                    }
                    advance();
                    continue;
                }
                if (t.count == 1) advance();
                return step;
            }
            // R L U D W
            if (remaining <= 0) {
                advance();
                continue;
            }
            --remaining;
            const int key = t.kind == 'R'   ? SC_RIGHT
                            : t.kind == 'L' ? SC_LEFT
                            : t.kind == 'U' ? SC_UP
                            : t.kind == 'D' ? SC_DOWN
                                            : 0;
            if (remaining <= 0) advance();
            return key;
        }
        // The list is done: wait a moment for the play loop to see the level complete.
        if (collectibles_left < 1 && ticks < done_ticks + 20) return 0;
        if (done_ticks == 0) {
            done_ticks = ticks;
            if (collectibles_left < 1) return 0;
        }
        failure = "move list ended before the level was complete";
        return -1;
    };

    auto set_key = [&](int key, double at) {
        if (key == held) return;
        if (held) {
            fake_host::key_release(at, held);
            holds.push_back({held, held_since, at});
        }
        if (key) fake_host::key_press(at, key);
        held = key;
        held_since = at;
    };

    try {
        // Keys change halfway between ticks, so that the replay does not depend on a few
        // microseconds either way.
        float last_tick = anim_time;
        int key = decide();
        if (key < 0) goto done;
        set_key(key, fake_host::now() + 0.01);
        int still = 0;
        double before = fake_host::now();
        while (still < 1000) {
            play_pass();
            still = fake_host::now() == before ? still + 1 : 0;
            before = fake_host::now();
            outcome = watch.after_pass();
            if (outcome != solution::Outcome::running) break;
            if (anim_time != last_tick) {
                last_tick = anim_time;
                ++ticks;
                if (trace)
                    std::fprintf(stderr, "rec %d %.5f %d %d\n", ticks, anim_time, player_x,
                                 player_y);
                const double change = double(anim_time) + 0.05;
                if (pending >= 0) {
                    key = pending;
                    pending = -1;
                } else {
                    key = decide();
                    if (key < 0) break;
                    // A tick that ran a fall or an explosion ends after the moment at which
                    // keys change; a key pressed then could still be read by that tick. So
                    // such a tick is followed by one without a key before another key.
                    if (fake_host::now() > change - 0.02 && held != 0 && key != held) {
                        pending = key;
                        key = 0;
                    }
                }
                set_key(key, change);
            }
        }
        if (still >= 1000) failure = "the play loop does not read the clock";
    } catch (const fake_host::TimeLimitReached&) {
        outcome = watch.after_pass() == solution::Outcome::life_lost ? solution::Outcome::life_lost
                                                                     : solution::Outcome::timed_out;
    }
done:
    if (held) holds.push_back({held, held_since, fake_host::now() + 0.05});
    if (outcome != solution::Outcome::completed) {
        std::fprintf(
            stderr, "%s: %s after %d ticks at %.2f s: %s\n", name,
            outcome == solution::Outcome::running ? "stopped" : solution::outcome_name(outcome),
            ticks, fake_host::now(), failure.c_str());
        dump_state(stderr);
        return 1;
    }
    std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
    out << "# " << name << ": held keys, press and release in virtual seconds\n"
        << solution::format_holds(holds);
    std::printf("%s: completed in %.1f s (%d ticks), score %d, lives %d, %zu holds\n", name,
                fake_host::now(), ticks, score, lives, holds.size());
    // Check that the recording replays the same way.
    std::function<void(int)> trace_replay;
    if (trace)
        trace_replay = [](int tick) {
            std::fprintf(stderr, "rep %d %.5f %d %d\n", tick, anim_time, player_x, player_y);
        };
    const solution::Outcome again =
        solution::replay(n, root, holds, solution::REPLAY_GRACE, trace_replay);
    if (again != solution::Outcome::completed) {
        std::fprintf(stderr, "%s: replay of the recording: %s\n", name,
                     solution::outcome_name(again));
        return 1;
    }
    return 0;
}
