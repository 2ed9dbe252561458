// Stand-in until the sound effects land.
#include "presentation/sound_effects.h"

void play_ping() {}
void play_autsch() {}
void play_mamf() {}
void play_next() {}
void play_mtot() {}
void play_minus() {}
void play_explosion() {}
