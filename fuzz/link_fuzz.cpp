// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: any bytes as a level's link, and the same bytes as the coded part of a
// link with a correct length and check value (which random text almost never has), so that
// the range decoder and the limits behind the check value are fuzzed too. Whatever a link
// holds, it reads as a level within what the game reads, which links back to itself, or is
// refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/level_link.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void read(const std::string& text) {
    const LinkRead r = level_from_link(text);
    if (r.error != LinkError::none) {
        check(!link_error_german(r.error).empty());
        return;
    }
    check(level_fits_link(r.level, r.title));
    const LinkRead again = level_from_link(level_link_fragment(r.level, r.title));
    check(again.error == LinkError::none && again.level == r.level && again.title == r.title);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    read(bytes);
    read(link_fragment_of_coded(bytes));
    return 0;
}
