// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/random.h"

// Expected words from CPython's own MT19937: the state filled by this seeding (word 0 the
// seed's low 32 bits, word i = 1664525 * word i-1 + 1013904223 mod 2^32) was handed to
// random.setstate((3, tuple(words) + (624,), None)) and read with getrandbits(32).
// Columns: outputs 1, 2, 3, then 624, 625 and 700 (across the second twist).
TEST(Random, WordsMatchAnIndependentMersenneTwister) {
    struct Case {
        double seed;
        uint32_t want[6];
    } cases[] = {
        {0, {1417766733u, 1413209507u, 2286996103u, 750487635u, 1968666426u, 1094535915u}},
        {1234.75, {1205190250u, 3687550102u, 701673690u, 1527945546u, 2393813135u, 1479616696u}},
        {-1, {1556751702u, 2678866200u, 3847579304u, 3472162683u, 70886692u, 116357743u}},
        {1099511627781.5,  // 2^40 + 5.5: only the low 32 bits count
         {3192480244u, 3309327759u, 849306140u, 2040302438u, 223298198u, 4035477352u}},
        {1e300, {1417766733u, 1413209507u, 2286996103u, 750487635u, 1968666426u, 1094535915u}},
    };
    for (const Case& c : cases) {
        random_seed(c.seed);
        uint32_t words[700];
        for (uint32_t& w : words) w = random_next_word();
        const int at[6] = {0, 1, 2, 623, 624, 699};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(words[at[k]], c.want[k]) << c.seed << " #" << at[k];
    }
}

// A fresh process, before anything seeds the generator: the "threadsafe" style runs the
// statement in a newly started copy of this program.
TEST(RandomDeathTest, TheProgramStartsAsIfSeededWithZero) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(std::exit(random_unit() == 1417766733.0 / 4294967296.0 ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

TEST(Random, UnseededAndOddSeedsBehaveAsSeedZero) {
    random_reset();
    const double first = random_unit();
    EXPECT_EQ(first, 1417766733.0 / 4294967296.0);
    for (double odd : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), -0.0, 0.99, -0.99}) {
        random_seed(odd);
        EXPECT_EQ(random_unit(), first) << odd;
    }
}

// The game seeds from the clock: readings within one whole second give the same choice.
TEST(Random, SeedsInTheSameWholeSecondAgree) {
    random_seed(5321.0);
    const double a = random_unit();
    random_unit();
    random_seed(5321.5);
    EXPECT_EQ(random_unit(), a);
    random_seed(5322.0);
    EXPECT_NE(random_unit(), a);
}
