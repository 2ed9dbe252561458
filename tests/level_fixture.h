// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Small level files for the world tests, drawn as text: one string per grid row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Characters of a level picture. 'P' is the player's start and 'M' a monster's start
// (both on empty cells); '5' stands for code 5, a code without sprite.
inline int32_t fixture_code(char c) {
    switch (c) {
        case '#':
            return 10;
        case '=':
            return 11;
        case 's':
            return 1;
        case 'o':
            return 20;
        case 'x':
            return 24;
        case 'd':
            return 26;
        case 'a':
            return 30;
        case 'b':
            return 31;
        case 'e':
            return 32;
        case 'f':
            return 33;
        case '5':
            return 5;
        default:
            return 0;
    }
}

// The file text of a level drawn as rows (row 1 first), with CR LF line ends.
inline std::string level_text(const std::vector<std::string>& rows) {
    const size_t height = rows.size();
    const size_t width = rows.empty() ? 0 : rows[0].size();
    int px = 0, py = 0;
    std::vector<std::pair<int, int>> monsters;
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            if (rows[y][x] == 'P') px = int(x + 1), py = int(y + 1);
            if (rows[y][x] == 'M') monsters.push_back({int(x + 1), int(y + 1)});
        }
    std::string t = std::to_string(px) + "," + std::to_string(py) + "\r\n" + std::to_string(width) +
                    "," + std::to_string(height) + "\r\n" + std::to_string(monsters.size()) +
                    "\r\n";
    for (size_t x = 0; x < width; ++x) {
        for (size_t y = 0; y < height; ++y)
            t += std::to_string(fixture_code(rows[y][x])) + (y + 1 < height ? "," : "\r\n");
    }
    for (const auto& m : monsters)
        t += std::to_string(m.first) + "," + std::to_string(m.second) + "\r\n";
    return t;
}

// "ROOT/Data/lNN.dat"
inline std::string level_path(const std::string& root, int number) {
    const char name[] = {char('0' + number / 10), char('0' + number % 10), 0};
    return root + "/Data/l" + name + ".dat";
}
