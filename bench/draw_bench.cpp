// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Drawing speed: a full play view of tiles, and the status line's number fields. The cost
// of one plain page copy, to compare with, is view_bench's BM_CopyPage.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/screen.h"
#include "platform/text.h"

// 20 x 14 tiles of 40 x 40 pixels: the whole playfield, as draw_view copies it.
static void BM_Draw280Tiles(benchmark::State& state) {
    screen_reset();
    std::vector<Image> tiles;
    for (uint32_t i = 0; i < 8; ++i)
        tiles.push_back(image_create(40, 40, 0xFF000000u | i * 0x111111u));
    for (auto _ : state) {
        int n = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 20; ++x) draw_image(x * 40, y * 40, tiles[size_t(n++ % 8)]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 280);
}
BENCHMARK(BM_Draw280Tiles);

// The status line's three fields, as each view redraw prints them.
static void BM_StatusFields(benchmark::State& state) {
    screen_reset();
    text_reset();
    for (auto _ : state) {
        text_locate(36, 2);
        text_print("PUNKTE:", false);
        text_print_field("########", 123456);
        text_locate(36, 30);
        text_print_field("##", 3);
        text_locate(36, 40);
        text_print_field("###", 12);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StatusFields);

static void BM_FormatField(benchmark::State& state) {
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format_field(8, v));
        v += 7;
    }
}
BENCHMARK(BM_FormatField);
