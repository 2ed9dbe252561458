#include "tests/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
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

std::string project_root() {
    const std::string file = __FILE__;
    const size_t slash = file.rfind("/tests/");
    return slash == std::string::npos ? "." : file.substr(0, slash);
}

namespace {

// Every folder make_game_folder made, taken away when the process that made them ends, so
// that a test run leaves nothing in the temporary folder (a child process that a test forks
// leaves them to its parent).
std::vector<std::string> made_folders;
long made_by = 0;

long process_id() {
#ifdef _WIN32
    return long(_getpid());
#else
    return long(getpid());
#endif
}

void remove_made_folders() {
    if (process_id() != made_by) return;
    for (const std::string& folder : made_folders) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

}  // namespace

std::string make_game_folder() {
    if (made_folders.empty()) {
        made_by = process_id();
        std::atexit(remove_made_folders);
    }
#ifdef _WIN32
    // No mkdtemp: the process id and a count, until the name is new.
    static int count = 0;
    std::filesystem::path dir;
    do {
        dir = std::filesystem::temp_directory_path() /
              ("grabo_test_" + std::to_string(_getpid()) + "_" + std::to_string(++count));
    } while (!std::filesystem::create_directory(dir));
    const std::string root = dir.string();
#else
    char templ[] = "/tmp/grabo_test_XXXXXX";
    const char* dir = mkdtemp(templ);
    if (!dir) std::abort();
    const std::string root = dir;
#endif
    made_folders.push_back(root);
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
