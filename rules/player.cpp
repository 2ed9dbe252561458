// Stand-in until player control lands.
#include "rules/player.h"

void player_input_tick() {}
void step_right() {}
void step_left() {}
void step_down() {}
void step_up() {}
