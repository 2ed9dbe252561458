// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/level_check_lib.h"

namespace {

// A level file from a map: '#' wall, '.' sand, ' ' empty, 'O' stone, 'D' dynamite, 'a' apple,
// 'X' an unknown code (40), 'P' player, 'q' player on a stone, 'M' monster, 'm' monster on
// sand. `more_monsters` are added after the map's; `tail` is appended as further text.
std::string level_text(const std::vector<std::string>& rows,
                       const std::vector<std::pair<int, int>>& more_monsters = {},
                       const std::string& tail = "") {
    const int h = int(rows.size()), w = int(rows[0].size());
    int px = 0, py = 0;
    std::vector<std::pair<int, int>> monsters;
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) {
            const char c = rows[size_t(y - 1)][size_t(x - 1)];
            if (c == 'P' || c == 'q') px = x, py = y;
            if (c == 'M' || c == 'm') monsters.push_back({x, y});
        }
    monsters.insert(monsters.end(), more_monsters.begin(), more_monsters.end());
    std::string t = std::to_string(px) + "\r\n" + std::to_string(py) + "\r\n" + std::to_string(w) +
                    "\r\n" + std::to_string(h) + "\r\n" + std::to_string(monsters.size()) + "\r\n";
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) {
            const char c = rows[size_t(y - 1)][size_t(x - 1)];
            const int code = c == '#'   ? 10
                             : c == '.' ? 1
                             : c == 'm' ? 1
                             : c == 'O' ? 20
                             : c == 'q' ? 20
                             : c == 'D' ? 26
                             : c == 'a' ? 30
                             : c == 'X' ? 40
                                        : 0;
            t += std::to_string(code) + (y < h ? "," : "\r\n");
        }
    for (const auto& m : monsters)
        t += std::to_string(m.first) + "," + std::to_string(m.second) + "\r\n";
    return t + tail;
}

// The rules other than the frame, on levels too small to have one.
std::vector<std::string> check(const std::string& text) {
    return level_check::check_level(text, {false});
}

const std::vector<std::string> GOOD = {
    "#######",
    "#P.O.M#",
    "#..a. #",
    "#######",
};

