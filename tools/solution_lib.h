// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Recorded level solutions: held keys over time, replayed through the real play loop on the
// fake host's virtual clock. Shared by tools/solve_level.cpp (which records them) and
// tests/solutions_test.cpp (which replays them).
#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/fake_host.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/play.h"
#include "world/world_state.h"

namespace solution {

// Every clock reading advances the virtual clock by this much; recording and replay must
// use the same step, or the monsters choose differently.
constexpr double CLOCK_STEP = 100e-6;
// A level that is not finished within this much virtual time counts as failed.
constexpr double TIME_LIMIT = 900.0;

struct Hold {
    int scan_code;
    double press, release;
};

inline const char* key_name(int sc) {
    switch (sc) {
        case SC_RIGHT:
            return "RIGHT";
        case SC_LEFT:
            return "LEFT";
        case SC_UP:
            return "UP";
        case SC_DOWN:
            return "DOWN";
    }
    return "?";
}
inline int key_code(const std::string& name) {
    if (name == "RIGHT") return SC_RIGHT;
    if (name == "LEFT") return SC_LEFT;
    if (name == "UP") return SC_UP;
    if (name == "DOWN") return SC_DOWN;
    return -1;
}

// "<key> <press time> <release time>" per line; '#' starts a comment line.
inline bool parse_holds(const std::string& text, std::vector<Hold>& holds, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#' || line == "\r") continue;
        std::istringstream fields(line);
        std::string name;
        Hold h{};
        if (!(fields >> name >> h.press >> h.release) || (h.scan_code = key_code(name)) < 0 ||
            !(h.release > h.press)) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
        holds.push_back(h);
    }
    return true;
}

inline std::string format_holds(const std::vector<Hold>& holds) {
    std::string out;
    char line[96];
    for (const Hold& h : holds) {
        std::snprintf(line, sizeof line, "%s %.6f %.6f\n", key_name(h.scan_code), h.press,
                      h.release);
        out += line;
    }
    return out;
}

// The start of a game at level `n`, as the play loop does it, with the project's Data/
// below `root`.
inline void start_level(int n, const std::string& root) {
    reset_all(CLOCK_STEP);
    set_game_root(root);
    level = n;
    score = 0;
    lives = 2;
    game_state = 0;
    load_level();
    clear_screen();
    draw_view();
    start_play_clocks();
    fake_host::set_time_limit(TIME_LIMIT);
}

enum class Outcome { running, completed, life_lost, timed_out };

// Watches the passes of one level: completed when the level number changes, failed as soon
// as the player is hit or a life is gone.
struct Watch {
    int start_level = 0;
    int32_t best_lives = 0;
    void begin() {
        start_level = level;
        best_lives = lives;
    }
    Outcome after_pass() {
        if (game_state != 0 || lives < best_lives) return Outcome::life_lost;
        if (level != start_level) return Outcome::completed;
        best_lives = lives;
        return Outcome::running;
    }
};

// Replays recorded holds on level `n`; returns the outcome. The level must be complete
// within `grace` seconds after the last key is released. `on_tick`, when given, is called
// with the tick's number after every pass that ends an input tick with the level running.
constexpr double REPLAY_GRACE = 20.0;
inline Outcome replay(int n, const std::string& root, const std::vector<Hold>& holds,
                      double grace = REPLAY_GRACE,
                      const std::function<void(int tick)>& on_tick = nullptr) {
    start_level(n, root);
    double last = 0.0;
    for (const Hold& h : holds) {
        fake_host::hold_key(h.press, h.release, h.scan_code);
        if (h.release > last) last = h.release;
    }
    fake_host::set_time_limit(std::min(TIME_LIMIT, last + grace));
    Watch watch;
    watch.begin();
    try {
        // A play loop that reads no clock would never reach the time limit.
        int still = 0;
        double before = fake_host::now();
        float last_tick = anim_time;
        int ticks = 0;
        while (still < 1000) {
            play_pass();
            const Outcome o = watch.after_pass();
            if (o != Outcome::running) return o;
            if (on_tick && anim_time != last_tick) {
                last_tick = anim_time;
                on_tick(++ticks);
            }
            still = fake_host::now() == before ? still + 1 : 0;
            before = fake_host::now();
        }
        return Outcome::timed_out;
    } catch (const fake_host::TimeLimitReached&) {
        // The limit may strike inside the life-loss sequence.
        return watch.after_pass() == Outcome::life_lost ? Outcome::life_lost : Outcome::timed_out;
    }
}

inline const char* outcome_name(Outcome o) {
    switch (o) {
        case Outcome::running:
            return "running";
        case Outcome::completed:
            return "completed";
        case Outcome::life_lost:
            return "life lost";
        case Outcome::timed_out:
            return "timed out";
    }
    return "?";
}

}  // namespace solution
