// The seconds clock and sleeping. The game busy-waits on the clock; here it is slowed down
// just enough that a waiting game does not keep a processor core at full load.
#include <time.h>

#include <cerrno>

#include <chrono>

#include "platform/host.h"
#include "platform/sdl/host_sdl.h"

namespace {

const auto program_start = std::chrono::steady_clock::now();

// A reading this soon after the previous one means the caller is spinning on the clock.
constexpr double RAPID_POLL = 50e-6;
// Short enough that a timed step of the game overshoots by about half a millisecond, long
// enough that the waking up does not cost more than the spinning it replaces.
constexpr long POLL_NAP_NS = 500000;

double previous_reading = -1.0;
int short_gaps = 0;  // readings in a row that came soon after the one before

void nap(long nanoseconds) {
    timespec ts{0, nanoseconds};
    nanosleep(&ts, nullptr);
}

}  // namespace

double raw_clock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - program_start).count();
}

// Seconds since program start. When polled in a tight loop it sleeps a fraction of a
// millisecond now and then, so a busy-waiting game leaves the processor mostly idle.
double host_clock() {
    double now = raw_clock();
    short_gaps = now - previous_reading < RAPID_POLL ? short_gaps + 1 : 0;
    // Several quick readings in a row: a wait loop. clock_seconds reads twice, and the first
    // call after a wait (the start of the next timed step) must not nap, or the step it
    // starts would be longer by a nap; so it takes two calls' worth.
    if (short_gaps >= 4) {
        nap(POLL_NAP_NS);
        now = raw_clock();
        short_gaps = 0;
    }
    previous_reading = now;
    return now;
}

void host_sleep(double seconds) {
    if (!(seconds > 0.0)) return;
    if (seconds > 10.0) seconds = 10.0;
    const long long ns = static_cast<long long>(seconds * 1e9);
    timespec ts{time_t(ns / 1000000000LL), long(ns % 1000000000LL)};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}
