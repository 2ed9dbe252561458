// libFuzzer target: any bytes as the high score file, loaded and drawn, then saved and
// loaded again. Loading never fails, drawing stays on the page, and a list of names the
// game could have written (no double quote inside) survives being saved and read back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/high_scores.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace {

std::string score_file;

void set_up_once() {
    static bool done = false;
    if (done) return;
    done = true;
    char templ[] = "/tmp/grabo_score_fuzz_XXXXXX";
    const char* dir = mkdtemp(templ);
    if (!dir) std::abort();
    const std::string root = dir;
    const std::string data = root + "/Data";
    if (mkdir(data.c_str(), 0755) != 0) std::abort();
    score_file = data + "/High.dat";
    set_game_root(root);
    screen_open();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    set_up_once();
    FILE* out = std::fopen(score_file.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);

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
