// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "presentation/sprites.h"
#include "rules/dynamite.h"
#include "rules/falling.h"
#include "tests/test_support.h"
#include "world/world_state.h"

namespace {

// The player at (5, 10) has just stepped right out of (4, 10); the level is `height` rows.
// The clock is past the first 0.1 s, so that rate-limited sounds can play.
void start(int32_t height) {
    empty_level(30, height, 5, 10);
    fall_column = 4;
    run_until(1.0);
}

}  // namespace

// A dynamite landing on sand clears its own cell and the two below, walls included, holds
// the game 0.3 s with the explosion sound, then the landing sound; the stone above then
// falls into the hole.
TEST(Dynamite, BlowsAHoleThreeDeepThenTheRunAboveFallsIn) {
    start(30);
    fill_column(4, 8, {TILE_STONE, TILE_DYNAMITE, TILE_EMPTY, TILE_SAND, TILE_WALL1, TILE_STONE2});
    fall_check();

    EXPECT_EQ(grid_at(4, 10), TILE_EMPTY);
    EXPECT_EQ(grid_at(4, 11), TILE_EMPTY);
    EXPECT_EQ(grid_at(4, 12), TILE_STONE);  // fell into the hole
    EXPECT_EQ(grid_at(4, 13), TILE_STONE2);
    EXPECT_EQ(grid_at(4, 8), TILE_EMPTY);
    EXPECT_EQ(grid_at(4, 9), TILE_EMPTY);

    const auto& calls = fake_host::sounds();
    ASSERT_EQ(sound_files(), (std::vector<std::string>{"Explosion.wav", "ping.wav", "ping.wav"}));
    EXPECT_GT(calls[1].time - calls[0].time, EXPLOSION_HOLD);
    EXPECT_LT(calls[1].time - calls[0].time, EXPLOSION_HOLD + 0.005);
}

TEST(Dynamite, ExplosionImagesOnlyInsideTheView) {
    // Landing in the player's row: three images below each other.
    start(30);
    fill_column(4, 9, {TILE_DYNAMITE, TILE_EMPTY, TILE_WALL1, TILE_WALL1, TILE_WALL1});
    fall_check();
    EXPECT_EQ(cell_colour(320, 280), test_sprite_colour(SPR_EXPLOSION));
    EXPECT_EQ(cell_colour(320, 320), test_sprite_colour(SPR_EXPLOSION));
    EXPECT_EQ(cell_colour(320, 360), test_sprite_colour(SPR_EXPLOSION));
    EXPECT_EQ(cell_colour(320, 400), COLOR_BACKGROUND);

    // Landing six rows below the player's row: only the dynamite's own cell is on screen.
    start(30);
    grid_set(4, 9, TILE_DYNAMITE);
    fill_column(4, 17, {TILE_SAND, TILE_SAND, TILE_SAND});
    fall_check();
    EXPECT_EQ(grid_at(4, 18), TILE_EMPTY);
    EXPECT_EQ(cell_colour(320, 520), test_sprite_colour(SPR_EXPLOSION));
    for (int y = 560; y < SCREEN_HEIGHT; ++y)
        ASSERT_NE(screen_pixel(330, y), test_sprite_colour(SPR_EXPLOSION)) << y;
}

// The hole never reaches the level's last two rows: the second cell needs r + 1 below
// level_height - 1, the third r + 2 below level_height - 2.
TEST(Dynamite, HoleStopsAboveTheLevelsLastTwoRows) {
    struct Case {
        int32_t height;
        bool second, third;
    } cases[] = {{12, false, false}, {13, true, false}, {14, true, false}, {15, true, true}};
    for (const Case& c : cases) {
        start(c.height);
        fill_column(4, 9, {TILE_DYNAMITE, TILE_EMPTY, TILE_WALL1, TILE_WALL2});
        fall_check();  // lands on row 10
        SCOPED_TRACE(c.height);
        EXPECT_EQ(grid_at(4, 10), TILE_EMPTY);
        EXPECT_EQ(grid_at(4, 11), c.second ? TILE_EMPTY : TILE_WALL1);
        EXPECT_EQ(grid_at(4, 12), c.third ? TILE_EMPTY : TILE_WALL2);
    }
}

// Collectibles in the hole are lost without points; a dynamite in it is cleared, not set off.
TEST(Dynamite, DestroysWhatLiesBelowWithoutPointsOrChainReaction) {
    start(30);
    collectibles_left = 2;
    fill_column(4, 9, {TILE_DYNAMITE, TILE_EMPTY, TILE_APPLE, TILE_DYNAMITE, TILE_WALL1});
    fall_check();
    EXPECT_EQ(grid_at(4, 11), TILE_EMPTY);
    EXPECT_EQ(grid_at(4, 12), TILE_EMPTY);
    EXPECT_EQ(grid_at(4, 13), TILE_WALL1);
    EXPECT_EQ(collectibles_left, 1);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(sound_files(), (std::vector<std::string>{"Explosion.wav", "ping.wav"}));
}
