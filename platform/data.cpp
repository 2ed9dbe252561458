// Stand-in until the static data cursor lands.
#include "platform/data.h"

void data_restore(const DataTable&) {}
int32_t data_read_int() { return 0; }
std::string data_read_string() { return std::string(); }
int32_t data_parse_int(const std::string&) { return 0; }
void data_reset() {}
