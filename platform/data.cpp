// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Static data tables read through one shared cursor.
#include "platform/data.h"

namespace {

const DataTable* data_table = nullptr;
int data_index = 0;

// The item at the cursor, moving on; nullptr past the last table.
const char* next_item() {
    while (data_table && data_index >= data_table->count) {
        data_table = data_table->next;
        data_index = 0;
    }
    if (!data_table) return nullptr;
    const char* item = data_table->items ? data_table->items[data_index] : nullptr;
    ++data_index;
    return item;
}

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

}  // namespace

void data_restore(const DataTable& table) {
    data_table = &table;
    data_index = 0;
}

int32_t data_read_int() {
    const char* item = next_item();
    return item ? data_parse_int(item) : 0;
}

std::string data_read_string() {
    const char* item = next_item();
    return item ? std::string(item) : std::string();
}

int32_t data_parse_int(const std::string& text) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i + 1 < n && text[i] == '&') {
        int base = 0;
        switch (text[i + 1]) {
            case 'h':
            case 'H':
                base = 16;
                break;
            case 'o':
            case 'O':
                base = 8;
                break;
            case 'b':
            case 'B':
                base = 2;
                break;
        }
        if (base != 0) {
            // 32 bits as written, so &HFFFFFFFF is -1; longer numbers keep their low 32 bits.
            uint32_t value = 0;
            for (i += 2; i < n && digit_value(text[i]) < base; ++i)
                value = value * uint32_t(base) + uint32_t(digit_value(text[i]));
            return int32_t(value);
        }
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Out of range values stop at the nearest 32-bit value.
    int64_t value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return int32_t(value);
}

void data_reset() {
    data_table = nullptr;
    data_index = 0;
}
