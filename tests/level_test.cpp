// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/level_fixture.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/world_state.h"

namespace {

const std::vector<std::string> ROOM = {
    "########",  //
    "#P.as.M#",  //
    "#bef5xo#",  //
    "#d...M.#",  //
    "########",
};

std::string fresh_game_folder() {
    reset_all();
    return make_game_folder();
}

}  // namespace

TEST(Level, ReadsItemsInFileOrderAndCountsCollectibles) {
    const std::string root = fresh_game_folder();
    write_file(level_path(root, 3), level_text(ROOM));
    level = 3;
    monster_x[3] = 77;  // entries above the new count keep their values
    load_level();

    EXPECT_EQ(player_x, 2);
    EXPECT_EQ(player_y, 2);
    EXPECT_EQ(level_width, 8);
    EXPECT_EQ(level_height, 5);
    EXPECT_EQ(monster_count, 2);
    EXPECT_EQ(monster_x[1], 7);
    EXPECT_EQ(monster_y[1], 2);
    EXPECT_EQ(monster_x[2], 6);
    EXPECT_EQ(monster_y[2], 4);
    EXPECT_EQ(monster_x[3], 77);
    // Cells land at grid[x][y]; column and row 0 stay empty.
    EXPECT_EQ(grid[1][1], TILE_WALL1);
    EXPECT_EQ(grid[4][2], TILE_APPLE);
    EXPECT_EQ(grid[5][2], TILE_SAND);
    EXPECT_EQ(grid[2][3], TILE_BANANAS);
    EXPECT_EQ(grid[3][3], TILE_EXTRA_LIFE);
    EXPECT_EQ(grid[4][3], TILE_SAND_FACE);
    EXPECT_EQ(grid[5][3], 5);
    EXPECT_EQ(grid[2][4], TILE_DYNAMITE);
    EXPECT_EQ(grid[0][0], TILE_EMPTY);
    EXPECT_EQ(grid[9][1], TILE_EMPTY);
    // Apple, bananas and the extra life; the sand face is not a collectible.
    EXPECT_EQ(collectibles_left, 3);
    EXPECT_EQ(level, 3);
}

TEST(Level, LevelAboveTwentyLoadsLevelOne) {
    const std::string root = fresh_game_folder();
    write_file(level_path(root, 1), level_text(ROOM));
    level = 21;
    load_level();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(level_width, 8);
    EXPECT_EQ(level_file_name(1), "Data\\l01.dat");
    EXPECT_EQ(level_file_name(10), "Data\\l10.dat");
    EXPECT_EQ(level_file_name(20), "Data\\l20.dat");
}

TEST(Level, SmallerLevelAfterLargerLeavesNothingBehind) {
    const std::string root = fresh_game_folder();
    std::vector<std::string> big(30, std::string(40, 'o'));
    big[5][5] = 'P';
    write_file(level_path(root, 1), level_text(big));
    write_file(level_path(root, 2), level_text({"#P#"}));
    level = 1;
    load_level();
    grid[0][0] = TILE_STONE;  // row and column 0 of the old rectangle are emptied too
    level = 2;
    load_level();
    for (int x = 0; x < 45; ++x)
        for (int y = 0; y < 35; ++y) {
            const bool in_new = x >= 1 && x <= 3 && y == 1;
            if (!in_new) {
                ASSERT_EQ(grid[x][y], TILE_EMPTY) << x << "," << y;
            }
        }
    EXPECT_EQ(grid[2][1], TILE_EMPTY);
    EXPECT_EQ(grid[3][1], TILE_WALL1);
}

TEST(Level, ReloadRestoresEverythingOfTheFile) {
    const std::string root = fresh_game_folder();
    write_file(level_path(root, 1), level_text(ROOM));
    load_level();
    grid[4][2] = TILE_EMPTY;
    collectibles_left = 2;
    monster_x[1] = monster_y[1] = 0;
    player_x = 3;
    load_level();
    EXPECT_EQ(grid[4][2], TILE_APPLE);
    EXPECT_EQ(collectibles_left, 3);
    EXPECT_EQ(monster_x[1], 7);
    EXPECT_EQ(player_x, 2);
}

TEST(Level, PendingKeysAreDropped) {
    const std::string root = fresh_game_folder();
    write_file(level_path(root, 1), level_text(ROOM));
    fake_host::type_text(0.0, "abc");
    clock_seconds();
    load_level();
    EXPECT_EQ(key_read(), "");
}

