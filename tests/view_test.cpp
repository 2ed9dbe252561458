// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <climits>

#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"
#include "world/world_state.h"

namespace {

uint32_t colour_of(int sprite) {
    return test_sprite_colour(sprite);
}

// Every pixel of the 40 x 40 square at (px, py) has the colour.
bool square_is(int px, int py, uint32_t colour) {
    return area_is(px, py, px + 39, py + 39, colour);
}

}  // namespace

TEST(View, CellsSitAroundThePlayer) {
    reset_all();
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y) grid[x][y] = TILE_SAND;
    player_x = 12;
    player_y = 9;
    grid[3][2] = TILE_WALL1;    // top-left cell of the view
    grid[22][15] = TILE_STONE;  // bottom-right cell
    grid[2][2] = TILE_WALL2;    // just outside, left
    grid[3][16] = TILE_WALL2;   // just outside, below
    grid[12][9] = TILE_APPLE;   // under the player
    grid[13][9] = TILE_DYNAMITE;
    draw_view();
    EXPECT_TRUE(square_is(0, 0, colour_of(SPR_WALL1)));
    EXPECT_TRUE(square_is(760, 520, colour_of(SPR_STONE)));
    EXPECT_TRUE(square_is(400, 280, colour_of(SPR_DYNAMITE)));
    EXPECT_TRUE(square_is(360, 280, colour_of(SPR_MAN_RIGHT1)));
    EXPECT_TRUE(square_is(40, 40, colour_of(SPR_SAND)));
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < 800; ++x)
            ASSERT_NE(screen_pixel(x, y), colour_of(SPR_WALL2)) << x << "," << y;
    EXPECT_EQ(screen_lock_count, 0u);
}

TEST(View, EveryTileCodeDrawsItsSprite) {
    const struct {
        int32_t code;
        int sprite;
    } cases[] = {
        {TILE_EMPTY, SPR_EMPTY},         {TILE_SAND, SPR_SAND},
        {TILE_WALL1, SPR_WALL1},         {TILE_WALL2, SPR_WALL2},
        {TILE_STONE, SPR_STONE},         {TILE_STONE2, SPR_STONE2},
        {TILE_STONE3, SPR_STONE3},       {TILE_STONE4, SPR_STONE4},
        {TILE_STONE5, SPR_STONE5},       {TILE_STONE6, SPR_STONE6},
        {TILE_DYNAMITE, SPR_DYNAMITE},   {TILE_APPLE, SPR_APPLE},
        {TILE_BANANAS, SPR_BANANAS},     {TILE_EXTRA_LIFE, SPR_EXTRA_LIFE},
        {TILE_SAND_FACE, SPR_SAND_FACE},
    };
    reset_all();
    player_x = player_y = 20;
    for (const auto& c : cases) {
        grid[21][20] = c.code;
        draw_view();
        EXPECT_TRUE(square_is(400, 280, colour_of(c.sprite))) << c.code;
    }
}

// Codes without a sprite, and cells outside the grid, leave the square as it was.
TEST(View, CellsWithoutSpriteKeepTheOldPixels) {
    const uint32_t marker = 0xFF123456u;
    struct Case {
        int32_t px, py;  // player
        int32_t sx, sy;  // screen square expected untouched
    } cases[] = {
        {5, 5, 400, 280},              // code 5 right of the player
        {0, 0, 0, 0},                  // column -9, row -7: outside the grid
        {550, 550, 760, 520},          // column 560, row 556
        {INT32_MAX, INT32_MIN, 0, 0},  // no overflow, nothing drawn
    };
    for (const Case& c : cases) {
        reset_all();
        player_x = c.px;
        player_y = c.py;
        grid[6][5] = 5;
        fill_screen(marker);
        draw_view();
        EXPECT_TRUE(square_is(c.sx, c.sy, marker)) << c.px;
    }
}

