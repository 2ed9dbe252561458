// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Checks level files: level_check FILE... prints one line per breach and exits 1 if any
// file has one (2 if a file cannot be read), 0 when all are clean.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/level_check_lib.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level_check FILE...\n");
        return 2;
    }
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::printf("%s: cannot be read\n", argv[i]);
            result = 2;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<std::string> breaches = level_check::check_level(text.str());
        for (const std::string& b : breaches) std::printf("%s: %s\n", argv[i], b.c_str());
        if (!breaches.empty() && result == 0) result = 1;
    }
    return result;
}
