// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Every level has a recorded solution (solutions/lNN.txt: held keys over virtual time). Each
// is replayed through the real play loop and the real level file; it must finish the level
// without losing a life. A change to the rules or to a level that breaks one fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tools/solution_lib.h"

namespace {

std::vector<solution::Hold> recorded(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/solutions/l%02d.txt", n);
    const std::string text = read_file(project_root() + name);
    std::vector<solution::Hold> holds;
    std::string error;
    EXPECT_FALSE(text.empty()) << name;
    EXPECT_TRUE(solution::parse_holds(text, holds, error)) << name << ": " << error;
    return holds;
}

}  // namespace

TEST(Solutions, EveryLevelIsFinishedWithoutLosingALife) {
    for (int n = 1; n <= 20; ++n) {
        const std::vector<solution::Hold> holds = recorded(n);
        ASSERT_FALSE(holds.empty()) << "level " << n;
        const solution::Outcome o = solution::replay(n, project_root(), holds);
        EXPECT_EQ(o, solution::Outcome::completed)
            << "level " << n << ": " << solution::outcome_name(o) << " at " << fake_host::now()
            << " s, player (" << player_x << "," << player_y << "), " << collectibles_left
            << " collectibles left";
    }
}

// The replay tells a broken solution from a good one: half of a solution leaves the level
// unfinished, and standing still under a stone costs a life.
TEST(Solutions, ReplayReportsUnfinishedLevelAndLostLife) {
    std::vector<solution::Hold> half = recorded(1);
    half.resize(half.size() / 2);
    EXPECT_EQ(solution::replay(1, project_root(), half, 5.0), solution::Outcome::timed_out);

    const std::string root = make_game_folder();
    // 5 x 5, the player at (2,3) right under a stone, an apple to keep the level going.
    write_file(root + "/Data/l01.dat",
               "2\r\n3\r\n5\r\n5\r\n0\r\n"
               "10,10,10,10,10\r\n10,20,0,1,10\r\n10,1,1,30,10\r\n10,1,1,1,10\r\n"
               "10,10,10,10,10\r\n");
    EXPECT_EQ(solution::replay(1, root, {}, 5.0), solution::Outcome::life_lost);
}

TEST(Solutions, HoldsFileRejectsMalformedLines) {
    std::vector<solution::Hold> holds;
    std::string error;
    EXPECT_TRUE(solution::parse_holds("# comment\nRIGHT 0.5 0.7\r\nUP 1 1.25\n", holds, error));
    ASSERT_EQ(holds.size(), 2u);
    EXPECT_EQ(holds[1].scan_code, SC_UP);
    for (const char* bad : {"JUMP 1 2\n", "LEFT 1\n", "DOWN 2 1\n"}) {
        holds.clear();
        EXPECT_FALSE(solution::parse_holds(bad, holds, error)) << bad;
    }
}
