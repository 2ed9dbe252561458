// Stand-in until falling objects land.
#include "rules/falling.h"

int32_t fall_row;
int32_t fall_offset;

void fall_check() {}
int32_t fall_column_screen_x() { return 360; }
