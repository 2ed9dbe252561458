// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: any bytes as the high score file, loaded and drawn, then saved, loaded
// and saved again. Loading never fails, drawing stays on the page, the list read back from
// the saved file is the list first read (names and points), and the second save writes the
// same bytes as the first.
#include <cstdint>
#include <string>

#include "frontend/high_scores.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string file_bytes(const std::string& path) {
    std::string bytes;
    if (!read_host_file(path, bytes, INPUT_FILE_LIMIT)) __builtin_trap();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string score_file = fuzz_game_folder("High.dat");
    write_input(score_file, data, size);

    high_scores_reset();
    load_high_scores();
    draw_high_scores();

    std::string names[HIGH_SCORE_SLOTS];
    int32_t points[HIGH_SCORE_SLOTS];
    for (int i = 1; i <= 10; ++i) {
        names[i] = high_score_name[i];
        points[i] = high_score_points[i];
    }
    save_high_scores();
    const std::string first = file_bytes(score_file);
    high_scores_reset();
    load_high_scores();
    for (int i = 1; i <= 10; ++i)
        if (high_score_name[i] != names[i] || high_score_points[i] != points[i]) __builtin_trap();
    save_high_scores();
    if (file_bytes(score_file) != first) __builtin_trap();
    return 0;
}
