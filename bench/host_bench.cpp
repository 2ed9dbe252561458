// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The real SDL host under the game's busy waits: how exactly timed steps keep their length,
// how much processor a waiting game uses, and what the calls polled in those loops cost.
// Run under X (or Xvfb) to include event pumping and presenting; without a display the
// host runs display-less, as the game would.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/sdl/host_sdl.h"

namespace {

bool display_open() {
    static const bool open = [] {
        // The bench must not grab the pointer of a real desktop session.
        if (!std::getenv("GRABO_BENCH_DISPLAY")) return false;
        screen_open();
        return host_open_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
    }();
    return open;
}

double cpu_seconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// A timed step as the game writes it: poll until strictly more than `step` has passed since
// the reading at the start (kept as a float, as the game keeps it), idling until that moment
// in between. Reports how much longer than `step` it really took and the share of a
// processor core used while waiting. With a second argument of 1 each step draws a line
// first, as the closing wipe does, so that presenting the page falls inside the steps.
void BM_TimedStep(benchmark::State& state) {
    const double step = double(state.range(0)) * 1e-3;
    const bool draws = state.range(1) != 0;
    const bool display = display_open();
    int32_t line = 0;
    double over_sum = 0.0, over_max = 0.0, cpu = 0.0, wall = 0.0;
    int64_t steps = 0;
    std::vector<double> overs;
    for (auto _ : state) {
        const double cpu0 = cpu_seconds();
        const double real0 = raw_clock();
        const float start = float(clock_seconds());  // the game keeps readings as float
        if (draws) {
            draw_line(0, line, SCREEN_WIDTH, line, (line & 2) ? 0xFFFFFFFFu : 0xFF000000u);
            line = (line + 2) % SCREEN_HEIGHT;
        }
        while (!(clock_seconds() - start > step)) clock_idle_until(start + step);
        const double took = raw_clock() - real0;
        cpu += cpu_seconds() - cpu0;
        wall += took;
        state.SetIterationTime(took);
        over_sum += took - step;
        over_max = std::max(over_max, took - step);
        overs.push_back(took - step);
        ++steps;
    }
    state.counters["overshoot_mean_ms"] = over_sum / double(steps) * 1e3;
    state.counters["overshoot_max_ms"] = over_max * 1e3;
    std::sort(overs.begin(), overs.end());
    state.counters["overshoot_p99_ms"] = overs[overs.size() * 99 / 100] * 1e3;
    state.counters["over_2ms_share"] =
        double(overs.end() - std::upper_bound(overs.begin(), overs.end(), 2e-3)) /
        double(overs.size());
    state.counters["cpu_share"] = wall > 0.0 ? cpu / wall : 0.0;
    state.counters["display"] = display;
}
BENCHMARK(BM_TimedStep)
    ->Args({40, 0})
    ->Args({5, 0})
    ->Args({40, 1})
    ->Args({5, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// One call made the way a busy loop makes it, back to back.
void BM_ClockSecondsBusyLoop(benchmark::State& state) {
    display_open();
    for (auto _ : state) benchmark::DoNotOptimize(clock_seconds());
}
BENCHMARK(BM_ClockSecondsBusyLoop);

void BM_KeyDownBusyLoop(benchmark::State& state) {
    display_open();
    for (auto _ : state) benchmark::DoNotOptimize(key_down(SC_RIGHT));
}
BENCHMARK(BM_KeyDownBusyLoop);

// The cost of a single call on its own, with calls spaced out as the game's single readings are.
template <typename Call>
void time_spaced(benchmark::State& state, Call call) {
    display_open();
    for (auto _ : state) {
        const double gap_end = raw_clock() + 100e-6;
        while (raw_clock() < gap_end) {
        }
        const double t0 = raw_clock();
        call();
        state.SetIterationTime(raw_clock() - t0);
    }
}

void BM_ClockSecondsAlone(benchmark::State& state) {
    time_spaced(state, [] { benchmark::DoNotOptimize(clock_seconds()); });
}
BENCHMARK(BM_ClockSecondsAlone)->UseManualTime()->Iterations(3000);

void BM_KeyDownAlone(benchmark::State& state) {
    time_spaced(state, [] { benchmark::DoNotOptimize(key_down(SC_RIGHT)); });
}
BENCHMARK(BM_KeyDownAlone)->UseManualTime()->Iterations(3000);

// Showing the page: upload and copy to the screen. The page changes before every present
// (the host skips a page that did not change): with argument 0 the whole page, else a
// square of that many pixels a side, as a moving sprite changes it.
void BM_Present(benchmark::State& state) {
    if (!display_open()) {
        state.SkipWithError("no display (set GRABO_BENCH_DISPLAY=1 and DISPLAY)");
        return;
    }
    const int32_t side = int32_t(state.range(0));
    uint32_t colour = 0xFF000000u;
    for (auto _ : state) {
        state.PauseTiming();
        colour ^= 0x00FFFFFFu;
        if (side == 0)
            std::fill(screen_pixels, screen_pixels + SCREEN_WIDTH * SCREEN_HEIGHT, colour);
        else
            for (int32_t y = 280; y < 280 + side; ++y)
                std::fill(screen_pixels + y * SCREEN_WIDTH + 380,
                          screen_pixels + y * SCREEN_WIDTH + 380 + side, colour);
        state.ResumeTiming();
        host_present(screen_pixels);
    }
}
BENCHMARK(BM_Present)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
