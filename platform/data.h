// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Static data tables read through one shared cursor.
#pragma once
#include <cstdint>
#include <string>

// A table of items written as text. Reading past its end continues into `next`; past the
// last table every read gives 0 or the empty string.
struct DataTable {
    const char* const* items;
    int count;
    const DataTable* next;
};

void data_restore(const DataTable& table);
int32_t data_read_int();
std::string data_read_string();
// Converts an item's text as data_read_int does: blanks, &H/&O/&B, sign, digits. Pure.
int32_t data_parse_int(const std::string& text);

void data_reset();
