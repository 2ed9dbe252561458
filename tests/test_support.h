// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Shared helpers for the test suites.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/fake_host.h"

// Everything back to program start: fake host, platform, world, rules and front end.
// The screen is open (all black) and every sprite is a solid colour of its own
// (test_sprite_colour), so that pixels tell which sprite was drawn where.
void reset_all(double clock_step = 10e-6);
uint32_t test_sprite_colour(int sprite_id);
// reset_all, then an empty level of w x h cells with the player at (px, py); the fake host
// stops the test at `time_limit` virtual seconds, so a broken loop fails instead of hanging.
void empty_level(int32_t w, int32_t h, int32_t px, int32_t py, double time_limit = 100.0);

// The project folder (the one above tests/), as the build names it.
std::string project_root();

// A fresh temporary folder with Data/, Sprites/ and Wave/ inside, set as the game's root.
// Returns its path. The folder is removed when the process ends normally.
std::string make_game_folder();
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

// Reads the clock until it passes t: lets virtual time run with nothing else happening.
void run_until(double t);
// The virtual seconds that f() takes.
template <typename F>
double virtual_seconds_of(F f) {
    const double t0 = fake_host::now();
    f();
    return fake_host::now() - t0;
}
// The sound files requested so far, without their folder, in order.
std::vector<std::string> sound_files();
// Sets the codes down column x, starting at row `top`.
void fill_column(int32_t x, int32_t top, std::initializer_list<int32_t> codes);
// The colour in the middle of the 40 x 40 cell whose top-left corner is at pixel (x, y).
uint32_t cell_colour(int x, int y);
