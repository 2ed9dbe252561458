// libFuzzer target: any bytes as the high score file, loaded and drawn, then saved and
// loaded again. Loading never fails, drawing stays on the page, and a list of names the
// game could have written (no double quote inside) survives being saved and read back.
#include <cstdint>
#include <string>

#include "frontend/high_scores.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string score_file = fuzz_game_folder("High.dat");
    write_input(score_file, data, size);

    high_scores_reset();
    load_high_scores();
    draw_high_scores();

    std::string names[HIGH_SCORE_SLOTS];
    int32_t points[HIGH_SCORE_SLOTS];
    bool writable = true;
    for (int i = 0; i < HIGH_SCORE_SLOTS; ++i) {
        names[i] = high_score_name[i];
        points[i] = high_score_points[i];
        if (names[i].find('"') != std::string::npos) writable = false;
    }
    save_high_scores();
    high_scores_reset();
    load_high_scores();
    for (int i = 1; i <= 10 && writable; ++i)
        if (high_score_name[i] != names[i] || high_score_points[i] != points[i]) __builtin_trap();
    return 0;
}
