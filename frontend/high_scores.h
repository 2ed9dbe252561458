// The high score list "Data\High.dat": ten entries, best first, and an overflow entry 11.
#pragma once
#include <cstdint>
#include <string>

constexpr int HIGH_SCORE_SLOTS = 12;  // entries 0..11; 1..10 shown, 11 overflow
constexpr int HIGH_SCORE_NAME_MAX = 18;

extern std::string high_score_name[HIGH_SCORE_SLOTS];
extern int32_t high_score_points[HIGH_SCORE_SLOTS];

void load_high_scores();
void draw_high_scores();
void enter_high_score();
void save_high_scores();

void high_scores_reset();
