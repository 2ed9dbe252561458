// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Long play with random input: hours of virtual time over every level, with random keys
// held and the pointer pushed about, checking the world after every pass of the play loop.
// Under the sanitizers (or with GRABO_SOAK_MINUTES set) it runs shorter or longer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/input.h"
#include "tests/fake_host.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/play.h"
#include "world/world_state.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double DEFAULT_MINUTES = 15;
#else
constexpr double DEFAULT_MINUTES = 180;
#endif

double soak_minutes() {
    const char* env = std::getenv("GRABO_SOAK_MINUTES");
    const double m = env ? std::atof(env) : DEFAULT_MINUTES;
    return m > 0 ? m : DEFAULT_MINUTES;
}

// The game's own levels, from the project folder.
bool use_shipped_levels() {
    struct stat info;
    if (stat((project_root() + "/Data/l01.dat").c_str(), &info) != 0) return false;
    set_game_root(project_root());
    return true;
}

int32_t collectibles_in_grid() {
    int32_t n = 0;
    for (int32_t x = 0; x <= GRID_MAX; ++x)
        for (int32_t y = 0; y <= GRID_MAX; ++y) n += is_collectible(grid[x][y]);
    return n;
}

// Collectibles can only be where the level is (or was), so the level's rectangle is counted
// after every pass and the whole grid now and then.
int32_t collectibles_in_level() {
    int32_t n = 0;
    for (int32_t x = 0; x <= level_width; ++x)
        for (int32_t y = 0; y <= level_height; ++y) n += is_collectible(grid[x][y]);
    return n;
}

// Cells of the level rectangle whose collectible state changed from `before`: "x,y a->b".
std::string collectible_changes(const std::vector<int32_t>& before, int32_t w, int32_t h) {
    std::string out;
    if (w != level_width || h != level_height) return "(level changed)";
    for (int32_t x = 0; x <= w; ++x)
        for (int32_t y = 0; y <= h; ++y) {
            const int32_t old = before[size_t(x) * size_t(h + 1) + size_t(y)];
            if (is_collectible(old) != is_collectible(grid[x][y]))
                out += " " + std::to_string(x) + "," + std::to_string(y) + " " +
                       std::to_string(old) + "->" + std::to_string(grid[x][y]);
        }
    return out;
}

bool inside_level(int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x <= level_width && y <= level_height;
}

void start_game(std::mt19937& rng) {
    score = 0;
    lives = START_LIVES;
    game_state = 0;
    level = int32_t(rng() % 20) + 1;
    load_level();
    anim_time = monster_time = gravity_time = last_sound_time = float(fake_host::now());
}

// Random input for the next stretch of time from `t`: a key held for a while (sometimes two
// at once), the pointer pushed, rarely Esc (a lost life) or Shift (the next level).
double script_input(std::mt19937& rng, double t) {
    static const int keys[] = {SC_RIGHT, SC_LEFT, SC_DOWN, SC_UP, SC_SPACE, SC_S};
    std::uniform_real_distribution<double> hold(0.05, 1.5);
    std::uniform_int_distribution<int> push(-60, 60);
    const int held = 1 + int(rng() % 2);
    for (int i = 0; i < held; ++i) fake_host::hold_key(t, t + hold(rng), keys[rng() % 6]);
    if (rng() % 3 == 0) fake_host::mouse_move(t + 0.01, push(rng), push(rng));
    if (rng() % 400 == 0) fake_host::hold_key(t, t + 0.15, SC_ESCAPE);
    if (rng() % 150 == 0) fake_host::hold_key(t, t + 0.15, SC_LSHIFT);
    return t + hold(rng);
}

}  // namespace

TEST(Soak, RandomPlayKeepsTheWorldWhole) {
    reset_all(200e-6);
    ASSERT_TRUE(use_shipped_levels()) << "no Data/l01.dat in " << project_root();
    const double end = soak_minutes() * 60.0;
    fake_host::set_time_limit(end + 600.0);  // a hang fails instead of running on

    std::mt19937 rng(20261212);
    start_game(rng);
    double next_input = 0.0;
    long passes = 0;
    int games = 1;
    int levels_seen[21] = {};
    while (fake_host::now() < end) {
        if (fake_host::now() >= next_input) next_input = script_input(rng, fake_host::now());
        const int32_t w = level_width, h = level_height;
        std::vector<int32_t> before;
        for (int32_t x = 0; x <= w; ++x)
            for (int32_t y = 0; y <= h; ++y) before.push_back(grid[x][y]);
        const int32_t left_before = collectibles_left;
        const int32_t px = player_x, py = player_y, state_before = game_state;
        play_pass();
        ++passes;
        if (level >= 1 && level <= 20) levels_seen[level] = 1;

        ASSERT_TRUE(game_state == 0 || game_state == 1 || game_state == 2) << game_state;
        // A hit (game_state 1) reloads the level in the next pass; until then the count may
        // be off (an apple that fell on the player goes with the player's next step).
        if (game_state == 0) {
            ASSERT_EQ(collectibles_left, collectibles_in_level())
                << "level " << level << ", " << left_before << " left before this pass;"
                << collectible_changes(before, w, h) << "; player from " << px << "," << py
                << " to " << player_x << "," << player_y << ", game_state " << state_before
                << " -> " << game_state;
        }
        if (game_state == 0 && passes % 20000 == 0) {
            ASSERT_EQ(collectibles_left, collectibles_in_grid());
        }
        ASSERT_TRUE(inside_level(player_x, player_y))
            << "player at " << player_x << "," << player_y << " in level " << level;
        ASSERT_TRUE(monster_count >= 0 && monster_count <= MONSTER_MAX);
        for (int32_t k = 1; k <= monster_count; ++k)
            ASSERT_TRUE(inside_level(monster_x[k], monster_y[k]))
                << "monster " << k << " at " << monster_x[k] << "," << monster_y[k];
        if (game_state == 2) {
            ++games;
            start_game(rng);
        }
    }
    int seen = 0;
    for (int n = 1; n <= 20; ++n) seen += levels_seen[n];
    std::printf("soak: %.0f virtual minutes, %ld passes, %d games, %d levels visited\n",
                fake_host::now() / 60.0, passes, games, seen);
    EXPECT_GE(passes, 1000);
}
