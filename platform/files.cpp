// Stand-in until the item reader and writer land.
#include "platform/files.h"

static std::string game_root;

std::string map_path(const std::string& game_path) {
    std::string p = game_path;
    for (char& c : p)
        if (c == '\\') c = '/';
    return game_root.empty() ? p : game_root + "/" + p;
}
void set_game_root(const std::string& folder) { game_root = folder; }

void file_open_input(const std::string&) {}
void file_open_append(const std::string&) {}
void file_open_replace(const std::string&) {}
int32_t file_read_int() { return 0; }
std::string file_read_string() { return std::string(); }
void file_write_string(const std::string&) {}
void file_write_int(int32_t) {}
void file_close() {}
void file_delete(const std::string&) {}
bool read_host_file(const std::string&, std::string&, size_t) { return false; }
void files_reset() {}
