// Level files "Data\l01.dat" .. "Data\l20.dat".
#pragma once
#include <string>

// "Data\lNN.dat" for level 1..20.
std::string level_file_name(int level_number);
// Empties the previous level, reads the file of `level` (21 and above becomes 1), counts
// the collectibles, drops pending keys and draws the view.
void load_level();
