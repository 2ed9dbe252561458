// Stand-in until dynamite lands.
#include "rules/dynamite.h"

int32_t explosion_offset;

void explode_dynamite() {}
