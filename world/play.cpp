// Stand-in until the play loop lands.
#include "world/play.h"

void play_game() {}
void play_loop() {}
void play_pass() {}
void player_hit() {}
void curtain_wipe() {}
