// Stand-in until the generator lands.
#include "platform/random.h"

void random_seed(double) {}
double random_unit() { return 0.0; }
uint32_t random_next_word() { return 0; }
void random_reset() {}
