// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Feeds arbitrary bytes to the text-file item reader, mixing number and string reads.
// The first byte chooses the order of reads; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/data.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t pattern = data[0];
    ItemReader reader;
    reader.bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    // Every read consumes at least one byte until the end; a few more reads check the end.
    const size_t reads = reader.bytes.size() + 4;
    for (size_t i = 0; i < reads; ++i) {
        const size_t before = reader.pos;
        if (pattern & (1u << (i % 8))) {
            const std::string s = read_string_item(reader);
            if (s.size() > STRING_ITEM_LIMIT) __builtin_trap();
        } else {
            read_int_item(reader);
        }
        if (reader.pos > reader.bytes.size()) __builtin_trap();
        if (before < reader.bytes.size() && reader.pos == before) __builtin_trap();
    }
    // The converters on the whole input as one text.
    parse_number_item(reader.bytes);
    data_parse_int(reader.bytes);
    return 0;
}
