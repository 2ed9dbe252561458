// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/host.h"
#include "platform/platform.h"
#include "presentation/sprites.h"
#include "rules/monsters.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"
#include "world/world_state.h"

namespace {

// An empty level with the player far from everything.
void start() {
    empty_level(40, 40, 30, 30, 10000.0);
}

void add_monster(int32_t i, int32_t x, int32_t y, int32_t direction) {
    monster_count = std::max(monster_count, i);
    monster_x[i] = x;
    monster_y[i] = y;
    monster_direction[i] = direction;
}

void wall_around(int32_t x, int32_t y) {
    grid_set(x, y - 1, TILE_WALL1);
    grid_set(x + 1, y, TILE_WALL1);
    grid_set(x, y + 1, TILE_WALL1);
    grid_set(x - 1, y, TILE_WALL1);
}

// Moves the virtual clock straight to t.
void jump_to(double t) {
    host_sleep(t - fake_host::now());
}

// A whole second whose seed makes the random choice `direction`, or -1.
double second_choosing(int32_t direction) {
    for (int s = 1; s < 1000; ++s) {
        random_seed(s);
        if (int32_t(std::floor(3 * random_unit())) == direction) return s;
    }
    return -1;
}

}  // namespace

TEST(Monsters, CountOutsideTheTablesIsCut) {
    start();
    for (int32_t i = 1; i <= MONSTER_MAX; ++i) add_monster(i, i, 5, DIR_DOWN);
    monster_count = 1000;
    monster_step();
    for (int32_t i = 1; i <= MONSTER_MAX; ++i) {
        EXPECT_EQ(monster_y[i], 6) << i;
        EXPECT_EQ(monster_step_counter[i], 1) << i;
    }
    for (const int32_t count : {0, -5}) {
        monster_count = count;
        monster_step();
        EXPECT_EQ(monster_y[1], 6);
        EXPECT_EQ(monster_step_counter[1], 1);
    }
}

// Boxed in: never moves, and re-chooses in every step (a left heading never survives a
// choice without pursuit).
TEST(Monsters, BoxedInNeverMovesAndChoosesEveryStep) {
    start();
    wall_around(5, 5);
    add_monster(1, 5, 5, DIR_LEFT);
    for (int step = 0; step < 10; ++step) {
        monster_direction[1] = DIR_LEFT;
        jump_to(step + 1.5);
        monster_step();
        EXPECT_EQ(monster_x[1], 5);
        EXPECT_EQ(monster_y[1], 5);
        EXPECT_NE(monster_direction[1], DIR_LEFT);
    }
    EXPECT_EQ(game_state, 0);
}

// Pursuit ignores what lies between: a monster below the player with sand in the way keeps
// heading up and stays.
TEST(Monsters, PursuitThroughSandStaysAndKeepsHeadingUp) {
    start();
    player_x = 5;
    player_y = 3;
    grid_set(5, 7, TILE_SAND);
    add_monster(1, 5, 8, DIR_UP);
    for (int step = 0; step < 6; ++step) {
        jump_to(step + 1.5);
        monster_step();
        EXPECT_EQ(monster_y[1], 8);
        EXPECT_EQ(monster_direction[1], DIR_UP);
    }
}

// A direction chosen inside block d is acted on in the same step only when it comes later
// in the order up, right, down, left.
TEST(Monsters, ChoiceInsideABlockActsOnlyOnLaterBlocks) {
    struct Case {
        int32_t start_direction;
        int32_t player_x, player_y;
        int32_t x, y, direction;
    } cases[] = {
        // Up to (5, 4) under the wall, then right towards the player in that row.
        {DIR_UP, 9, 4, 6, 4, DIR_RIGHT},
        // Up to (5, 4), then down towards a player below: down comes later, so it goes back.
        {DIR_UP, 5, 9, 5, 5, DIR_DOWN},
        // Up to (5, 4), new heading up (player above, beyond the wall): waits.
        {DIR_UP, 5, 1, 5, 4, DIR_UP},
        // Left is blocked; the new heading down comes earlier in the order: waits.
        {DIR_LEFT, 5, 9, 5, 5, DIR_DOWN},
    };
    for (const Case& c : cases) {
        start();
        player_x = c.player_x;
        player_y = c.player_y;
        grid_set(5, 3, TILE_WALL1);
        grid_set(4, 5, TILE_WALL1);
        if (c.start_direction == DIR_LEFT) grid_set(5, 4, TILE_SAND);
        add_monster(1, 5, 5, c.start_direction);
        monster_step();
        SCOPED_TRACE(c.player_x * 100 + c.player_y);
        EXPECT_EQ(monster_x[1], c.x);
        EXPECT_EQ(monster_y[1], c.y);
        EXPECT_EQ(monster_direction[1], c.direction);
    }
}