// GOOD's cave inside walls as thick as given on each side.
std::vector<std::string> framed(int left, int right, int top, int bottom) {
    const std::string inner[2] = {GOOD[1].substr(1, 5), GOOD[2].substr(1, 5)};
    const size_t w = size_t(left + 5 + right);
    std::vector<std::string> rows(size_t(top), std::string(w, '#'));
    for (const std::string& r : inner)
        rows.push_back(std::string(size_t(left), '#') + r + std::string(size_t(right), '#'));
    for (int i = 0; i < bottom; ++i) rows.push_back(std::string(w, '#'));
    return rows;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(LevelCheck, CleanLevelPasses) {
    EXPECT_EQ(joined(check(level_text(GOOD))), "");
    // The same items separated by blanks and commas in other ways read the same.
    std::string spaced = level_text(GOOD);
    for (char& c : spaced)
        if (c == ',') c = ' ';
    EXPECT_EQ(joined(check(spaced)), "");
}

// Each broken level breaks one rule (two where one breach implies another); the report names
// the rule and the cell.
TEST(LevelCheck, ReportsEveryKindOfBreach) {
    const std::string good = level_text(GOOD);
    struct Case {
        std::string text;
        std::vector<std::string> expected;  // a part of each report line, in order
        bool frame = false;
    } cases[] = {
        {"3\r\n2\r\n0\r\n4\r\n0\r\n", {"width 0 outside 1..550"}},
        {"3\r\n2\r\n7\r\n551\r\n0\r\n", {"height 551 outside 1..550"}},
        {"3\r\n2\r\n7\r\n4\r\n22\r\n", {"monster count 22 outside 0..21"}},
        {"1\r\n2\r\n3\r\n", {"too few items: 3, the header alone needs 5"}},
        {good.substr(0, good.size() - 5),
         {"too few items: 33, expected 35", "monster 1 start (0,0) outside the level"}},
        {good + "9\r\n", {"too many items: 36, expected 35"}},
        {good.substr(0, good.size() - 3) + "x\r\n",
         {"item 35 is not a whole number", "monster 1 start (6,0) outside the level"}},
        {level_text({"#######", "#P.O.M#", "#.Xa. #", "#######"}), {"(3,3): unknown tile code 40"}},
        // A trailing comma adds an empty item (inside the cells it would shift all that follow).
        {good.substr(0, good.size() - 2) + ",\r\n",
         {"item 36 is empty", "too many items: 36, expected 35"}},
        {level_text({"#######", "#P.O.M#", "#.... #", "#######"}), {"no collectible"}},
        {"9" + good.substr(1), {"player start (9,2) outside the level"}},
        {level_text({"#######", "#q.O.M#", "#..a. #", "#######"}),
         {"player start (2,2) on a cell he cannot enter (code 20)"}},
        {level_text(GOOD, {{0, 0}}), {"monster 2 start (0,0) outside the level"}},
        {level_text({"#######", "#P.O.m#", "#..a. #", "#######"}),
         {"monster 1 start (6,2) not on an empty cell (code 1)"}},
        {level_text({"#######", "#P.O.M#", "#..a. #", "##.####"}),
         {"(3,4): opening to the edge", "(3,4): floor is not a wall"}},
        {level_text({"#######", "#P.O.M ", "#..a. #", "#######"}), {"(7,2): opening to the edge"}},
        // Sealed away, but a stone stands on sand where the floor should be a wall.
        {level_text({"#######", "#P.a.M#", "#######", "#O#####", "#.#####"}),
         {"(2,5): floor is not a wall under a column with a heavy object"}},
        {level_text({"#######", "#P.a.M#", "#######", "#O#####", "# #####"}),
         {"(2,4): nothing below this heavy object", "(2,5): floor is not a wall"}},
        // One column short of the frame on the right: the cells of the cave's last column see
        // the void.
        {level_text(framed(9, 9, 7, 6)),
         {"(14,8): reachable, but the view from it shows the void beyond the level's right edge "
          "(2 such cells"},
         true},
        {level_text(framed(8, 10, 6, 5)),
         {"(9,7): reachable, but the view from it shows the void beyond the level's left edge "
          "(2 such cells",
          "(9,7): reachable, but the view from it shows the void beyond the level's top edge "
          "(5 such cells",
          "(9,8): reachable, but the view from it shows the void beyond the level's bottom edge "
          "(5 such cells"},
         true},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> got = level_check::check_level(c.text, {c.frame});
        ASSERT_EQ(got.size(), c.expected.size()) << joined(got);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NE(got[i].find(c.expected[i]), std::string::npos) << got[i];
    }
}

// A wall under a dynamite (above the last two rows) can be blown away, so it closes nothing.
TEST(LevelCheck, WallBelowDynamiteDoesNotClose) {
    std::vector<std::string> rows = {
        "########",  //
        "#P.D.M.#",  //
        "#..#...#",  //
        "#a.#####",  //
        "###     ",  // open to the right edge, behind two walls of column 4
        "########",  //
        "########",
    };
    const std::vector<std::string> got = check(level_text(rows));
    ASSERT_EQ(got.size(), 1u) << joined(got);
    EXPECT_NE(got[0].find("(8,5): opening to the edge"), std::string::npos) << got[0];
    rows[1][3] = '.';  // no dynamite: sealed
    EXPECT_EQ(joined(check(level_text(rows))), "");
    // A dynamite blows at most two walls: three walls below one seal, below two they do not.
    rows[1][3] = 'D';
    rows[4][3] = '#';
    EXPECT_EQ(joined(check(level_text(rows))), "");
    rows[0][3] = 'D';
    rows[0][2] = '.';
    rows[0][4] = '.';
    EXPECT_NE(joined(check(level_text(rows))).find("(8,5): opening to the edge"),
              std::string::npos);
}

// A level with the whole frame passes; the frame is measured from the player's reach, which
// a dynamite widens.
TEST(LevelCheck, FrameAroundThePlayersReach) {
    EXPECT_EQ(joined(level_check::check_level(level_text(framed(9, 10, 7, 6)))), "");
    std::vector<std::string> rows = framed(9, 10, 7, 6);
    rows[7][10] = 'D';  // on sand over the frame: it can blow two of its rows
    const std::vector<std::string> got = level_check::check_level(level_text(rows));
    ASSERT_EQ(got.size(), 1u) << joined(got);
    EXPECT_NE(got[0].find("(11,10): reachable, but the view from it shows the void beyond the "
                          "level's bottom edge (2 such cells"),
              std::string::npos)
        << got[0];
}
