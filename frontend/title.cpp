// Stand-in until the title lands.
#include "frontend/title.h"

static const char* const NO_ITEMS[] = {"0"};
const DataTable TITLE_GLYPH_G{NO_ITEMS, 0, nullptr}, TITLE_GLYPH_R{NO_ITEMS, 0, nullptr},
    TITLE_GLYPH_A{NO_ITEMS, 0, nullptr}, TITLE_GLYPH_B{NO_ITEMS, 0, nullptr},
    TITLE_GLYPH_O{NO_ITEMS, 0, nullptr}, TITLE_GLYPH_L{NO_ITEMS, 0, nullptr},
    TITLE_GLYPH_U{NO_ITEMS, 0, nullptr}, TITLE_GLYPH_M{NO_ITEMS, 0, nullptr},
    TITLE_GLYPH_P{NO_ITEMS, 0, nullptr}, TITLE_GLYPH_S{NO_ITEMS, 0, nullptr};

void draw_title() {}
