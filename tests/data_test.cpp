// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "platform/data.h"

namespace {
const char* const SECOND_ITEMS[] = {"7", "last"};
const DataTable SECOND = {SECOND_ITEMS, 2, nullptr};
const char* const FIRST_ITEMS[] = {" 12", "&H1f", "word"};
const DataTable FIRST = {FIRST_ITEMS, 3, &SECOND};
const DataTable EMPTY = {nullptr, 0, &SECOND};
}  // namespace

TEST(Data, CursorRunsOnIntoTheNextTableThenGivesNothing) {
    data_reset();
    EXPECT_EQ(data_read_int(), 0);  // nothing restored yet
    data_restore(FIRST);
    EXPECT_EQ(data_read_int(), 12);
    EXPECT_EQ(data_read_int(), 31);
    EXPECT_EQ(data_read_string(), "word");
    EXPECT_EQ(data_read_int(), 7);  // on into SECOND
    EXPECT_EQ(data_read_string(), "last");
    EXPECT_EQ(data_read_string(), "");
    EXPECT_EQ(data_read_int(), 0);
    data_restore(EMPTY);  // an empty table passes straight on
    EXPECT_EQ(data_read_int(), 7);
    data_restore(FIRST);  // back to the start
    EXPECT_EQ(data_read_string(), " 12");
}

TEST(Data, ParseInt) {
    struct Case {
        const char* text;
        int32_t want;
    } cases[] = {
        {"42", 42},
        {"  -42", -42},
        {"\t+9x", 9},
        {"", 0},
        {"x1", 0},
        {"- 1", 0},
        {"&HFF", 255},
        {"&hff", 255},
        {"&O777", 511},
        {"&o8", 0},
        {"&B1102", 6},
        {"&b", 0},
        {"&HG", 0},
        {"&H7FFFFFFF", INT32_MAX},
        {"&H80000000", INT32_MIN},
        {"&H123456789", 0x23456789},
        {"3.9", 3},
        {"99999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(data_parse_int(c.text), c.want) << c.text;
}
