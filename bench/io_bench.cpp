// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// How fast the item reader takes a level file apart, and the random generator's speed.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/files.h"
#include "platform/random.h"

namespace {

// A level of the largest size: 5 header items, 550 x 550 cells, 21 monsters, one per line.
std::string largest_level() {
    std::string text = "2\r\n2\r\n550\r\n550\r\n21\r\n";
    for (int i = 0; i < 550 * 550; ++i)
        text += (i % 7 == 0) ? "10\r\n" : (i % 3 ? "1\r\n" : "30\r\n");
    for (int k = 0; k < 42; ++k) text += "5\r\n";
    return text;
}

void BM_ReadLargestLevel(benchmark::State& state) {
    const std::string text = largest_level();
    for (auto _ : state) {
        ItemReader reader;
        reader.bytes = text;
        int64_t sum = 0;
        for (int i = 0; i < 5 + 550 * 550 + 42; ++i) sum += read_int_item(reader);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadLargestLevel)->Unit(benchmark::kMillisecond);

void BM_SeedAndFirstNumber(benchmark::State& state) {
    double seed = 1000.0;
    for (auto _ : state) {
        random_seed(seed);
        benchmark::DoNotOptimize(random_unit());
        seed += 1.0;
    }
}
BENCHMARK(BM_SeedAndFirstNumber);

}  // namespace
