// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "presentation/sprites.h"
#include "rules/player.h"
#include "tests/test_support.h"
#include "world/play.h"
#include "world/world_state.h"

namespace {

// An empty level with the player at (10, 10); the clock past the first 0.1 s.
void start() {
    empty_level(30, 30, 10, 10);
    run_until(1.0);
}

enum Dir { RIGHT, LEFT, DOWN, UP };
constexpr int32_t DX[4] = {1, -1, 0, 0};
constexpr int32_t DY[4] = {0, 0, 1, -1};

void step(Dir d) {
    switch (d) {
        case RIGHT:
            step_right();
            break;
        case LEFT:
            step_left();
            break;
        case DOWN:
            step_down();
            break;
        case UP:
            step_up();
            break;
    }
}

}  // namespace

// Every class of target cell in every direction, starting with 50 points, one life and
// three collectibles.
TEST(Player, StepOutcomes) {
    struct Case {
        int32_t target;
        bool moves;
        int32_t score, lives, collectibles;
        const char* sound;
    } cases[] = {
        {TILE_EMPTY, true, 50, 1, 3, nullptr},
        {TILE_SAND, true, 50, 1, 3, nullptr},
        {5, true, 50, 1, 3, nullptr},  // no sprite, but passable
        {-3, true, 50, 1, 3, nullptr},
        {TILE_WALL1, false, 50, 1, 3, nullptr},
        {TILE_WALL2, false, 50, 1, 3, nullptr},
        {TILE_STONE, false, 50, 1, 3, nullptr},
        {TILE_DYNAMITE, false, 50, 1, 3, nullptr},
        {28, false, 50, 1, 3, nullptr},
        {40, false, 50, 1, 3, nullptr},
        {TILE_APPLE, true, 55, 1, 2, "mamf.wav"},
        {TILE_BANANAS, true, 60, 1, 2, "mamf.wav"},
        {TILE_EXTRA_LIFE, true, 1050, 2, 2, "mamf.wav"},
        {TILE_SAND_FACE, true, -50, 1, 3, "Minus.wav"},
    };
    for (const Dir d : {RIGHT, LEFT, DOWN, UP}) {
        for (const Case& c : cases) {
            start();
            score = 50;
            lives = 1;
            collectibles_left = 3;
            grid_set(10 + DX[d], 10 + DY[d], c.target);
            step(d);

            SCOPED_TRACE(testing::Message() << "direction " << d << " code " << c.target);
            const int32_t tx = 10 + DX[d], ty = 10 + DY[d];
            EXPECT_EQ(player_x, c.moves ? tx : 10);
            EXPECT_EQ(player_y, c.moves ? ty : 10);
            EXPECT_EQ(score, c.score);
            EXPECT_EQ(lives, c.lives);
            EXPECT_EQ(collectibles_left, c.collectibles);
            EXPECT_EQ(game_state, 0);
            EXPECT_EQ(sound_files(),
                      c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
            // A redraw paints the whole view; the up step leaves that to the tick.
            const bool redrawn = screen_pixel(0, 0) != COLOR_BACKGROUND;
            EXPECT_EQ(redrawn, c.moves && d != UP);
            if (!c.moves) {
                EXPECT_EQ(grid_at(tx, ty), c.target);
                continue;
            }
            EXPECT_EQ(grid_at(10, 10), TILE_EMPTY);
            // Pick-ups are emptied at once; a plain vertical step keeps the code under the
            // player, a sideways one is emptied by the falling check that follows.
            const bool kept = !is_pickup(c.target) && (d == DOWN || d == UP);
            EXPECT_EQ(grid_at(tx, ty), kept ? c.target : TILE_EMPTY);
        }
    }
}

// Down is refused while an object of code 20 or above stands over the player; the refusal
// drops that object onto him at once.
TEST(Player, RefusedDownStepDropsTheObjectAbove) {
    for (const int32_t below : {TILE_SAND, TILE_APPLE, TILE_WALL1}) {
        start();
        grid_set(10, 9, TILE_STONE);
        grid_set(10, 11, below);
        step_down();
        SCOPED_TRACE(below);
        EXPECT_EQ(player_y, 10);
        EXPECT_EQ(grid_at(10, 10), TILE_STONE);
        EXPECT_EQ(grid_at(10, 11), below);
        EXPECT_EQ(game_state, 1);
    }
    // Something lighter above does not hold the player back.
    start();
    grid_set(10, 9, 19);
    grid_set(10, 11, TILE_SAND);
    step_down();
    EXPECT_EQ(player_y, 11);
    EXPECT_EQ(grid_at(10, 9), 19);
}

// Stepping up into sand under a stone leaves the stone hanging: no falling check here.
TEST(Player, UpStepLeavesTheObjectAboveHanging) {
    start();
    grid_set(10, 9, TILE_SAND);
    grid_set(10, 8, TILE_STONE);
    step_up();
    EXPECT_EQ(player_y, 9);
    EXPECT_EQ(grid_at(10, 8), TILE_STONE);
    EXPECT_EQ(grid_at(10, 9), TILE_SAND);
    EXPECT_EQ(game_state, 0);
}

// The typical event: a step right out from under a stone; the view is redrawn around the
// new position and the stone falls into the cell just left.
TEST(Player, SidewaysStepLetsTheColumnLeftBehindFall) {
    start();
    grid_set(10, 9, TILE_STONE);
    grid_set(10, 11, TILE_WALL1);
    grid_set(11, 10, TILE_SAND);
    fake_host::hold_key(1.0, 1.05, SC_RIGHT);
    run_until(1.01);
    player_input_tick();
    EXPECT_EQ(player_x, 11);
    EXPECT_EQ(grid_at(10, 10), TILE_STONE);
    EXPECT_EQ(grid_at(11, 10), TILE_EMPTY);
    EXPECT_EQ(game_state, 0);
    // The stone, drawn over the re-centred view in the column left of the player.
    EXPECT_EQ(screen_pixel(340, 300), test_sprite_colour(SPR_STONE));
}

// Held keys in one tick, in the order Esc, right, left, down, up. A refused step is still
// a move attempt: it sets the facing, re-centres the pointer and restarts the gravity
// period, so a stone over a player pushing against a wall stays up while he pushes.
TEST(Player, SeveralKeysActInOneTick) {
    struct Case {
        std::vector<int> keys;
        int32_t x, y, facing, state, placements;
        int32_t right = TILE_EMPTY, above = TILE_EMPTY;  // the cells beside and over him
    } cases[] = {
        {{SC_RIGHT, SC_DOWN}, 11, 11, 1, 0, 2},
        {{SC_RIGHT, SC_LEFT}, 10, 10, 1, 0, 2},
        {{SC_UP, SC_RIGHT}, 11, 9, 0, 0, 2},
        {{SC_ESCAPE, SC_LEFT}, 9, 10, 1, 1, 1},
        {{SC_ESCAPE}, 10, 10, 2, 1, 0},
        {{SC_RIGHT}, 10, 10, 0, 0, 1, TILE_WALL1, TILE_STONE},
    };
    for (const Case& c : cases) {
        start();
        grid[11][10] = c.right;
        grid[10][9] = c.above;
        player_facing = 2;
        for (const int key : c.keys) fake_host::hold_key(1.0, 1.05, key);
        run_until(1.01);
        player_input_tick();
        SCOPED_TRACE(c.keys.size() * 100 + c.keys[0]);
        EXPECT_EQ(player_x, c.x);
        EXPECT_EQ(player_y, c.y);
        EXPECT_EQ(player_facing, c.facing);
        EXPECT_EQ(game_state, c.state);
        EXPECT_EQ(fake_host::mouse_placements(), c.placements);
        if (c.placements > 0) {
            EXPECT_EQ(fake_host::last_mouse_x(), 400);
            EXPECT_EQ(fake_host::last_mouse_y(), 300);
            EXPECT_GT(gravity_time, 1.0f);
        }
        if (c.above >= TILE_STONE) {
            // Pushing on through the play loop for twice the gravity period.
            fake_host::hold_key(1.05, 3.0, SC_RIGHT);
            collectibles_left = 1;
            anim_time = monster_time = float(clock_seconds());
            while (clock_seconds() < 2.5) play_pass();
            EXPECT_EQ(grid[10][9], TILE_STONE);
            EXPECT_EQ(game_state, 0);
            EXPECT_GT(fake_host::mouse_placements(), 10);
        }
    }
}

// The pointer steers relative to the screen centre; a move attempt puts it back there.
// Without a position (the window not active) it asks for nothing.
TEST(Player, PointerAsRelativeControl) {
    struct Case {
        int dx, dy;
        bool active;
        int32_t x, y;
    } cases[] = {
        {11, 11, true, 11, 11},   {-11, -11, true, 9, 9}, {10, 10, true, 10, 10},
        {-10, -10, true, 10, 10}, {0, 0, false, 10, 10},  {50, 0, false, 10, 10},
    };
    for (const Case& c : cases) {
        start();
        mouse_set(400, 300);
        const int placed = fake_host::mouse_placements();
        fake_host::mouse_move(1.0, c.dx, c.dy);
        if (!c.active) fake_host::focus(1.0, false);
        run_until(1.01);
        player_input_tick();
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " active " << c.active);
        EXPECT_EQ(player_x, c.x);
        EXPECT_EQ(player_y, c.y);
        const int attempts = (c.x != 10) + (c.y != 10);
        EXPECT_EQ(fake_host::mouse_placements() - placed, attempts);
    }
}

