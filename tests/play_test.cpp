// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/frontend_test_support.h"
#include "tests/level_fixture.h"
#include "tests/test_support.h"
#include "frontend/high_scores.h"
#include "world/level.h"
#include "world/play.h"
#include "world/startup.h"
#include "world/world_state.h"

namespace {

// Every pixel of the page's row y has the colour.
bool row_is(int y, uint32_t colour) {
    return area_is(0, y, SCREEN_WIDTH - 1, y, colour);
}

// Sounds other than the frequent landing sound, which the rate limit may drop.
std::vector<std::string> main_sounds() {
    std::vector<std::string> names;
    for (const std::string& path : fake_host::sound_names()) {
        const size_t folder = path.rfind("Wave/");
        const std::string s = folder == std::string::npos ? path : path.substr(folder);
        if (s != "Wave/ping.wav") names.push_back(s);
    }
    return names;
}

// Runs `f` until the virtual clock passes `t`, then stops it where it is.
template <typename F>
void run_with_limit(double t, F f) {
    fake_host::set_time_limit(t);
    try {
        f();
        ADD_FAILURE() << "ended before " << t;
    } catch (const fake_host::TimeLimitReached&) {
    }
    fake_host::set_time_limit(-1.0);
}

// A player walled in on an apple-free cell with an apple elsewhere: nothing the rules can
// do changes the grid.
const std::vector<std::string> CLOSED = {
    "#####",  //
    "#a#P#",  //
    "#####",
};
// A stone straight over the player: the next gravity check crushes him.
const std::vector<std::string> CRUSH = {
    "#####",  //
    "#.o.#",  //
    "#.P.#",  //
    "#a..#",  //
    "#####",
};

// Plays the given level as level `number` of a fresh game folder, with every period just
// started.
std::string start_level(int number, const std::vector<std::string>& rows) {
    reset_all();
    const std::string root = make_game_folder();
    write_file(level_path(root, number), level_text(rows));
    level = number;
    lives = 2;
    load_level();
    run_until(1.0);
    anim_time = monster_time = gravity_time = last_sound_time = float(clock_seconds());
    return root;
}

}  // namespace

TEST(Wipe, LinesSweepFromBothEdgesThenTheScreenIsBlack) {
    reset_all();
    fill_screen(0xFFFFFFFFu);
    run_with_limit(0.3, curtain_wipe);  // about 59 steps: i = 0 .. 116
    for (int y : {0, 2, 100, 116}) EXPECT_TRUE(row_is(y, 0)) << y;
    for (int y : {599, 597, 499, 483}) EXPECT_TRUE(row_is(y, 0)) << y;
    for (int y : {1, 3, 200, 300, 301, 400, 598}) EXPECT_TRUE(row_is(y, 0xFFFFFFFFu)) << y;

    reset_all();
    fill_screen(0xFFFFFFFFu);
    const double took = virtual_seconds_of(curtain_wipe);
    EXPECT_GT(took, 301 * WIPE_STEP);
    EXPECT_LT(took, 1.6);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) ASSERT_TRUE(row_is(y, COLOR_BACKGROUND)) << y;
}

TEST(PlayerHit, LifeLostShowsTheDeadFigureThenWipes) {
    reset_all();
    player_x = player_y = 10;
    grid[10][10] = TILE_SAND;
    lives = 2;
    game_state = 1;
    run_with_limit(2.0, player_hit);  // inside the 3 s pause
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(main_sounds(), std::vector<std::string>{"Wave/Autsch.wav"});
    const uint32_t dead = test_sprite_colour(SPR_DEAD);
    // Tot.bmp at (355, 270) by exclusive or, over the view drawn without the player.
    EXPECT_EQ(screen_pixel(355, 270), test_sprite_colour(SPR_EMPTY) ^ dead);
    EXPECT_EQ(screen_pixel(370, 300), test_sprite_colour(SPR_SAND) ^ dead);
    EXPECT_EQ(screen_pixel(404, 329), test_sprite_colour(SPR_EMPTY) ^ dead);
    EXPECT_EQ(screen_pixel(405, 330), test_sprite_colour(SPR_EMPTY));

    reset_all();
    lives = 2;
    game_state = 1;
    level = 6;
    const double took = virtual_seconds_of(player_hit);
    EXPECT_GT(took, LIFE_LOSS_PAUSE + 301 * WIPE_STEP);
    EXPECT_LT(took, 4.7);
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(game_state, 0);
    EXPECT_EQ(level, 6);
    EXPECT_EQ(count_pixels(test_sprite_colour(SPR_DEAD) ^ test_sprite_colour(SPR_EMPTY)), 0);
}

