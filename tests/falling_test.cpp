// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "presentation/sprites.h"
#include "rules/falling.h"
#include "rules/player.h"
#include "tests/test_support.h"
#include "world/world_state.h"

namespace {

// An empty level with the player at (px, py); a broken loop fails instead of hanging.
void start(int32_t px, int32_t py) {
    empty_level(40, 40, px, py);
}

}  // namespace

// After a step right from (4, 10): three stones above the vacated cell drop one after the
// other, lowest first, each one cell; the run ends at the first light cell.
TEST(Falling, RunAboveVacatedCellFallsLowestFirst) {
    start(5, 10);
    fill_column(4, 6, {TILE_SAND, TILE_STONE, TILE_STONE2, TILE_STONE3, TILE_EMPTY, TILE_WALL1});
    fall_column = 4;
    const double took = virtual_seconds_of(fall_check);

    EXPECT_EQ(grid_at(4, 10), TILE_STONE3);
    EXPECT_EQ(grid_at(4, 9), TILE_STONE2);
    EXPECT_EQ(grid_at(4, 8), TILE_STONE);
    EXPECT_EQ(grid_at(4, 7), TILE_EMPTY);
    EXPECT_EQ(grid_at(4, 6), TILE_SAND);
    EXPECT_EQ(game_state, 0);
    // One cell each, 0.04 s per cell.
    EXPECT_GT(took, 3 * FALL_STEP);
    EXPECT_LT(took, 3 * FALL_STEP + 0.005);
    EXPECT_EQ(fall_row, 8);
    EXPECT_EQ(fall_offset, -80);
}

TEST(Falling, OnlyTheUnbrokenRunDirectlyAboveMoves) {
    start(5, 10);
    grid_set(5, 10, TILE_SAND);  // the player's own cell is emptied first
    fill_column(4, 8, {TILE_STONE, TILE_SAND, TILE_EMPTY, TILE_EMPTY, TILE_WALL1});
    fall_column = 4;
    fall_check();
    EXPECT_EQ(grid_at(4, 8), TILE_STONE);
    EXPECT_EQ(grid_at(4, 9), TILE_SAND);
    EXPECT_EQ(grid_at(5, 10), TILE_EMPTY);
}

// A stone over the player's own cell: the player is carried down while the cell below him
// is exactly empty, then hit. A negative code lets the stone through but not the player.
TEST(Falling, StoneOnThePlayerCarriesHimDownThenHits) {
    struct Case {
        std::vector<int32_t> below;
        int32_t player_row, stone_row;
    } cases[] = {
        {{TILE_WALL1}, 10, 10},
        {{TILE_SAND}, 10, 10},
        {{TILE_EMPTY, TILE_EMPTY, TILE_EMPTY, TILE_WALL1}, 13, 13},
        {{TILE_EMPTY, -5, TILE_WALL1}, 11, 12},
    };
    for (const Case& c : cases) {
        start(5, 10);
        grid_set(5, 10, TILE_SAND);
        grid_set(5, 9, TILE_STONE);
        int32_t row = 11;
        for (const int32_t code : c.below) grid_set(5, row++, code);
        fall_column = 5;
        const double took = virtual_seconds_of(fall_check);

        SCOPED_TRACE(c.player_row * 100 + c.stone_row);
        EXPECT_EQ(player_y, c.player_row);
        EXPECT_EQ(game_state, 1);
        EXPECT_EQ(grid_at(5, 9), TILE_EMPTY);
        EXPECT_EQ(grid_at(5, c.stone_row), TILE_STONE);
        const int cells = c.stone_row - 9;
        EXPECT_GT(took, cells * FALL_STEP);
        EXPECT_LT(took, cells * FALL_STEP + 0.005);
    }
}

// An object falling onto a monster two cells below carries it down and crushes it where it
// lands: 1000 points, the object becomes TILE_STONE5 (a dynamite does not explode), and a
// collectible that turns into a stone leaves the count.
TEST(Falling, MonsterCarriedAndCrushed) {
    struct Case {
        int32_t object;
        int32_t collectibles_after;
    } cases[] = {{TILE_STONE, 3}, {TILE_APPLE, 2}, {TILE_SAND_FACE, 3}, {TILE_DYNAMITE, 3}};
    for (const Case& c : cases) {
        start(5, 10);
        collectibles_left = 3;
        score = 7;
        fill_column(4, 9, {c.object, TILE_EMPTY, TILE_EMPTY, TILE_EMPTY, TILE_WALL1, TILE_WALL1});
        monster_count = 3;
        monster_x[1] = 4, monster_y[1] = 11;  // two cells below the object
        monster_x[2] = 4, monster_y[2] = 8;   // above: untouched
        monster_x[3] = 0, monster_y[3] = 0;   // already dead
        fall_column = 4;
        fall_check();

        SCOPED_TRACE(c.object);
        EXPECT_EQ(grid_at(4, 12), TILE_STONE5);
        EXPECT_EQ(grid_at(4, 9), TILE_EMPTY);
        EXPECT_EQ(grid_at(4, 13), TILE_WALL1);  // no explosion
        EXPECT_EQ(grid_at(4, 14), TILE_WALL1);
        EXPECT_EQ(monster_x[1], 0);
        EXPECT_EQ(monster_y[1], 0);
        EXPECT_EQ(monster_x[2], 4);
        EXPECT_EQ(monster_y[2], 8);
        EXPECT_EQ(monster_y[3], 0);
        EXPECT_EQ(score, 1007);
        EXPECT_EQ(collectibles_left, c.collectibles_after);
    }
}

