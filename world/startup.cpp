// Stand-in until start-up lands.
#include "world/startup.h"

#include "platform/platform.h"

void game_main() {
    screen_open();
    while (!key_down(SC_ESCAPE)) {
    }
    program_end(0);
}