namespace {

// The text band of row 23 from column 43, eleven characters wide.
std::vector<uint32_t> sound_message_band() {
    std::vector<uint32_t> band;
    for (int y = 22 * 16; y < 23 * 16; ++y)
        for (int x = 42 * 8; x < 53 * 8; ++x) band.push_back(screen_pixel(x, y));
    return band;
}

std::vector<uint32_t> rendered_band(const char* text) {
    clear_screen();
    text_locate(23, 43);
    text_print(text, true);
    return sound_message_band();
}

}  // namespace

// Holding S switches the sound once per tick and says so at row 23, column 43.
TEST(Player, HoldingSTogglesTheSoundEveryTick) {
    start();
    fake_host::hold_key(1.0, 1.3, SC_S);
    std::vector<int32_t> seen;
    std::vector<std::vector<uint32_t>> bands;
    for (const double t : {1.05, 1.15, 1.25, 1.35}) {
        run_until(t);
        player_input_tick();
        seen.push_back(sound_on);
        bands.push_back(sound_message_band());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 0, 0}));
    EXPECT_EQ(text_row, 24);
    EXPECT_EQ(text_column, 1);
    EXPECT_EQ(bands[0], rendered_band("-SOUND AUS-"));
    EXPECT_EQ(bands[1], rendered_band("-SOUND EIN-"));
    EXPECT_NE(bands[0], bands[1]);
}

