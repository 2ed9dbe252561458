// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: any bytes as a level file, through everything the level editor does with
// it: the checker's reading of its items and its rules (the editor's list, tools/level_check),
// the game's loader into the level data, and the level written back. The written file must
// read back, item for item, to the same level; nothing may be read or written outside the
// arrays (the sanitizers watch that).
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "world/level.h"
#include "world/level_data.h"
#include "world/level_rules.h"
#include "world/world_state.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string level_file = fuzz_game_folder("l01.dat");
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const LevelBreach& b : check_level_text(text)) check(!level_breach_text(b).empty());

    write_input(level_file, data, size);
    world_state_reset();
    load_level_file("Data\\l01.dat");
    const LevelData loaded = level_data_from_world();
    check(loaded.level_width >= 0 && loaded.level_width <= GRID_MAX);
    check(loaded.cells.size() == size_t(loaded.level_width) * size_t(loaded.level_height));
    check_level_rules(loaded);

    // What the editor saves reads back the same, as plain whole numbers, as many as needed.
    const std::string written = level_file_bytes(loaded);
    LevelData parsed;
    std::vector<LevelBreach> items;
    if (loaded.level_width >= 1 && loaded.level_height >= 1) {
        check(check_level_items(written, parsed, items));
        check(items.empty());
        check(parsed == loaded);
    }
    return 0;
}
