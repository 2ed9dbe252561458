// Stand-in until the text layer lands: keeps the cursor, draws nothing.
#include "platform/text.h"

const char FIELD_OVERFLOW_MARK[] = "%e+";
int text_row = 1;
int text_column = 1;

void text_locate(int row, int column) {
    if (row < 1 || row > TEXT_ROWS || column < 1 || column > TEXT_COLUMNS) return;
    text_row = row;
    text_column = column;
}
void text_print(const std::string&, bool) {}
void text_print_int(int32_t, bool) {}
void text_print_field(const std::string&, double) {}
std::string format_field(int, double) { return std::string(); }
const uint8_t* font_glyph(uint8_t) {
    static const uint8_t blank[16] = {};
    return blank;
}
void text_reset() {
    text_row = 1;
    text_column = 1;
}