// Shift skips a level per tick; after level 20 comes level 1. Score and lives stay.
TEST(Player, ShiftSkipsToTheNextLevel) {
    start();
    const std::string root = make_game_folder();
    // Player at (2, 2) of a 3 x 3 level with one apple.
    write_file(root + "/Data/l01.dat", "2,2,3,3,0\r\n10,10,10,10,0,30,10,10,10\r\n");
    level = 20;
    score = 123;
    lives = 4;
    fake_host::hold_key(1.0, 1.05, SC_LSHIFT);
    run_until(1.01);
    player_input_tick();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(player_x, 2);
    EXPECT_EQ(player_y, 2);
    EXPECT_EQ(grid_at(2, 3), TILE_APPLE);
    EXPECT_EQ(collectibles_left, 1);
    EXPECT_EQ(score, 123);
    EXPECT_EQ(lives, 4);
    EXPECT_TRUE(fake_host::sounds().empty());
}

// Positions at or beyond the grid's edges: the edges block like walls, every step and check
// ends, and nothing is written outside the grid.
TEST(Player, GridEdgesBlockEveryStep) {
    struct Case {
        int32_t x, y, end_x, end_y;
    } cases[] = {
        {0, 0, 0, 0},
        {GRID_MAX, GRID_MAX, GRID_MAX - 1, GRID_MAX - 1},
        {-3, 700, -3, 700},
        {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN},
    };
    for (const Case& c : cases) {
        start();
        player_x = c.x;
        player_y = c.y;
        for (int32_t y = GRID_MAX - 3; y < GRID_MAX; ++y) grid_set(GRID_MAX, y, TILE_STONE);
        grid_set(0, 1, TILE_WALL1);
        grid_set(1, 0, TILE_WALL1);
        step_right();
        step_down();  // at (550, 550): refused, the stones above come down onto the player
        step_left();
        step_up();
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(player_x, c.end_x);
        EXPECT_EQ(player_y, c.end_y);
    }
    start();
    player_x = player_y = GRID_MAX;
    for (int32_t y = GRID_MAX - 3; y < GRID_MAX; ++y) grid_set(GRID_MAX, y, TILE_STONE);
    step_down();
    EXPECT_EQ(game_state, 1);
    EXPECT_EQ(player_y, GRID_MAX);
    EXPECT_EQ(grid_at(GRID_MAX, GRID_MAX - 3), TILE_EMPTY);
    EXPECT_EQ(grid_at(GRID_MAX, GRID_MAX), TILE_STONE);
}
