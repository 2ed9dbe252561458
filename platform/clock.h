// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The seconds clock. Every reading also keeps the window system and the page up to date.
#pragma once

double clock_seconds();

// Waits until the clock reads at least t, keeping input and the page up to date, asleep where
// the host can sleep. Loops that poll the clock call it with the earliest moment at which
// anything they wait for can change; their own readings and strict comparisons stay as they
// are, so a rule sees the same readings as in a loop that never sleeps, only fewer of them.
void clock_idle_until(double t);
// The same, but it returns as soon as any input arrives (input_take_arrival): for a program
// that acts on input as it comes, and otherwise only at t.
void clock_idle_until_input(double t);

// The last stretch before a deadline that is spun on the clock rather than slept, so that
// deadlines are met to a few microseconds whatever the host's sleeping precision. (A longer
// spin does not help on a busy machine: there the game is put aside while it spins, too.)
constexpr double IDLE_SPIN = 0.4e-3;

// Waits until more than `period` seconds have passed since the reading `start`.
inline void wait_past(double start, double period) {
    while (!(clock_seconds() - start > period)) clock_idle_until(start + period);
}

// Takes pending input events and presents the page when it is unlocked, changed and a
// refresh period has passed. Called from every polling call of the platform.
void platform_pump();

void clock_reset();

// Simulated time, for playing a level faster than real time (the level report's bots, in the
// tools and in the editor): while it runs the clock is a count from 0 that every reading
// advances by `step` and that waits jump ahead; the host is not asked for its clock, events
// or presents, no sound is played, and keys are held and let go only as scripted here.
void clock_simulate(double step);
void clock_simulate_end();
bool clock_simulating();
double clock_simulated_now();  // without advancing
// At time t (or the first reading after it) the key goes down or up.
void clock_simulate_key(double t, int scan_code, bool down);
