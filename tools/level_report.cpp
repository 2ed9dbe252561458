// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level report: what each level holds, what its recorded solution does, and how two
// simple bots fare on it, all played through the real rules: the recorded solution on the
// fake host, the bots on simulated time (world/level_bots.h, the editor's report uses them
// too).
//
//   level_report [--check] [--markdown] [ROOT] [N...]
//
// For every level (or the levels N given): the counts of each tile and of the monsters; the
// recorded solution's steps and game seconds, its deliberate drops (steps that brought
// something down), the landings, explosions and crushed monsters in its replay and the time
// it spends within 3 cells (in both directions) of a live monster; the greedy bot's result
// (it always walks to the nearest collectible); and the aimless bot's finishing rate over
// AIMLESS_RUNS fixed seeds (it takes the collectibles in a random order and keeps out of the
// cells next to a monster). --markdown prints the table that levels/README.md holds.
//
// --check also tests the rules the set is built to (see check_rules) and exits 1 naming
// the level and the figure of every rule that is broken.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "presentation/sound_effects.h"
#include "rules/falling.h"
#include "tools/solution_lib.h"
#include "world/level_bots.h"

namespace {

// Landings and explosions, counted where the rules announce them: the landing sound is asked
// for after every landed object, the explosion sound after every explosion. The link wraps
// both (see CMakeLists.txt), so every request is seen, also those the rate limit drops.
struct Events {
    int64_t landings = 0, apple_landings = 0, explosions = 0;
};
Events events;

}  // namespace

extern "C" void __real__Z9play_pingv();
extern "C" void __real__Z14play_explosionv();
extern "C" void __wrap__Z9play_pingv() {
    ++events.landings;
    if (grid_at(fall_column, fall_row) == TILE_APPLE) ++events.apple_landings;
    __real__Z9play_pingv();
}
extern "C" void __wrap__Z14play_explosionv() {
    ++events.explosions;
    __real__Z14play_explosionv();
}

