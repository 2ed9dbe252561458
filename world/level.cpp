// Stand-in until the level loader lands.
#include "world/level.h"

#include "world/world_state.h"

std::string level_file_name(int level_number) {
    std::string name = "Data\\l00.dat";
    name[6] = char('0' + level_number / 10 % 10);
    name[7] = char('0' + level_number % 10);
    return name;
}
void load_level() {}
