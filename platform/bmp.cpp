// Stand-in until the full decoder lands.
#include "platform/bmp.h"

bool bmp_decode_into(const uint8_t*, size_t, Image&) { return false; }
bool image_load_bmp(const std::string&, Image&) { return false; }
