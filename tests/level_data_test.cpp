// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"
#include "tests/level_fixture.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/level_data.h"
#include "world/level_rules.h"
#include "world/world_state.h"

namespace {

// A game folder of its own, taken away at the end.
struct Folder {
    std::string root;
    Folder() {
        reset_all();
        root = make_game_folder();
    }
    ~Folder() {
        set_game_root("");
        std::filesystem::remove_all(root);
    }
};

LevelData loaded(const std::string& game_path) {
    load_level_file(game_path);
    return level_data_from_world();
}

}  // namespace

// Every shipped level, read by the game's loader, is written back byte for byte, and passes
// the rules as data as it does as text.
TEST(LevelData, ShippedLevelsWriteBackUnchanged) {
    reset_all();
    set_game_root(project_root());
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const std::string bytes = read_file(level_path(project_root(), n));
        level = n;
        load_level();
        const LevelData data = level_data_from_world();
        EXPECT_EQ(level_file_bytes(data), bytes);
        EXPECT_TRUE(check_level_rules(data).empty());
        EXPECT_TRUE(check_level_text(bytes).empty());
    }
    set_game_root("");
}

// Written and read back through the game's loader: the same level, also at the limits and
// without rows (where a column line would be an item of its own).
TEST(LevelData, WrittenLevelsReadBackTheSame) {
    Folder folder;
    LevelData biggest = level_data_new(550, 550, TILE_WALL1);
    biggest.set(550, 550, TILE_APPLE);
    biggest.set(1, 550, -7);
    biggest.player_x = 550;
    biggest.player_y = 3;
    for (int k = 1; k <= MONSTER_MAX; ++k) {
        biggest.monster_x.push_back(k);
        biggest.monster_y.push_back(550 - k);
    }
    LevelData no_rows = level_data_new(4, 0, 0);
    no_rows.monster_x = {2};
    no_rows.monster_y = {3};
    const LevelData cases[] = {
        level_data_new(0, 0, 0),
        level_data_new(1, 1, TILE_SAND),
        no_rows,
        biggest,
    };
    for (const LevelData& c : cases) {
        SCOPED_TRACE(std::to_string(c.level_width) + " x " + std::to_string(c.level_height));
        ASSERT_TRUE(write_level_file("Data\\l07.dat", c));
        EXPECT_EQ(read_file(level_path(folder.root, 7)), level_file_bytes(c));
        EXPECT_EQ(loaded("Data\\l07.dat"), c);
    }
    EXPECT_FALSE(std::filesystem::exists(
        temporary_path_of(level_path(folder.root, 7), current_process_id())));
}

// A file that cannot be written is reported, and the old one stays as it was.
TEST(LevelData, FailedWriteKeepsTheOldFile) {
    Folder folder;
    const std::string path = level_path(folder.root, 2);
    write_file(path, "old");
    // The new file cannot be made.
    std::filesystem::create_directory(temporary_path_of(path, current_process_id()));
    EXPECT_FALSE(write_level_file("Data\\l02.dat", level_data_new(3, 3, 0)));
    EXPECT_EQ(read_file(path), "old");
    EXPECT_FALSE(write_level_file("Nowhere\\l02.dat", level_data_new(3, 3, 0)));
}

// Into the world as the loader puts a file: the old level's cells gone, collectibles counted,
// what the grid and the tables cannot hold cut as the loader cuts it.
TEST(LevelData, IntoTheWorldAsTheLoaderDoes) {
    reset_all();
    LevelData big = level_data_new(30, 20, TILE_SAND);
    big.set(30, 20, TILE_APPLE);
    level_data_to_world(big);
    EXPECT_EQ(grid[30][20], TILE_APPLE);
    EXPECT_EQ(collectibles_left, 1);

    LevelData small = level_data_new(3, 2, TILE_EMPTY);
    small.set(2, 2, TILE_BANANAS);
    small.set(3, 1, TILE_SAND_FACE);
    small.player_x = 2;
    small.player_y = 1;
    for (int k = 0; k < 25; ++k) {
        small.monster_x.push_back(k == 0 ? 900 : 3);
        small.monster_y.push_back(k == 0 ? -4 : 2);
    }
    level_data_to_world(small);
    EXPECT_EQ(grid[30][20], TILE_EMPTY);
    EXPECT_EQ(grid[1][5], TILE_EMPTY);
    EXPECT_EQ(grid[2][2], TILE_BANANAS);
    EXPECT_EQ(collectibles_left, 1);  // the sand face is no collectible
    EXPECT_EQ(level_width, 3);
    EXPECT_EQ(level_height, 2);
    EXPECT_EQ(player_x, 2);
    EXPECT_EQ(monster_count, MONSTER_MAX);
    EXPECT_EQ(monster_x[1], GRID_MAX);
    EXPECT_EQ(monster_y[1], 0);

    LevelData back = level_data_from_world();
    EXPECT_EQ(back.cells, small.cells);
    EXPECT_EQ(back.monster_count(), MONSTER_MAX);
}

