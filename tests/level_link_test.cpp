// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/level_data.h"
#include "world/level_link.h"
#include "world/world_state.h"

namespace {

const std::string ADDRESS = "https://example.org/grabo";
const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The twenty shipped levels as the game's loader reads them.
std::vector<LevelData> shipped_levels() {
    reset_all();
    set_game_root(project_root());
    std::vector<LevelData> levels;
    for (int n = 1; n <= 20; ++n) {
        level = n;
        load_level();
        levels.push_back(level_data_from_world());
    }
    set_game_root("");
    return levels;
}

// A level of random size with cells drawn mostly from a few codes (as levels are made) and
// now and then any 32-bit code, random starts, monsters and title.
LevelData random_level(std::mt19937& rng, int32_t w, int32_t h, std::string& title) {
    LevelData level = level_data_new(w, h, TILE_WALL1);
    const int32_t palette[] = {0, 1, 10, 11, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33};
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> pos(0, GRID_MAX);
    const int32_t area = pick(rng) % 3;  // how many codes this level uses
    for (int32_t& c : level.cells) {
        const int r = pick(rng);
        c = r < 2 ? any(rng) : palette[area == 0 ? r % 3 : area == 1 ? r % 15 : (r / 20) * 2];
    }
    level.player_x = pos(rng);
    level.player_y = pos(rng);
    for (int k = pick(rng) % (MONSTER_MAX + 1); k > 0; --k) {
        level.monster_x.push_back(pos(rng));
        level.monster_y.push_back(pos(rng));
    }
    title.clear();
    for (int n = pick(rng) % int(LINK_TITLE_MAX + 1); n > 0; --n) {
        const int c = 32 + pick(rng) * 223 / 99;
        title.push_back(char(c == 127 ? 'x' : c));
    }
    return level;
}

void expect_round_trip(const LevelData& level, const std::string& title) {
    const std::string link = level_link(ADDRESS, level, title);
    ASSERT_FALSE(link.empty());
    EXPECT_LE(link.size(), LINK_TEXT_MAX);
    const LinkRead read = level_from_link(link);
    ASSERT_EQ(read.error, LinkError::none) << link_error_text(read.error);
    EXPECT_TRUE(read.level == level);
    EXPECT_EQ(read.title, title);
}

}  // namespace

// Every shipped level comes back as the same world, with a link far below the 2,000
// characters that every messenger and browser carries.
TEST(LevelLink, ShippedLevelsComeBackTheSame) {
    const std::vector<LevelData> levels = shipped_levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const std::string link = level_link("https://graboglumps.github.io", levels[i], "Stufe");
        EXPECT_LT(link.size(), 2000u);
        const LinkRead read = level_from_link(link);
        ASSERT_EQ(read.error, LinkError::none) << link_error_text(read.error);
        EXPECT_EQ(read.title, "Stufe");
        level_data_to_world(read.level);
        EXPECT_TRUE(level_data_from_world() == levels[i]);
    }
}

TEST(LevelLink, RandomLevelsComeBackTheSame) {
    std::mt19937 rng(20);
    std::uniform_int_distribution<int32_t> size(0, GRID_MAX - 1);
    std::string title;
    const int32_t sizes[][2] = {{1, 1}, {1, 550}, {550, 1}, {550, 550}, {2, 3}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + " x " + std::to_string(s[1]));
        const LevelData level = random_level(rng, s[0], s[1], title);
        expect_round_trip(level, title);
    }
    for (int i = 0; i < 40; ++i) {
        const int32_t w = 1 + size(rng) / (i % 4 + 1), h = 1 + size(rng) / (i % 3 + 1);
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const LevelData level = random_level(rng, w, h, title);
        expect_round_trip(level, title);
    }
    // The longest a link gets: every cell a code of its own.
    LevelData noise = level_data_new(550, 550, 0);
    for (int32_t& c : noise.cells) c = int32_t(rng());
    expect_round_trip(noise, std::string(LINK_TITLE_MAX, '\xE1'));
}

// A link cut anywhere, or with any one character changed, is refused: it never reads as a
// wrong level.
TEST(LevelLink, CutOrChangedLinksAreRefused) {
    std::vector<LevelData> levels = shipped_levels();
    std::mt19937 rng(7);
    std::string title;
    levels.push_back(random_level(rng, 30, 20, title));
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const std::string link = level_link(ADDRESS, levels[i], title);
        const size_t fragment = link.find('#') + 1;
        for (size_t cut = 0; cut < link.size(); ++cut) {
            const LinkError expected = cut <= fragment ? LinkError::no_level : LinkError::cut;
            ASSERT_EQ(level_from_link(link.substr(0, cut)).error, expected) << cut;
        }
        // Each of the six bits of every character flipped (the spare bits of the last one
        // too), and a character that no link holds; for the last level every other
        // character of the alphabet.
        for (size_t at = fragment; at < link.size(); ++at) {
            const int value = int(std::string(ALPHABET).find(link[at]));
            std::string others = ".";
            for (int bit = 1; bit < 64; bit <<= 1) others += ALPHABET[value ^ bit];
            if (i + 1 == levels.size()) others = std::string(ALPHABET) + "#%.=";
            std::string changed = link;
            for (const char c : others) {
                if (c == link[at]) continue;
                changed[at] = c;
                ASSERT_NE(level_from_link(changed).error, LinkError::none) << at << " " << c;
            }
        }
    }
}

