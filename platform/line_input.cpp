// Stand-in until line input lands.
#include "platform/input.h"

std::string read_line(const std::string&) { return std::string(); }
void wait_ms_or_key(int) {}
std::string first_field(const std::string& line) { return line; }