// A held level stands in for the files: every load puts it into the world again.
TEST(LevelData, HeldLevelReplacesTheFiles) {
    Folder folder;
    write_file(level_path(folder.root, 4), level_text({"###", "#P#", "#a#", "###"}));
    LevelData held = level_data_new(5, 4, TILE_WALL2);
    held.set(2, 2, TILE_APPLE);
    held.set(3, 2, TILE_APPLE);
    hold_level(&held);
    level = 4;
    load_level();
    EXPECT_EQ(level_data_from_world(), held);
    EXPECT_EQ(collectibles_left, 2);
    level = 21;
    load_level();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(level_data_from_world(), held);
    hold_level(nullptr);
    level = 4;
    load_level();
    EXPECT_EQ(level_width, 3);
}

// The loader says what it had to cut, for the editor's message.
TEST(LevelData, LoaderRecordsItsCuts) {
    Folder folder;
    write_file(level_path(folder.root, 1), "2,-3\r\n600,2\r\n22\r\n");
    load_level_file("Data\\l01.dat");
    ASSERT_EQ(level_load_cuts.size(), 3u);
    EXPECT_EQ(level_load_cuts[0].what, "player row");
    EXPECT_EQ(level_load_cuts[0].value, -3);
    EXPECT_EQ(level_load_cuts[0].kept, 0);
    EXPECT_EQ(level_load_cuts[1].what, "width");
    EXPECT_EQ(level_load_cuts[1].kept, 550);
    EXPECT_EQ(level_load_cuts[2].what, "monster count");
    write_file(level_path(folder.root, 1), level_text({"###", "#P#", "#a#", "###"}));
    load_level_file("Data\\l01.dat");
    EXPECT_TRUE(level_load_cuts.empty());
}

// A file of many thousand bad items lists the first thousand and counts the rest, and keeps
// no more of it than the level needs.
TEST(LevelRules, BadItemsListedUpToAThousand) {
    const std::string text = "2,2\r\n3,3\r\n0\r\n" + std::string(5000, ',') + "x\r\n";
    LevelData level;
    std::vector<LevelBreach> breaches;
    ASSERT_TRUE(check_level_items(text, level, breaches));
    ASSERT_EQ(breaches.size(), ITEM_BREACHES_LISTED + 2);
    EXPECT_EQ(breaches[0].kind, LevelBreach::item_empty);
    EXPECT_EQ(breaches[0].a, 6);
    EXPECT_EQ(level_breach_text(breaches[ITEM_BREACHES_LISTED]),
              "and 4001 more items that are empty or not whole numbers");
    EXPECT_EQ(level_breach_text(breaches.back()), "too many items: 5006, expected 14");
    EXPECT_EQ(level.cells.size(), 9u);
}

// The rules over data name the cell of each breach, so that the editor can show it.
TEST(LevelRules, BreachesNameTheirCells) {
    LevelData lv = level_data_new(5, 4, TILE_WALL1);
    lv.set(2, 2, TILE_EMPTY);
    lv.set(3, 2, TILE_STONE);
    lv.set(4, 2, TILE_EMPTY);
    lv.set(4, 3, 40);
    lv.set(2, 3, TILE_SAND);
    lv.player_x = 2;
    lv.player_y = 2;
    lv.monster_x = {4, 3};
    lv.monster_y = {2, 3};
    lv.set(3, 3, TILE_SAND);
    lv.set(3, 4, TILE_EMPTY);  // a hole in the floor under the stone
    LevelRuleOptions no_frame;
    no_frame.frame = false;
    const std::vector<LevelBreach> got = check_level_rules(lv, no_frame);
    std::string all;
    for (const LevelBreach& b : got) all += level_breach_text(b) + "\n";
    EXPECT_EQ(all,
              "(4,3): unknown tile code 40\n"
              "no collectible (30..32): the level ends at once\n"
              "monster 2 start (3,3) not on an empty cell (code 1)\n"
              "(3,4): opening to the edge of the grid\n"
              "(3,4): floor is not a wall under a column with a heavy object\n");
    for (const LevelBreach& b : got) {
        if (b.kind != LevelBreach::no_collectible) {
            EXPECT_TRUE(b.has_cell);
        }
    }
}
