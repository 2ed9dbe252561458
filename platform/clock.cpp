// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/clock.h"

#include <algorithm>
#include <vector>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/screen.h"

static double last_present_time = -1.0;

namespace {

struct SimulatedKey {
    double time;
    int scan_code;
    bool down;
};

struct Simulation {
    bool on = false;
    double now = 0.0;
    double step = 0.0;
    std::vector<SimulatedKey> keys;  // in the order of their times
    size_t next_key = 0;
};
Simulation simulation;

// Hands the keys that are due to the input state.
void simulation_pump() {
    input_set_time(simulation.now);
    while (simulation.next_key < simulation.keys.size() &&
           simulation.keys[simulation.next_key].time <= simulation.now) {
        const SimulatedKey& k = simulation.keys[simulation.next_key++];
        input_key_event(k.scan_code, k.down);
    }
}

double simulation_reading() {
    simulation.now += simulation.step;
    return simulation.now;
}

}  // namespace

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
    if (simulation.on) {
        simulation_pump();
        return;
    }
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
    while (simulation.on) {
        simulation_pump();
        if (on_input && input_take_arrival()) return;
        if (!(simulation_reading() < t)) return;
        // Ahead to t, or to the next scripted key before it.
        double until = t;
        if (simulation.next_key < simulation.keys.size())
            until = std::min(until, simulation.keys[simulation.next_key].time);
        simulation.now = std::max(simulation.now, until);
    }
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
    return simulation.on ? simulation_reading() : host_clock();
}

void clock_simulate(double step) {
    simulation = Simulation();
    simulation.on = true;
    simulation.step = step;
}

void clock_simulate_end() {
    simulation = Simulation();
    // The real clock goes on from where it is: present at the next chance.
    last_present_time = -1.0;
}

bool clock_simulating() {
    return simulation.on;
}

double clock_simulated_now() {
    return simulation.now;
}

void clock_simulate_key(double t, int scan_code, bool down) {
    SimulatedKey k{t, scan_code, down};
    auto at = simulation.keys.end();
    while (at != simulation.keys.begin() + long(simulation.next_key) && (at - 1)->time > t) --at;
    simulation.keys.insert(at, k);
}

void clock_reset() {
    simulation = Simulation();
    last_present_time = -1.0;
    present_cost = 0.0;
}
