// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Scaling the page in software, as the SDL host does into the window's surface: the whole
// page (after a full change or a new layout) and the output rows of a 40 x 40 change (a
// moving sprite), for common screen sizes. Pure code, no display needed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/page_scale.h"

namespace {

constexpr int PAGE_W = 800, PAGE_H = 600;

std::vector<uint32_t> test_page() {
    std::vector<uint32_t> page(size_t(PAGE_W) * PAGE_H);
    uint32_t x = 12345;
    for (uint32_t& p : page) {
        x = x * 1664525u + 1013904223u;
        p = 0xFF000000u | (x >> 8);
    }
    return page;
}

// Arguments: output width and height; the page's rows top..bottom changed (bottom < 0: all).
void scale(benchmark::State& state, int top, int bottom) {
    const int out_w = int(state.range(0)), out_h = int(state.range(1));
    const std::vector<uint32_t> page = test_page();
    std::vector<uint32_t> out(size_t(out_w) * out_h);
    PageScaler s;
    page_scaler_setup(s, out_w, out_h, PAGE_W, PAGE_H);
    const std::pair<int, int> rows = page_scaler_rows(s, top, bottom);
    for (auto _ : state) {
        page_scale_rows(s, page.data(), rows.first, rows.second,
                        reinterpret_cast<uint8_t*>(out.data()), size_t(out_w) * sizeof(uint32_t));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["scale"] = s.rect.scale;
    state.counters["rows"] = rows.second - rows.first;
}

void BM_ScaleWholePage(benchmark::State& state) {
    scale(state, 0, PAGE_H - 1);
}
void BM_ScaleChange40(benchmark::State& state) {
    scale(state, 280, 319);
}

#define SCREENS              \
    Args({800, 600})         \
        ->Args({1366, 768})  \
        ->Args({1600, 1200}) \
        ->Args({1920, 1080}) \
        ->Args({2560, 1440}) \
        ->Args({3840, 2160}) \
        ->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_ScaleWholePage)->SCREENS;
BENCHMARK(BM_ScaleChange40)->SCREENS;

// Finding the changed rows: a whole changed page, and a 40 x 40 change.
void BM_TakeChangedRows(benchmark::State& state) {
    const std::vector<uint32_t> page = test_page();
    std::vector<uint32_t> shown = page;
    std::vector<uint32_t> next = page;
    const int side = int(state.range(0));
    int top = 0, bottom = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown = page;
        if (side == 0)
            for (uint32_t& p : next) p ^= 1;
        else
            for (int y = 280; y < 280 + side; ++y)
                for (int x = 380; x < 380 + side; ++x) next[size_t(y) * PAGE_W + x] ^= 1;
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            page_take_changed_rows(shown, next.data(), PAGE_W, PAGE_H, &top, &bottom));
    }
}
BENCHMARK(BM_TakeChangedRows)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
