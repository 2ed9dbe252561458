// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "frontend/title.h"

#include <cstdint>

#include "platform/screen.h"
#include "presentation/sprites.h"

// 5 x 5 block capitals, row by row from the top. M shows both diagonals; G and S differ
// in the middle rows (G is open only at the top right, S alternates sides).
static const char* const G_ITEMS[25] = {
    "0", "1", "1", "1", "1",  //
    "1", "0", "0", "0", "0",  //
    "1", "0", "0", "1", "1",  //
    "1", "0", "0", "0", "1",  //
    "0", "1", "1", "1", "0",  //
};
static const char* const R_ITEMS[25] = {
    "1", "1", "1", "1", "0",  //
    "1", "0", "0", "0", "1",  //
    "1", "1", "1", "1", "0",  //
    "1", "0", "0", "1", "0",  //
    "1", "0", "0", "0", "1",  //
};
static const char* const A_ITEMS[25] = {
    "0", "1", "1", "1", "0",  //
    "1", "0", "0", "0", "1",  //
    "1", "1", "1", "1", "1",  //
    "1", "0", "0", "0", "1",  //
    "1", "0", "0", "0", "1",  //
};
static const char* const B_ITEMS[25] = {
    "1", "1", "1", "1", "0",  //
    "1", "0", "0", "0", "1",  //
    "1", "1", "1", "1", "0",  //
    "1", "0", "0", "0", "1",  //
    "1", "1", "1", "1", "0",  //
};
static const char* const O_ITEMS[25] = {
    "0", "1", "1", "1", "0",  //
    "1", "0", "0", "0", "1",  //
    "1", "0", "0", "0", "1",  //
    "1", "0", "0", "0", "1",  //
    "0", "1", "1", "1", "0",  //
};
static const char* const L_ITEMS[25] = {
    "1", "0", "0", "0", "0",  //
    "1", "0", "0", "0", "0",  //
    "1", "0", "0", "0", "0",  //
    "1", "0", "0", "0", "0",  //
    "1", "1", "1", "1", "1",  //
};
static const char* const U_ITEMS[25] = {
    "1", "0", "0", "0", "1",  //
    "1", "0", "0", "0", "1",  //
    "1", "0", "0", "0", "1",  //
    "1", "0", "0", "0", "1",  //
    "0", "1", "1", "1", "0",  //
};
static const char* const M_ITEMS[25] = {
    "1", "0", "0", "0", "1",  //
    "1", "1", "0", "1", "1",  //
    "1", "0", "1", "0", "1",  //
    "1", "0", "0", "0", "1",  //
    "1", "0", "0", "0", "1",  //
};
static const char* const P_ITEMS[25] = {
    "1", "1", "1", "1", "0",  //
    "1", "0", "0", "0", "1",  //
    "1", "1", "1", "1", "0",  //
    "1", "0", "0", "0", "0",  //
    "1", "0", "0", "0", "0",  //
};
static const char* const S_ITEMS[25] = {
    "0", "1", "1", "1", "1",  //
    "1", "0", "0", "0", "0",  //
    "0", "1", "1", "1", "0",  //
    "0", "0", "0", "0", "1",  //
    "1", "1", "1", "1", "0",  //
};

// Chained in program order, as static data reads on into the next table.
const DataTable TITLE_GLYPH_S{S_ITEMS, 25, nullptr};
const DataTable TITLE_GLYPH_P{P_ITEMS, 25, &TITLE_GLYPH_S};
const DataTable TITLE_GLYPH_M{M_ITEMS, 25, &TITLE_GLYPH_P};
const DataTable TITLE_GLYPH_U{U_ITEMS, 25, &TITLE_GLYPH_M};
const DataTable TITLE_GLYPH_L{L_ITEMS, 25, &TITLE_GLYPH_U};
const DataTable TITLE_GLYPH_O{O_ITEMS, 25, &TITLE_GLYPH_L};
const DataTable TITLE_GLYPH_B{B_ITEMS, 25, &TITLE_GLYPH_O};
const DataTable TITLE_GLYPH_A{A_ITEMS, 25, &TITLE_GLYPH_B};
const DataTable TITLE_GLYPH_R{R_ITEMS, 25, &TITLE_GLYPH_A};
const DataTable TITLE_GLYPH_G{G_ITEMS, 25, &TITLE_GLYPH_R};

namespace {

struct TitleGlyph {
    const DataTable* table;
    int32_t x, y;  // top-left corner in pixels
};

// "GRABOGLUMPS" along an arch, 55 pixels apart.
const TitleGlyph TITLE_WORD[11] = {
    {&TITLE_GLYPH_G, 80, 80},  {&TITLE_GLYPH_R, 135, 70}, {&TITLE_GLYPH_A, 190, 60},
    {&TITLE_GLYPH_B, 245, 55}, {&TITLE_GLYPH_O, 300, 50}, {&TITLE_GLYPH_G, 355, 50},
    {&TITLE_GLYPH_L, 410, 50}, {&TITLE_GLYPH_U, 465, 55}, {&TITLE_GLYPH_M, 520, 60},
    {&TITLE_GLYPH_P, 575, 70}, {&TITLE_GLYPH_S, 630, 80},
};

}  // namespace

void draw_title() {
    draw_image(335, 110, sprites[SPR_ZK]);
    for (const TitleGlyph& glyph : TITLE_WORD) {
        data_restore(*glyph.table);
        for (int32_t r = 1; r <= 5; ++r)
            for (int32_t c = 1; c <= 5; ++c)
                if (data_read_int() == 1)
                    draw_image(glyph.x + 10 * (c - 1), glyph.y + 10 * (r - 1), sprites[SPR_BLOCK]);
    }
}