// The forms in which a link is pasted: the whole address (with any page and query before the
// '#'), the fragment with or without its '#', wrapped over lines by a mail program, in the
// middle of a message.
TEST(LevelLink, ReadsTheFormsALinkIsPastedIn) {
    std::mt19937 rng(3);
    std::string title;
    const LevelData level = random_level(rng, 40, 30, title);
    const std::string fragment = level_link_fragment(level, title);
    std::string wrapped = "  " + ADDRESS + "/editor.html#";
    for (size_t i = 0; i < fragment.size(); i += 50) wrapped += fragment.substr(i, 50) + "\r\n ";
    const std::string forms[] = {
        level_link(ADDRESS + "/", level, title),
        "http://localhost:8000/editor.html?x=1#" + fragment,
        "#" + fragment,
        fragment,
        wrapped,
        "Spiel mal: " + level_link(ADDRESS, level, title) + ". Viel Spa\xC3\x9F!\n",
        "(" + level_link(ADDRESS, level, title) + ")",
    };
    EXPECT_EQ(forms[0], ADDRESS + "/editor.html#" + fragment);
    for (const std::string& form : forms) {
        SCOPED_TRACE(form.substr(0, 60));
        const LinkRead read = level_from_link(form);
        ASSERT_EQ(read.error, LinkError::none) << link_error_text(read.error);
        EXPECT_TRUE(read.level == level);
        EXPECT_EQ(read.title, title);
    }
}

// What is refused, and why: text that is no link, a later version's link, and coded parts
// with a correct check value whose values are beyond what the game reads (width 0, width
// above 550).
TEST(LevelLink, RefusesWhatIsNoLevel) {
    const std::string fragment = level_link_fragment(level_data_new(3, 2, TILE_APPLE), "");
    const struct {
        std::string text;
        LinkError error;
        size_t position;
    } cases[] = {
        {"", LinkError::no_level, 0},
        {" \r\n", LinkError::no_level, 0},
        {"https://example.org/editor.html", LinkError::no_level, 0},
        {"https://example.org/editor.html#", LinkError::no_level, 0},
        {"hello", LinkError::no_level, 0},
        {"#2" + fragment.substr(1), LinkError::unknown_version, 0},
        {"x#1AB$CD", LinkError::bad_character, 5},
        {"#" + fragment + "A", LinkError::damaged, 0},  // the alphabet goes on: changed
        // A length of 2^28 - 1 bytes, and more characters than any link has.
        {"#1____f_" + std::string(LINK_TEXT_MAX, 'A'), LinkError::too_long, 0},
        {"#1_____" + std::string(10, 'A'), LinkError::damaged, 0},  // no end to the length
        {link_fragment_of_coded(std::string(8, '\0')), LinkError::bad_contents, 0},
        {link_fragment_of_coded(std::string(8, '\xFF')), LinkError::bad_contents, 0},
        {link_fragment_of_coded(""), LinkError::bad_contents, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const LinkRead read = level_from_link(c.text);
        EXPECT_EQ(read.error, c.error) << link_error_text(read.error);
        EXPECT_EQ(read.position, c.position);
        EXPECT_FALSE(link_error_german(c.error).empty());
    }
}

// A link holds only what the game reads, so a level beyond it gets no link.
TEST(LevelLink, GivesNoLinkForLevelsBeyondTheGamesLimits) {
    const LevelData fine = level_data_new(5, 4, TILE_SAND);
    ASSERT_TRUE(level_fits_link(fine, std::string(LINK_TITLE_MAX, 'a')));
    std::vector<LevelData> unfit(8, fine);
    unfit[0] = level_data_new(0, 4, 0);
    unfit[1].level_width = 551;
    unfit[1].cells.resize(551 * 4);
    unfit[2].player_x = -1;
    unfit[3].player_y = 551;
    unfit[4].monster_x = {1};  // without its row
    unfit[5].monster_x.assign(MONSTER_MAX + 1, 2);
    unfit[5].monster_y.assign(MONSTER_MAX + 1, 2);
    unfit[6].monster_x = {551};
    unfit[6].monster_y = {1};
    unfit[7].cells.pop_back();
    for (size_t i = 0; i < unfit.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level_link(ADDRESS, unfit[i], ""), "");
    }
    for (const std::string& title :
         {std::string(LINK_TITLE_MAX + 1, 'a'), std::string("a\nb"), std::string("\x7F")})
        EXPECT_EQ(level_link_fragment(fine, title), "");
}
