// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The title "GRABOGLUMPS" in 5 x 5 block glyphs along an arch, and the picture under it.
#pragma once
#include "platform/data.h"

// The glyph tables of the ten distinct letters: G R A B O L U M P S, 25 values each,
// row by row, 1 for a block.
extern const DataTable TITLE_GLYPH_G, TITLE_GLYPH_R, TITLE_GLYPH_A, TITLE_GLYPH_B,
    TITLE_GLYPH_O, TITLE_GLYPH_L, TITLE_GLYPH_U, TITLE_GLYPH_M, TITLE_GLYPH_P, TITLE_GLYPH_S;

void draw_title();
