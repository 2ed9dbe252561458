// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level checker's core: every way in which the text of a level file breaks what the game
// expects of a level (world/level_rules.h), one line each. Used by tools/level_check.cpp and
// its tests.
#pragma once

#include <string>
#include <vector>

#include "world/level_rules.h"

namespace level_check {

struct Options {
    bool frame = true;  // check that the view never leaves the level
};

// Every breach, one line each; empty when the level is clean.
inline std::vector<std::string> check_level(const std::string& text, const Options& options = {}) {
    LevelRuleOptions rules;
    rules.frame = options.frame;
    std::vector<std::string> out;
    for (const LevelBreach& b : check_level_text(text, rules)) out.push_back(level_breach_text(b));
    return out;
}

}  // namespace level_check