namespace {

constexpr double NEAR_DISTANCE = 3;
constexpr double TICK = 0.1;

using Counts = LevelCounts;

Counts count_tiles() {
    return count_level_tiles();
}

int live_monsters() {
    int n = 0;
    for (int i = 1; i <= monster_entries(); ++i)
        if (!monster_crushed(i)) ++n;
    return n;
}

bool near_live_monster() {
    for (int i = 1; i <= monster_entries(); ++i)
        if (!monster_crushed(i) && std::abs(monster_x[i] - player_x) <= NEAR_DISTANCE &&
            std::abs(monster_y[i] - player_y) <= NEAR_DISTANCE)
            return true;
    return false;
}

// What the replay of the recorded solution shows.
struct Route {
    bool ok = false;
    std::string outcome;
    int steps = 0;
    double seconds = 0;
    int drops = 0;
    int64_t landings = 0, apple_landings = 0, explosions = 0;
    int crushed = 0;
    double near = 0;
};

Route replay_route(int n, const std::string& root) {
    Route r;
    char name[40];
    std::snprintf(name, sizeof name, "/solutions/l%02d.txt", n);
    std::vector<solution::Hold> holds;
    std::string error;
    const std::string text = read_file(root + name);
    if (text.empty() || !solution::parse_holds(text, holds, error)) {
        r.outcome = "no recording";
        return r;
    }
    events = Events{};
    int px = 0, py = 0, monsters = 0;
    int64_t landings_seen = 0;
    bool first = true;
    const solution::Outcome o = solution::replay(n, root, holds, solution::REPLAY_GRACE, [&](int) {
        if (first) {
            px = player_x, py = player_y, monsters = live_monsters();
            first = false;
        }
        r.steps += std::abs(player_x - px) + std::abs(player_y - py);
        px = player_x, py = player_y;
        if (events.landings > landings_seen) ++r.drops;
        landings_seen = events.landings;
        r.crushed = std::max(r.crushed, monsters - live_monsters());
        if (near_live_monster()) r.near += TICK;
    });
    r.ok = o == solution::Outcome::completed;
    r.outcome = solution::outcome_name(o);
    // The step onto the last collectible ends the level within its own tick.
    if (r.ok) ++r.steps;
    if (events.landings > landings_seen) ++r.drops;
    r.seconds = fake_host::now();
    r.landings = events.landings;
    r.apple_landings = events.apple_landings;
    r.explosions = events.explosions;
    return r;
}

using End = BotEnd;

// The bots play on simulated time (world/level_bots.h), from the same code as the editor's
// report.
BotResult greedy(int n, double limit) {
    return run_greedy_bot(n, limit);
}

BotResult aimless(int n, double limit, uint32_t seed) {
    return run_aimless_bot(n, limit, seed);
}

// Standing still for 60 s, or holding one direction for 4 s, from the start costs no life.
std::string unsafe_start(int n) {
    const struct {
        int key;
        double seconds;
        const char* what;
    } tries[] = {{0, 60, "standing still for 60 s"},
                 {SC_RIGHT, 4, "holding Right for 4 s"},
                 {SC_LEFT, 4, "holding Left for 4 s"},
                 {SC_UP, 4, "holding Up for 4 s"},
                 {SC_DOWN, 4, "holding Down for 4 s"}};
    for (const auto& t : tries) {
        const BotResult r = run_level_bot(n, t.seconds, [&] { return t.key; });
        if (r.end == End::died) {
            char out[96];
            std::snprintf(out, sizeof out, "%s loses a life at %.1f s", t.what, r.seconds);
            return out;
        }
    }
    return "";
}

struct Report {
    int n = 0;
    Counts counts;
    Route route;
    BotResult greedy{End::stuck, 0};
    int aimless_finished = 0;
    std::string unsafe;
    bool level1_heavy_on_sand = false;
};

std::string bot_text(const BotResult& r) {
    return bot_result_text(r);
}

// Whether a heavy object rests on a cell the player could dig or walk away: anything but a
// wall or a heavy object that itself rests on such a thing.
bool heavy_on_diggable() {
    for (int x = 1; x <= level_width; ++x)
        for (int y = 1; y < level_height; ++y) {
            if (!is_heavy(grid_at(x, y))) continue;
            int below = y + 1;
            while (below <= level_height && is_heavy(grid_at(x, below))) ++below;
            const int32_t c = grid_at(x, below);
            if (c != TILE_WALL1 && c != TILE_WALL2) return true;
        }
    return false;
}

Report report_level(int n, const std::string& root) {
    Report r;
    r.n = n;
    solution::start_level(n, root);
    r.counts = count_tiles();
    if (n == 1) r.level1_heavy_on_sand = heavy_on_diggable();
    r.route = replay_route(n, root);
    const double limit = std::min(300.0, 3 * r.route.seconds + 30);
    r.greedy = greedy(n, limit);
    for (int s = 0; s < AIMLESS_RUNS; ++s)
        if (aimless(n, limit, AIMLESS_FIRST_SEED + uint32_t(s)).end == End::finished)
            ++r.aimless_finished;
    r.unsafe = unsafe_start(n);
    return r;
}

// The gentle first monster level: the aimless bot may finish it.
constexpr int GENTLE_MONSTER_LEVEL = 4;

// The rules of the set; one line per breach, naming the level and the figure.
std::vector<std::pair<int, std::string>> check_rules(const std::vector<Report>& all) {
    std::vector<std::pair<int, std::string>> out;
    char line[200];
    auto by = [&](int n) -> const Report* {
        for (const Report& r : all)
            if (r.n == n) return &r;
        return nullptr;
    };
    for (const Report& r : all) {
        const int n = r.n;
        if (!r.route.ok) {
            std::snprintf(line, sizeof line, "level %d: the recorded solution: %s", n,
                          r.route.outcome.c_str());
            out.push_back({n, line});
        }
        if (n >= 3 && n != GENTLE_MONSTER_LEVEL && r.aimless_finished > 3) {
            std::snprintf(line, sizeof line,
                          "level %d: the aimless bot finishes %d of %d runs (at most 3)", n,
                          r.aimless_finished, AIMLESS_RUNS);
            out.push_back({n, line});
        }
        if (!r.unsafe.empty()) {
            std::snprintf(line, sizeof line, "level %d: unsafe start: %s", n, r.unsafe.c_str());
            out.push_back({n, line});
        }
        if (n == 1 && (r.level1_heavy_on_sand || r.counts.monsters > 0)) {
            std::snprintf(line, sizeof line,
                          "level 1: can hurt: %d monsters, heavy object on a diggable cell: %s",
                          r.counts.monsters, r.level1_heavy_on_sand ? "yes" : "no");
            out.push_back({n, line});
        }
        if (n == 2 && r.route.apple_landings < 1) {
            out.push_back({2, "level 2: no apple falls in the recorded solution"});
        }
        if (const Report* before = by(n - 1); before && before->route.ok && r.route.ok &&
                                               r.route.seconds > 2 * before->route.seconds) {
            std::snprintf(line, sizeof line,
                          "level %d: solution takes %.1f s, more than twice level %d's %.1f s", n,
                          r.route.seconds, n - 1, before->route.seconds);
            out.push_back({n, line});
        }
        if (n >= 9 && r.route.ok && r.route.near <= 0) {
            std::snprintf(line, sizeof line,
                          "level %d: the recorded route never comes within %.0f cells of a live "
                          "monster",
                          n, NEAR_DISTANCE);
            out.push_back({n, line});
        }
        if (const Report* five = by(5); n >= 16 && five && r.route.ok &&
                                        r.route.near < 3 * five->route.near) {
            std::snprintf(line, sizeof line,
                          "level %d: %.1f s near a live monster, less than three times level "
                          "5's %.1f s",
                          n, r.route.near, five->route.near);
            out.push_back({n, line});
        }
    }
    return out;
}

void print_table(const std::vector<Report>& all, bool markdown) {
    if (markdown) {
        std::printf(
            "| Level | Size | Walls | Sand | Empty | Stones | Dyn. | Apples | Bananas | Lives | "
            "Faces | Monsters | Steps | Seconds | Drops | Landings | Explosions | Crushed | "
            "Near s | Greedy | Aimless |\n|");
        for (int i = 0; i < 21; ++i) std::printf("---|");
        std::printf("\n");
    } else {
        std::printf(
            "lv  size    wall sand empt ston dyn  a  b  +  F  M steps   secs drop land expl "
            "crsh  near  greedy      aimless\n");
    }
    for (const Report& r : all) {
        const Counts& c = r.counts;
        const Route& t = r.route;
        if (markdown) {
            std::printf(
                "| %d | %d x %d | %d | %d | %d | %d | %d | %d | %d | %d | %d | %d | %d | %.1f | %d "
                "| %lld | %lld | %d | %.1f | %s | %d/%d |\n",
                r.n, c.width, c.height, c.walls, c.sand, c.empty, c.stones, c.dynamite, c.apples,
                c.bananas, c.lives, c.faces, c.monsters, t.steps, t.seconds, t.drops,
                static_cast<long long>(t.landings), static_cast<long long>(t.explosions),
                t.crushed, t.near, bot_text(r.greedy).c_str(), r.aimless_finished,
                AIMLESS_RUNS);
        } else {
            std::printf(
                "%2d %3dx%-3d %5d %4d %4d %4d %3d %2d %2d %2d %2d %2d %5d %6.1f %4d %4lld %4lld "
                "%4d %5.1f  %-11s %2d/%d%s\n",
                r.n, c.width, c.height, c.walls, c.sand, c.empty, c.stones, c.dynamite, c.apples,
                c.bananas, c.lives, c.faces, c.monsters, t.steps, t.seconds, t.drops,
                static_cast<long long>(t.landings), static_cast<long long>(t.explosions),
                t.crushed, t.near, bot_text(r.greedy).c_str(), r.aimless_finished, AIMLESS_RUNS,
                t.ok ? "" : ("  solution: " + t.outcome).c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false, markdown = false;
    std::string root = ".";
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--markdown") {
            markdown = true;
        } else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos) {
            const int n = std::atoi(a.c_str());
            if (n < 1 || n > 20) {
                std::fprintf(stderr, "level_report: no level %s\n", a.c_str());
                return 2;
            }
            levels.push_back(n);
        } else {
            root = a;
        }
    }
    if (levels.empty())
        for (int n = 1; n <= 20; ++n) levels.push_back(n);

    std::vector<Report> all;
    for (int n : levels) all.push_back(report_level(n, root));
    print_table(all, markdown);
    if (!check) return 0;
    const std::vector<std::pair<int, std::string>> breaches = check_rules(all);
    for (const auto& b : breaches) std::printf("BROKEN: %s\n", b.second.c_str());
    std::printf("%zu rule%s broken\n", breaches.size(), breaches.size() == 1 ? "" : "s");
    return breaches.empty() ? 0 : 1;
}
