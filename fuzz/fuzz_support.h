// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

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

// Makes a temporary game folder (below TMPDIR where that is set) with an empty Data/ inside,
// sets it as the game's root and opens the screen. Returns the path of the file `name` in
// Data/. Call it once per process. The folder is removed when the fuzzer ends normally; after
// a crash it stays (libFuzzer saves the input that caused it elsewhere).
inline std::string fuzz_game_folder(const char* name) {
    const char* temp = std::getenv("TMPDIR");
    std::string templ = std::string(temp && *temp ? temp : "/tmp") + "/grabo_fuzz_XXXXXX";
    const char* dir = mkdtemp(templ.data());
    if (!dir) std::abort();
    const std::string root = dir;
    static const struct Remover {
        std::string path;
        pid_t owner;
        ~Remover() {
            std::error_code ignored;
            if (getpid() == owner) std::filesystem::remove_all(path, ignored);
        }
    } remover{root, getpid()};
    const std::string data = root + "/Data";
    if (mkdir(data.c_str(), 0755) != 0) std::abort();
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
