#include "platform/clock.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/screen.h"

static double last_present_time = -1.0;
// How long presenting took lately: a slowly falling maximum.
static double present_cost = 0.0;

// While the game waits for a deadline the page cannot change, so a present that would still
// be running at the deadline, or fall due while the game acts on it, is made ahead of it (by
// at most its own length and this clearance): the game's readings at the deadline are then
// not held up by it.
constexpr double PRESENT_CLEARANCE = 1e-3;
// How late a wake-up from sleep may come on a busy machine.
constexpr double PRESENT_LATE_WAKE = 4e-3;

static void present_now(double now) {
    last_present_time = now;
    present_page();
    present_cost = std::max(host_clock() - now, present_cost * 0.9);
}

void platform_pump() {
    host_pump_events();
    const double now = host_clock();
    input_set_time(now);
    // While unlocked, whatever was drawn becomes visible at the next refresh by itself.
    if (screen_lock_count == 0 && screen_dirty &&
        now - last_present_time >= host_refresh_interval())
        present_now(now);
}

// Waits until t, or with `on_input` until input arrives first.
static void idle_until(double t, bool on_input) {
    for (;;) {
        platform_pump();
        if (on_input && input_take_arrival()) return;
        const double now = host_clock();
        if (!(now < t)) return;
        // A changed, unlocked page is due at the next refresh, or ahead of t (see above).
        double wake = t, spin = IDLE_SPIN;
        if (screen_lock_count == 0 && screen_dirty) {
            double due = last_present_time + host_refresh_interval();
            const double ahead = t - present_cost - IDLE_SPIN;
            if (due > ahead && due < t + PRESENT_CLEARANCE) due = ahead;
            if (!(now < due)) {
                present_now(now);
                continue;
            }
            if (due < wake) {
                wake = due;
                // A present need not be on time to the microsecond: unless it is close to t,
                // its wait ends asleep.
                if (due + PRESENT_LATE_WAKE < ahead) spin = 0.0;
            }
        }
        if (wake - now > spin) host_wait_events(wake - now - spin);
    }
}

void clock_idle_until(double t) {
    idle_until(t, false);
}

void clock_idle_until_input(double t) {
    idle_until(t, true);
}

double clock_seconds() {
    platform_pump();
    return host_clock();
}

void clock_reset() {
    last_present_time = -1.0;
    present_cost = 0.0;
}
