// Shared helpers for the test suites.
#pragma once
#include <cstdint>
#include <string>

#include "tests/fake_host.h"

// Everything back to program start: fake host, platform, world, rules and front end.
// The screen is open (all black) and every sprite is a solid colour of its own
// (test_sprite_colour), so that pixels tell which sprite was drawn where.
void reset_all(double clock_step = 10e-6);
uint32_t test_sprite_colour(int sprite_id);

// A fresh temporary folder with Data/, Sprites/ and Wave/ inside, set as the game's root.
// Returns its path.
std::string make_game_folder();
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
