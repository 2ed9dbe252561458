// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The seconds clock and the host's ways of waiting.
#include <time.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <SDL.h>

#include <cerrno>
#include <chrono>

#include "platform/host.h"
#include "platform/sdl/host_sdl.h"

namespace {

const auto program_start = std::chrono::steady_clock::now();

void nap(double seconds) {
    const long long ns = static_cast<long long>(seconds * 1e9);
    timespec ts{time_t(ns / 1000000000LL), long(ns % 1000000000LL)};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

}  // namespace

double raw_clock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - program_start).count();
}

double host_clock() {
    return raw_clock();
}

void host_wait_events(double seconds) {
    if (!(seconds > 0.0)) return;
    // Linux lets a sleep run 50 us over by default, to bundle wake-ups; the game's waits end
    // shortly before a deadline and want to end on time. Set here, at the first wait, rather
    // than at program start: threads made later inherit it, and SDL's own threads (audio,
    // started before) are better left with the default (the desktop test's sound device
    // pulled out under load lost key events with it).
    static const bool precise = [] {
#ifdef __linux__
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
        return true;
    }();
    (void)precise;
    if (seconds > 1.0) seconds = 1.0;
    // Whole milliseconds asleep in the event wait (any window event ends it); a remaining
    // fraction of a millisecond as a plain nap.
    const int ms = int(seconds * 1000.0);
    if (ms >= 1 && host_event_wait(ms)) return;
    if (ms < 1) nap(seconds);
}

void host_sleep(double seconds) {
    if (!(seconds > 0.0)) return;
    nap(seconds > 10.0 ? 10.0 : seconds);
}

// Files on a desktop last by themselves: nothing to keep, nothing to fetch back.
void host_file_written(const char*) {}
void host_file_refresh(const char*) {}