// A monster on the player's own cell is drawn under the figure while he is playing: the
// figure goes on again after every cell, so it is the last thing on (360, 280).
TEST(View, MonstersDrawOverTheirCellsInTableOrderButNeverWhenCrushed) {
    reset_all();
    player_x = 5;
    player_y = 4;  // the view shows column 0 and row 0: (0, 0) is at pixel (160, 120)
    monster_count = 3;
    monster_x[1] = 0, monster_y[1] = 0;  // crushed
    monster_x[2] = 6, monster_y[2] = 4;
    monster_x[3] = 5, monster_y[3] = 4;  // on the player's cell: under the figure
    monster_x[4] = 7, monster_y[4] = 4;  // above monster_count
    draw_view();
    EXPECT_TRUE(square_is(160, 120, colour_of(SPR_EMPTY)));
    EXPECT_TRUE(square_is(400, 280, colour_of(SPR_MONSTER1)));
    EXPECT_TRUE(square_is(360, 280, colour_of(SPR_MAN_RIGHT1)));
    EXPECT_TRUE(square_is(440, 280, colour_of(SPR_EMPTY)));

    anim_phase = 3;
    draw_view();
    EXPECT_TRUE(square_is(400, 280, colour_of(SPR_MONSTER2)));

    game_state = 1;  // the player is not drawn: the monster on his cell shows
    draw_view();
    EXPECT_TRUE(square_is(360, 280, colour_of(SPR_MONSTER2)));
}

TEST(View, PlayerFigureByFacingAndPhase) {
    const struct {
        int32_t facing, phase;
        int sprite;  // -1: nothing drawn
    } cases[] = {
        {0, 0, SPR_MAN_RIGHT1}, {0, 2, SPR_MAN_RIGHT1},
        {0, 3, SPR_MAN_RIGHT2}, {1, 0, SPR_MAN_LEFT1},
        {1, 6, SPR_MAN_LEFT2},  {2, 2, SPR_MAN_STAND1},
        {2, 3, SPR_MAN_STAND2}, {7, 0, -1},
    };
    const uint32_t marker = 0xFF654321u;
    for (const auto& c : cases) {
        reset_all();
        fill_screen(marker);
        player_facing = c.facing;
        anim_phase = c.phase;
        draw_player();
        EXPECT_TRUE(square_is(360, 280, c.sprite < 0 ? marker : colour_of(c.sprite)))
            << c.facing << "/" << c.phase;
    }
}

TEST(View, PlayerIsNotDrawnUnlessPlaying) {
    for (int32_t state : {1, 2}) {
        reset_all();
        player_x = player_y = 10;
        grid[10][10] = TILE_SAND;
        game_state = state;
        draw_view();
        EXPECT_TRUE(square_is(360, 280, colour_of(SPR_SAND))) << state;
    }
}

// The three number fields of the status line show up as glyph pixels in their cells.
TEST(View, StatusLineWritesTheThreeFields) {
    reset_all();
    score = 12345678;
    lives = 99;
    level = 999;
    draw_view();
    // Text cells of row 36 are pixel rows 560..575; column c starts at pixel (c - 1) * 8.
    auto lit = [](int first_column, int columns) {
        int n = 0;
        for (int y = 560; y < 576; ++y)
            for (int x = (first_column - 1) * 8; x < (first_column - 1 + columns) * 8; ++x)
                if (screen_pixel(x, y) != COLOR_BACKGROUND) ++n;
        return n;
    };
    EXPECT_GT(lit(2, 7), 0) << "PUNKTE:";
    EXPECT_GT(lit(9, 8), 20) << "score";
    EXPECT_GT(lit(30, 6), 0) << "LEBEN:";
    EXPECT_GT(lit(37, 2), 5) << "lives";
    EXPECT_GT(lit(52, 6), 0) << "STUFE:";
    EXPECT_GT(lit(59, 3), 5) << "level";
    EXPECT_EQ(lit(75, 20), 0) << "the password field is not touched";
    EXPECT_EQ(text_row, 37);
}
