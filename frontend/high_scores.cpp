// Stand-in until the high score list lands.
#include "frontend/high_scores.h"

std::string high_score_name[HIGH_SCORE_SLOTS];
int32_t high_score_points[HIGH_SCORE_SLOTS];

void load_high_scores() {}
void draw_high_scores() {}
void enter_high_score() {}
void save_high_scores() {}
void high_scores_reset() {}
