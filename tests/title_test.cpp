// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "frontend/title.h"
#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"

namespace {

const int GLYPH_X[11] = {80, 135, 190, 245, 300, 355, 410, 465, 520, 575, 630};
const int GLYPH_Y[11] = {80, 70, 60, 55, 50, 50, 50, 55, 60, 70, 80};

// The glyph as five rows of '#' and '.', read from the page; '?' for a 10 x 10 cell that is
// neither one whole block nor untouched black.
std::string glyph_on_screen(int g) {
    const uint32_t block = test_sprite_colour(SPR_BLOCK);
    std::string s;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int x = GLYPH_X[g] + 10 * c, y = GLYPH_Y[g] + 10 * r;
            s += area_is(x, y, x + 9, y + 9, block)              ? '#'
                 : area_is(x, y, x + 9, y + 9, COLOR_BACKGROUND) ? '.'
                                                                 : '?';
        }
        s += '\n';
    }
    return s;
}

}  // namespace

TEST(Title, GlyphsAreWholeBlocksAndGandSRepeatOnlyWhereTheWordDoes) {
    reset_all();
    draw_title();
    std::string glyphs[11];
    int blocks = 0;
    for (int g = 0; g < 11; ++g) {
        glyphs[g] = glyph_on_screen(g);
        SCOPED_TRACE("glyph " + std::to_string(g + 1) + "\n" + glyphs[g]);
        EXPECT_EQ(glyphs[g].find('?'), std::string::npos);
        const long n = std::count(glyphs[g].begin(), glyphs[g].end(), '#');
        EXPECT_GE(n, 9);  // a readable capital, not a stray dot
        blocks += int(n);
    }
    // G is glyphs 1 and 6; the other nine letters differ from each other and from G.
    EXPECT_EQ(glyphs[0], glyphs[5]);
    const std::set<std::string> distinct(glyphs, glyphs + 11);
    EXPECT_EQ(distinct.size(), 10u);
    // M needs both diagonals: the blocks next to the top corners and the centre.
    EXPECT_EQ(glyphs[8].substr(6, 11), "##.##\n#.#.#");

    // The picture under the title, and nothing else anywhere.
    EXPECT_TRUE(area_is(335, 110, 434, 149, test_sprite_colour(SPR_ZK)));
    const int not_black = SCREEN_WIDTH * SCREEN_HEIGHT - count_pixels(COLOR_BACKGROUND);
    EXPECT_EQ(not_black, 100 * 40 + 100 * blocks);
}

TEST(Title, DrawingTwiceOverOtherPixelsKeepsThemBetweenTheBlocks) {
    reset_all();
    const Image grey = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0xFF808080u);
    draw_image(0, 0, grey);
    draw_title();
    std::vector<uint32_t> first(screen_pixels, screen_pixels + SCREEN_WIDTH * SCREEN_HEIGHT);
    draw_title();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), screen_pixels));
    // A 0 in a glyph leaves what was there: the hole in the middle of the O.
    EXPECT_TRUE(area_is(310, 60, 339, 89, 0xFF808080u));
    EXPECT_EQ(screen_pixel(300, 60), test_sprite_colour(SPR_BLOCK));
}