TEST(PlayerHit, LastLifeLostEndsTheGameAfterFiveSecondsOfPictures) {
    reset_all();
    lives = 1;
    level = 7;
    game_state = 1;
    run_with_limit(3.0 + 2.5, player_hit);
    EXPECT_EQ(game_state, 2);
    EXPECT_EQ(level, 1);
    EXPECT_GT(count_pixels(test_sprite_colour(SPR_GAME_OVER)), 0);

    reset_all();
    lives = 1;
    level = 7;
    game_state = 1;
    const double took = virtual_seconds_of(player_hit);
    EXPECT_GT(took, LIFE_LOSS_PAUSE + GAME_OVER_SHOW + 301 * WIPE_STEP);
    EXPECT_LT(took, 9.7);
    EXPECT_EQ(lives, 0);
    EXPECT_EQ(game_state, 2);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(count_pixels(test_sprite_colour(SPR_GAME_OVER)), 0);
}

// Each 0.1 s tick advances the phase; the figure is redrawn at phases 1 and 3 only, and
// the wrap from 6 to 0 turns the player to the front.
TEST(PlayPass, AnimationTick) {
    for (int32_t from = 0; from <= 6; ++from) {
        start_level(1, CLOSED);
        const uint32_t marker = 0xFF0F0F0Fu;
        fill_screen(marker);
        anim_phase = from;
        player_facing = 1;
        run_until(clock_seconds() + 0.11);
        play_pass();
        const int32_t to = (from + 1) % 7;
        EXPECT_EQ(anim_phase, to);
        EXPECT_EQ(player_facing, to == 0 ? 2 : 1);
        const bool drawn = to == 1 || to == 3;
        EXPECT_EQ(screen_pixel(380, 300),
                  drawn ? test_sprite_colour(to == 1 ? SPR_MAN_LEFT1 : SPR_MAN_LEFT2) : marker)
            << from;
        EXPECT_NEAR(anim_time, clock_seconds(), 0.001);
    }
}

TEST(PlayPass, NothingIsDueWithinThePeriods) {
    start_level(1, CLOSED);
    const uint32_t marker = 0xFF0F0F0Fu;
    fill_screen(marker);
    const float started = anim_time;
    run_until(started + 0.0999);
    play_pass();
    EXPECT_EQ(anim_phase, 0);
    EXPECT_EQ(anim_time, started);
    EXPECT_EQ(monster_time, started);
    EXPECT_EQ(gravity_time, started);
    EXPECT_EQ(count_pixels(marker), SCREEN_WIDTH * SCREEN_HEIGHT);
}

// The input tick carries out the player's keys only while playing; after a game over the
// pass runs nothing.
TEST(PlayPass, InputOnlyWhilePlaying) {
    for (int32_t state : {0, 2}) {
        start_level(1, {"#####", "#P..#", "#a..#", "#####"});
        fake_host::hold_key(0.0, 100.0, SC_RIGHT);
        game_state = state;
        run_until(clock_seconds() + 0.11);
        play_pass();
        EXPECT_EQ(player_x, state == 0 ? 3 : 2) << state;
        EXPECT_EQ(anim_phase, state == 0 ? 1 : 0);
    }
}

// A complete level loads the next one; after level 20 comes level 1, with score and lives.
TEST(PlayPass, CompleteLevelLoadsTheNext) {
    for (int32_t from : {4, 20}) {
        const int32_t next = from == 20 ? 1 : from + 1;
        const std::string root = start_level(from, CLOSED);
        write_file(level_path(root, next), level_text(CRUSH));
        score = 1234;
        lives = 3;
        collectibles_left = 0;
        play_pass();
        EXPECT_EQ(level, next);
        EXPECT_EQ(player_x, 3);  // CRUSH's start
        EXPECT_EQ(collectibles_left, 1);
        EXPECT_EQ(score, 1234);
        EXPECT_EQ(lives, 3);
        EXPECT_EQ(main_sounds(), std::vector<std::string>{"Wave/next.wav"});
    }
}

// The hit comes first: the reload restores the level's collectibles, so a level whose last
// collectible went with the hit is not counted as complete.
TEST(PlayPass, HitIsHandledBeforeTheLevelCountsAsComplete) {
    start_level(3, CLOSED);
    game_state = 1;
    collectibles_left = 0;
    score = 40;
    play_pass();
    EXPECT_EQ(level, 3);
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(score, 40);
    EXPECT_EQ(game_state, 0);
    EXPECT_EQ(collectibles_left, 1);
    EXPECT_EQ(main_sounds(), std::vector<std::string>{"Wave/Autsch.wav"});
    // The pass's readings predate the life loss, so its tick is not due; the life-loss
    // sequence left anim_time at the start of its waits, so the next pass's tick is.
    EXPECT_EQ(anim_phase, 0);
    play_pass();
    EXPECT_EQ(anim_phase, 1);
}

// After the last collectible the next level is loaded before the monster step runs.
TEST(PlayPass, MonstersMoveOnlyAfterTheNextLevelIsLoaded) {
    const std::string root = start_level(1, CLOSED);
    write_file(level_path(root, 2), level_text(CRUSH));
    run_until(clock_seconds() + 0.31);
    collectibles_left = 0;
    play_pass();
    ASSERT_EQ(fake_host::sounds().size(), 1u);
    EXPECT_EQ(level, 2);
    EXPECT_GT(monster_time, fake_host::sounds()[0].time);
}

