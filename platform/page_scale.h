// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Showing the page on an output of any size: which rows changed since the last picture, and
// the page scaled into the output so that every page pixel looks the same size. Pure code
// that every host shares (the hosts only hand over their pixels).
#pragma once

#include "platform/page_layout.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Compares the page with the copy last shown, brings the copy up to date and gives the
// changed rows as top..bottom (inclusive). Returns false when nothing changed. An empty or
// wrongly sized copy counts as all rows changed. Only rows look_top..look_bottom are looked
// at (the rest are known to be unchanged: the rows drawn on since the last picture).
bool page_take_changed_rows(std::vector<uint32_t>& shown, const uint32_t* pixels, int page_w,
                            int page_h, int* top, int* bottom, int look_top = 0,
                            int look_bottom = 1 << 30);

// Scaling the page into an output of any size: a whole multiple by nearest neighbour, the
// remaining fraction smoothed (sharp-bilinear), so every page pixel looks the same size.
// Enlarging, an output pixel takes the page pixels it covers by their share of it: a pixel
// inside one page pixel shows it unchanged, one across the seam of two blends them, so edges
// are soft by at most one output pixel. Shrinking (an output smaller than the page) blends
// the two nearest page pixels.
struct PageScaler {
    PageRect rect{0, 0, 0, 0, 1.0};
    int out_w = 0, out_h = 0;
    int page_w = 0, page_h = 0;
    // For each output column and row of the rectangle: the first page column or row it
    // shows, and the weight (0..256) of the next one.
    std::vector<int32_t> column_source, row_source;
    std::vector<uint16_t> column_weight, row_weight;
    std::vector<int32_t> column_next;  // the second page column each output column shows
    bool columns_blend = false;        // some output column blends two page columns
    bool simd = true;  // SSE2 and AVX2 where the processor has them; off, plain loops (tests)
};
void page_scaler_setup(PageScaler& s, int out_w, int out_h, int page_w, int page_h);
// The output rows [first, end) that page rows top..bottom (inclusive) affect, clipped.
std::pair<int, int> page_scaler_rows(const PageScaler& s, int top, int bottom);
// Writes output rows [first, end) of the scaled page into `out` (row oy starts at
// out + oy * pitch_bytes, column 0 is the output's left edge; only the page's rectangle is
// written, borders are left alone).
void page_scale_rows(const PageScaler& s, const uint32_t* page, int first, int end, uint8_t* out,
                     size_t pitch_bytes);