// Whatever a file holds, the loader stays inside the grid and the tables and gives
// quiet defaults; out-of-range extents and positions are cut to the limits.
TEST(Level, BrokenFilesGiveQuietDefaults) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        int32_t player_x, player_y, width, height, monsters, collectibles;
    } cases[] = {
        {"missing", nullptr, 0, 0, 0, 0, 0, 0},
        {"empty", "", 0, 0, 0, 0, 0, 0},
        {"garbage", "\x01\xff zz,??\r\n\r\n\xfe", 0, 0, 0, 0, 0, 0},
        {"short", "2,2\r\n3,3\r\n1\r\n30,30", 2, 2, 3, 3, 1, 2},
        {"huge width", "1,1\r\n100000,2\r\n0\r\n30", 1, 1, 550, 2, 0, 1},
        {"negative", "-5,-7\r\n-3,-4\r\n-2\r\n", 0, 0, 0, 0, 0, 0},
        {"too many monsters", "1,1\r\n1,1\r\n99\r\n0", 1, 1, 1, 1, 21, 0},
        {"far away", "100000,2000000000\r\n1,1\r\n1\r\n0\r\n-9,700", 550, 550, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = fresh_game_folder();
        if (c.text) write_file(level_path(root, 1), c.text);
        load_level();
        EXPECT_EQ(player_x, c.player_x);
        EXPECT_EQ(player_y, c.player_y);
        EXPECT_EQ(level_width, c.width);
        EXPECT_EQ(level_height, c.height);
        EXPECT_EQ(monster_count, c.monsters);
        EXPECT_EQ(collectibles_left, c.collectibles);
        for (int k = 1; k <= monster_count; ++k) {
            EXPECT_GE(monster_x[k], 0);
            EXPECT_LE(monster_x[k], 550);
            EXPECT_GE(monster_y[k], 0);
            EXPECT_LE(monster_y[k], 550);
        }
        // The next load empties the cut rectangle without leaving the grid.
        load_level();
    }
}

namespace {

// A level file of w x h cells (as the file says; code(x, y) for each) and monster pairs.
template <typename Code>
std::string sized_level(int w, int h, Code code, const std::vector<std::pair<int, int>>& m) {
    std::string t = "1,1\r\n" + std::to_string(w) + "," + std::to_string(h) + "\r\n" +
                    std::to_string(m.size()) + "\r\n";
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) t += std::to_string(code(x, y)) + (y < h ? "," : "\r\n");
    for (const auto& p : m) t += std::to_string(p.first) + "," + std::to_string(p.second) + "\r\n";
    return t;
}

}  // namespace

// A level larger than the grid is cut to it: the cells beyond row or column 550 are read
// and dropped (collectibles there do not count), so every kept cell and monster comes from
// its own place in the file.
TEST(Level, OversizedLevelKeepsEveryItemInItsPlace) {
    // Walls everywhere but an apple in each column's row 551 and in column 551.
    const auto walls = [](int x, int y) { return x > 550 || y > 550 ? 30 : 10; };
    struct Case {
        const char* name;
        std::string text;
        int32_t width, height;
        int32_t mx, my;  // monster 1
        bool walls;      // the kept corners are walls
    } cases[] = {
        {"tall columns", sized_level(2, 552, walls, {{2, 2}}), 2, 550, 2, 2, true},
        {"wide rows", sized_level(552, 1, walls, {{3, 1}}), 550, 1, 3, 1, true},
        {"both", sized_level(551, 551, walls, {{5, 6}}), 550, 550, 5, 6, true},
        {"larger than the file", "1,1\r\n2000000000,2000000000\r\n1\r\n10,10", 550, 550, 0, 0,
         false},
        {"negative sizes: no cells", "1,1\r\n-3,-4\r\n1\r\n7,8", 0, 0, 7, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = fresh_game_folder();
        write_file(level_path(root, 1), c.text);
        load_level();
        EXPECT_EQ(level_width, c.width);
        EXPECT_EQ(level_height, c.height);
        EXPECT_EQ(collectibles_left, 0);
        EXPECT_EQ(monster_count, 1);
        EXPECT_EQ(monster_x[1], c.mx);
        EXPECT_EQ(monster_y[1], c.my);
        if (c.walls) {
            EXPECT_EQ(grid[1][1], TILE_WALL1);
            EXPECT_EQ(grid[level_width][level_height], TILE_WALL1);
        }
    }
}

TEST(Level, ShortFileLeavesMissingCellsEmptyAndMonstersAtOrigin) {
    const std::string root = fresh_game_folder();
    monster_x[1] = monster_y[1] = 9;
    write_file(level_path(root, 1), "1,1\r\n2,2\r\n1\r\n10,30\r\n");
    load_level();
    EXPECT_EQ(grid[1][1], TILE_WALL1);
    EXPECT_EQ(grid[1][2], TILE_APPLE);
    EXPECT_EQ(grid[2][1], TILE_EMPTY);
    EXPECT_EQ(grid[2][2], TILE_EMPTY);
    EXPECT_EQ(monster_x[1], 0);
    EXPECT_EQ(monster_y[1], 0);
}