// Choices within one whole second of the clock agree; without pursuit they are up, right
// or down, never left.
TEST(Monsters, RandomChoiceSharedWithinASecondAndNeverLeft) {
    start();
    wall_around(5, 5);
    wall_around(9, 5);
    add_monster(1, 5, 5, DIR_LEFT);
    add_monster(2, 9, 5, DIR_LEFT);
    std::set<int32_t> seen;
    for (int s = 1; s <= 300; ++s) {
        monster_direction[1] = monster_direction[2] = DIR_LEFT;
        jump_to(s + 0.5);
        monster_step();
        ASSERT_EQ(monster_direction[1], monster_direction[2]) << s;
        ASSERT_NE(monster_direction[1], DIR_LEFT) << s;
        seen.insert(monster_direction[1]);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{DIR_UP, DIR_RIGHT, DIR_DOWN}));
}

// The player test comes once per monster, after all its moves: passing through the
// player's cell does not kill.
TEST(Monsters, OnlyTheCellAfterAllMovesKills) {
    struct Case {
        int32_t chosen;
        int32_t x, y, state;
    } cases[] = {{DIR_UP, 5, 5, 1}, {DIR_RIGHT, 6, 5, 0}, {DIR_DOWN, 5, 6, 0}};
    for (const Case& c : cases) {
        start();
        player_x = 5;
        player_y = 5;
        grid_set(5, 4, TILE_WALL1);
        add_monster(1, 5, 6, DIR_UP);
        const double second = second_choosing(c.chosen);
        ASSERT_GT(second, 0);
        jump_to(second + 0.5);
        monster_step();
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(monster_x[1], c.x);
        EXPECT_EQ(monster_y[1], c.y);
        EXPECT_EQ(game_state, c.state);
    }
}

// A crushed monster (0, 0) is left out entirely, even with the player on (0, 0).
TEST(Monsters, CrushedMonsterNeitherMovesNorDrawsNorKills) {
    start();
    player_x = 0;
    player_y = 0;
    add_monster(1, 0, 0, DIR_RIGHT);
    monster_step_counter[1] = 2;
    monster_step();
    EXPECT_EQ(monster_x[1], 0);
    EXPECT_EQ(monster_y[1], 0);
    EXPECT_EQ(monster_step_counter[1], 2);
    EXPECT_EQ(monster_direction[1], DIR_RIGHT);
    EXPECT_EQ(game_state, 0);
    EXPECT_EQ(count_pixels(COLOR_BACKGROUND), SCREEN_WIDTH * SCREEN_HEIGHT);
}

// A move blanks the old cell and draws the frame of the animation phase in the new one, at
// the view's cell geometry; moves outside the view draw nothing.
TEST(Monsters, DrawsMovesInsideTheView) {
    for (const int32_t phase : {2, 3}) {
        start();
        player_x = 10;
        player_y = 10;
        anim_phase = phase;
        add_monster(1, 12, 10, DIR_LEFT);  // right of the player: pursuit keeps it left
        add_monster(2, 30, 10, DIR_LEFT);  // beyond the view's right edge (column 20)
        add_monster(3, 1, 10, DIR_RIGHT);  // column 1 is the view's left edge, moves to 2
        monster_step();
        EXPECT_EQ(monster_x[1], 11);
        EXPECT_EQ(monster_x[2], 29);
        EXPECT_EQ(monster_x[3], 2);
        const uint32_t frame = test_sprite_colour(phase < 3 ? SPR_MONSTER1 : SPR_MONSTER2);
        EXPECT_EQ(screen_pixel(460, 300), test_sprite_colour(SPR_EMPTY));
        EXPECT_EQ(screen_pixel(420, 300), frame);
        EXPECT_EQ(screen_pixel(20, 300), test_sprite_colour(SPR_EMPTY));
        EXPECT_EQ(screen_pixel(60, 300), frame);
        EXPECT_EQ(count_pixels(frame), 2 * 40 * 40);
        EXPECT_EQ(count_pixels(test_sprite_colour(SPR_EMPTY)), 2 * 40 * 40);
    }
}