// A stone crushes the player in the gravity check; the same pass runs the life loss.
TEST(PlayPass, HitFoundByGravityIsHandledInTheSamePass) {
    start_level(1, CRUSH);
    run_until(clock_seconds() + 0.71);
    play_pass();
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(game_state, 0);
    EXPECT_EQ(grid[3][2], TILE_STONE);  // the level starts over
    EXPECT_EQ(main_sounds(), std::vector<std::string>{"Wave/Autsch.wav"});
}

// The last life lost: the pass reloads level 1 and does nothing more, even with the monster
// step due and a monster of level 1 next to the player's start.
TEST(PlayPass, NothingRunsAfterTheGameIsOver) {
    const std::string root = start_level(2, CRUSH);
    write_file(level_path(root, 1), level_text({"######", "#PM.a#", "######"}));
    lives = 1;
    run_until(clock_seconds() + 0.71);
    play_pass();
    EXPECT_EQ(game_state, 2);
    EXPECT_EQ(lives, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(player_x, 2);
    EXPECT_EQ(monster_x[1], 3);  // not a step
    EXPECT_EQ(main_sounds(), std::vector<std::string>{"Wave/Autsch.wav"});
}

// Two crushes in a row: lives 2 -> 1 -> game over, the game ends at level 1.
TEST(PlayGame, CrushedTwiceEndsTheGameAtLevelOne) {
    reset_all(100e-6);  // coarser clock steps: a broken loop reaches the limit sooner
    const std::string root = make_game_folder();
    write_file(level_path(root, 2), level_text(CRUSH));
    write_file(level_path(root, 1), level_text(CLOSED));
    level = 2;
    fake_host::set_time_limit(20.0);
    const double took = virtual_seconds_of(play_game);
    EXPECT_EQ(game_state, 2);
    EXPECT_EQ(lives, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(player_x, 4);  // level 1 is loaded for the next game
    EXPECT_EQ(main_sounds(),
              (std::vector<std::string>{"Wave/next.wav", "Wave/Autsch.wav", "Wave/Autsch.wav"}));
    EXPECT_GT(took, 2 * LIFE_LOSS_PAUSE + GAME_OVER_SHOW + 2 * 301 * WIPE_STEP);
}

// A game lost over a level 1 without collectibles (here: no file at all) still ends at
// level 1: the reload after the last life does not count as a completed level.
TEST(PlayGame, GameOverStaysAtLevelOneEvenIfItHasNothingToCollect) {
    reset_all(100e-6);
    const std::string root = make_game_folder();
    write_file(level_path(root, 2), level_text(CRUSH));
    level = 2;
    fake_host::set_time_limit(20.0);
    play_game();
    EXPECT_EQ(game_state, 2);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(main_sounds(),
              (std::vector<std::string>{"Wave/next.wav", "Wave/Autsch.wav", "Wave/Autsch.wav"}));
}

// A result above the tenth entry of the list leads to the name entry after the game.
TEST(PlayGame, ResultAboveTheLastHighScoreIsEntered) {
    reset_all();
    const std::string root = make_game_folder();
    write_file(level_path(root, 1), level_text({"######", "#Pa.a#", "######"}));
    fake_host::hold_key(0.15, 0.2, SC_RIGHT);  // the first apple: 5 points
    fake_host::hold_key(1.0, 1.05, SC_ESCAPE);
    fake_host::hold_key(7.0, 7.05, SC_ESCAPE);
    fake_host::type_text(20.0, "Anna\r");
    fake_host::set_time_limit(40.0);
    play_game();
    EXPECT_EQ(high_score_name[1], "Anna");
    EXPECT_EQ(high_score_points[1], 5);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(main_sounds(),
              (std::vector<std::string>{"Wave/next.wav", "Wave/mamf.wav", "Wave/Autsch.wav",
                                        "Wave/Autsch.wav", "Wave/Mtot.wav"}));
}

// From start-up through the menu into a game; Esc costs a life twice, the game ends and the
// menu comes back. The program does not end: only the menu ends it.
TEST(GameMain, PlaysAGameFromStartUpToGameOver) {
    reset_all();
    const std::string root = make_game_folder();
    write_file(level_path(root, 1), level_text(CLOSED));
    fake_host::hold_key(0.0, 0.3, SC_ENTER);  // start the game from the menu
    fake_host::hold_key(3.0, 3.05, SC_ESCAPE);
    fake_host::hold_key(9.0, 9.05, SC_ESCAPE);
    fake_host::set_time_limit(25.0);
    bool ended = false;
    try {
        game_main();
    } catch (const fake_host::TimeLimitReached&) {
    } catch (const fake_host::ProgramEnded&) {
        ended = true;
    }
    EXPECT_FALSE(ended);
    EXPECT_EQ(main_sounds(),
              (std::vector<std::string>{"Wave/next.wav", "Wave/Autsch.wav", "Wave/Autsch.wav"}));
    EXPECT_EQ(game_state, 2);
    EXPECT_EQ(lives, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(sound_on, 1);
}
