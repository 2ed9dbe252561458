// Shared set-up for the fuzz targets that feed their input to the game as a file.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/screen.h"

// The folder fuzz_game_folder made, taken away when the run ends (a crash leaves it, beside
// the artifact).
inline std::string& fuzz_folder() {
    static std::string folder;
    return folder;
}
inline void fuzz_remove_folder() {
    std::error_code ec;
    if (!fuzz_folder().empty()) std::filesystem::remove_all(fuzz_folder(), ec);
}

// Makes a temporary game folder with an empty Data/ inside, sets it as the game's root and
// opens the screen. Returns the path of the file `name` in Data/. Call it once per process.
inline std::string fuzz_game_folder(const char* name) {
    char templ[] = "/tmp/grabo_fuzz_XXXXXX";
    const char* dir = mkdtemp(templ);
    if (!dir) std::abort();
    const std::string root = dir;
    const std::string data = root + "/Data";
    if (mkdir(data.c_str(), 0755) != 0) std::abort();
    fuzz_folder() = root;
    std::atexit(fuzz_remove_folder);
    set_game_root(root);
    screen_open();
    return data + "/" + name;
}

// Replaces the file's contents with the fuzz input.
inline void write_input(const std::string& path, const uint8_t* data, size_t size) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
}
