// Stand-in until the monsters land.
#include "rules/monsters.h"

int32_t monster_direction[MONSTER_SLOTS];
int32_t monster_step_counter[MONSTER_SLOTS];

void monster_step() {}
void choose_monster_direction(int32_t) {}
void erase_monster(int32_t) {}
void draw_monster(int32_t) {}
void monsters_reset() {}
