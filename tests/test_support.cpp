// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>
#include <unistd.h>
#ifdef _WIN32
#include <process.h>
#endif

#include "frontend/high_scores.h"
#include "platform/platform.h"
#include "presentation/sprites.h"
#include "rules/monsters.h"
#include "world/world_state.h"

uint32_t test_sprite_colour(int sprite_id) {
    return 0xFF000000u | (uint32_t(sprite_id + 1) * 0x00070B0Du & 0x00FFFFFFu) | 0x00010101u;
}

void reset_all(double clock_step) {
    fake_host::reset(clock_step);
    platform_reset();
    set_game_root("");
    world_state_reset();
    monsters_reset();
    high_scores_reset();
    screen_open();
    for (int i = 0; i < SPRITE_COUNT; ++i)
        sprites[i] = image_create(SPRITE_FILES[i].width, SPRITE_FILES[i].height,
                                  test_sprite_colour(i));
}

void empty_level(int32_t w, int32_t h, int32_t px, int32_t py, double time_limit) {
    reset_all();
    level_width = w;
    level_height = h;
    player_x = px;
    player_y = py;
    fake_host::set_time_limit(time_limit);
}

std::string project_root() { return GRABO_SOURCE_DIR; }

namespace {

long current_process() {
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
}

// The folders that make_game_folder made, removed when the process ends normally, so that a
// test run leaves nothing in the temporary folder; a test that crashes keeps its own. Only
// the process that made them removes them (a forked child that exits leaves them alone).
struct MadeFolders {
    std::vector<std::string> paths;
    long owner = current_process();
    ~MadeFolders() {
        if (current_process() != owner) return;
        for (const std::string& path : paths) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
};

MadeFolders& made_folders() {
    static MadeFolders folders;
    return folders;
}

}  // namespace

std::string make_game_folder() {
    // Below TMPDIR where that is set (the temporary folder on Windows).
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
#ifdef _WIN32
    // No mkdtemp: the process id and a count, until the name is new.
    static int count = 0;
    std::filesystem::path dir;
    do {
        dir = temp / ("grabo_test_" + std::to_string(_getpid()) + "_" + std::to_string(++count));
    } while (!std::filesystem::create_directory(dir));
    const std::string root = dir.string();
#else
    std::string templ = (temp / "grabo_test_XXXXXX").string();
    const char* dir = mkdtemp(templ.data());
    if (!dir) std::abort();
    const std::string root = dir;
#endif
    made_folders().paths.push_back(root);
    for (const char* sub : {"/Data", "/Sprites", "/Wave"})
        std::filesystem::create_directory(root + sub);
    set_game_root(root);
    return root;
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void run_until(double t) {
    while (clock_seconds() < t) {
    }
}

std::vector<std::string> sound_files() {
    std::vector<std::string> files;
    for (const std::string& path : fake_host::sound_names())
        files.push_back(path.substr(path.find_last_of("/\\") + 1));
    return files;
}

void fill_column(int32_t x, int32_t top, std::initializer_list<int32_t> codes) {
    for (const int32_t code : codes) grid_set(x, top++, code);
}

uint32_t cell_colour(int x, int y) { return screen_pixel(x + 20, y + 20); }
