#include "platform/clock.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/screen.h"

static double last_present_time = -1.0;

void platform_pump() {
    host_pump_events();
    const double now = host_clock();
    input_set_time(now);
    // While unlocked, whatever was drawn becomes visible at the next refresh by itself.
    if (screen_lock_count == 0 && screen_dirty &&
        now - last_present_time >= host_refresh_interval()) {
        last_present_time = now;
        present_page();
    }
}

void clock_idle_until(double t) {
    for (;;) {
        platform_pump();
        const double now = host_clock();
        if (!(now < t)) return;
        // A changed, unlocked page is due at the next refresh; the pump presents it then.
        double wake = t;
        if (screen_lock_count == 0 && screen_dirty)
            wake = std::min(wake, last_present_time + host_refresh_interval());
        if (wake - now > IDLE_SPIN) host_wait_events(wake - now - IDLE_SPIN);
    }
}

double clock_seconds() {
    platform_pump();
    return host_clock();
}

void clock_reset() { last_present_time = -1.0; }