// The animation in the column left of the player (x = 320): the old cell is blanked, the
// object drawn in the new one; rows below the view and codes without a sprite draw nothing.
TEST(Falling, AnimationDrawsOnlyChangingCellsInsideTheView) {
    start(10, 10);
    fill_column(9, 9, {TILE_STONE2, TILE_EMPTY, TILE_EMPTY, TILE_WALL1});
    fall_column = 9;
    fall_check();
    EXPECT_EQ(cell_colour(320, 240), test_sprite_colour(SPR_EMPTY));
    EXPECT_EQ(cell_colour(320, 280), test_sprite_colour(SPR_EMPTY));
    EXPECT_EQ(cell_colour(320, 320), test_sprite_colour(SPR_STONE2));
    EXPECT_EQ(cell_colour(360, 280), COLOR_BACKGROUND);  // the player's square is not touched

    // Right of the player (x = 400), landing seven rows below the player's row.
    start(10, 10);
    grid_set(11, 9, TILE_APPLE);
    grid_set(11, 18, TILE_WALL1);
    fall_column = 11;
    fall_check();
    EXPECT_EQ(grid_at(11, 17), TILE_APPLE);
    EXPECT_EQ(cell_colour(400, 480), test_sprite_colour(SPR_EMPTY));
    EXPECT_EQ(cell_colour(400, 520), test_sprite_colour(SPR_EMPTY));
    EXPECT_EQ(cell_colour(400, 560), COLOR_BACKGROUND);

    // A heavy code without a sprite falls, blanking its old cell and drawing nothing.
    start(10, 10);
    fill_column(10, 9, {40});
    grid_set(10, 11, TILE_WALL1);
    fall_column = 10;
    fall_check();
    EXPECT_EQ(grid_at(10, 10), 40);
    EXPECT_EQ(game_state, 1);
    EXPECT_EQ(cell_colour(360, 240), test_sprite_colour(SPR_EMPTY));
    EXPECT_EQ(cell_colour(360, 280), COLOR_BACKGROUND);
}

// Whatever the grid holds, the scan stops at the top row and the fall at the bottom row.
TEST(Falling, StopsAtTheEdgesOfTheGrid) {
    start(5, 3);
    fill_column(5, 0, {TILE_STONE, TILE_STONE2, TILE_STONE3});
    grid_set(5, 4, TILE_WALL1);
    fall_column = 5;
    fall_check();
    EXPECT_EQ(grid_at(5, 3), TILE_STONE3);
    EXPECT_EQ(grid_at(5, 2), TILE_STONE2);
    EXPECT_EQ(grid_at(5, 1), TILE_STONE);
    EXPECT_EQ(grid_at(5, 0), TILE_EMPTY);
    EXPECT_EQ(game_state, 1);

    // No floor: the object comes to rest on the grid's last row.
    start(5, 541);
    grid_set(4, 540, TILE_STONE);
    fall_column = 4;
    fall_check();
    EXPECT_EQ(grid_at(4, GRID_MAX), TILE_STONE);
    EXPECT_EQ(grid_at(4, 540), TILE_EMPTY);

    // The player standing on the last row of the grid: hit, not pushed off it.
    start(5, GRID_MAX);
    grid_set(5, GRID_MAX - 1, TILE_STONE);
    fall_column = 5;
    fall_check();
    EXPECT_EQ(player_y, GRID_MAX);
    EXPECT_EQ(game_state, 1);
}

// Every landing asks for the ping; the shared 0.1 s limit drops those that come too soon.
TEST(Falling, LandingSoundsFollowTheRateLimit) {
    // Three stones falling one cell each land 0.04 s apart; three cells each, 0.12 s apart.
    struct Case {
        int32_t empty_cells;
        size_t pings;
    } cases[] = {{1, 1}, {3, 3}};
    for (const Case& c : cases) {
        start(5, 10);
        run_until(1.0);
        fill_column(4, 7, {TILE_STONE, TILE_STONE, TILE_STONE});
        grid_set(4, 10 + c.empty_cells, TILE_WALL1);
        fall_column = 4;
        fall_check();
        EXPECT_EQ(grid_at(4, 10 + c.empty_cells - 1), TILE_STONE);
        EXPECT_EQ(sound_files(), std::vector<std::string>(c.pings, "ping.wav"));
    }

    // A landing within 0.1 s of the eating sound is silent.
    start(5, 10);
    run_until(1.0);
    grid_set(4, 9, TILE_STONE);
    grid_set(4, 11, TILE_WALL1);
    grid_set(5, 10, TILE_APPLE);
    player_x = 4;
    step_right();
    EXPECT_EQ(grid_at(4, 10), TILE_STONE);
    EXPECT_EQ(sound_files(), (std::vector<std::string>{"mamf.wav"}));
}

// A crushed monster keeps (0, 0): an object leaving row 0 of column 0 neither carries it
// back to life nor scores it a second time.
TEST(Falling, CrushedMonsterStaysDead) {
    start(1, 1);
    grid_set(0, 0, TILE_STONE);
    grid_set(0, 2, TILE_WALL1);
    monster_count = 1;
    fall_column = 0;
    fall_check();
    EXPECT_EQ(grid_at(0, 1), TILE_STONE);
    EXPECT_EQ(monster_x[1], 0);
    EXPECT_EQ(monster_y[1], 0);
    EXPECT_EQ(score, 0);
}
